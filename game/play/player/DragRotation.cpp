#include "game/play/player/DragRotation.hpp"

#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/player/Player.hpp"

#include "engine/core/ArcTangent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

unsigned DragRotation::pointerEvents() const {
    return dv::kPointerDownBit | dv::kPointerUpBit | dv::kDragBits;
}

float DragRotation::AimAngle(dv::Vec2 pivot, dv::Vec2 world) {
    dv::Vec2 offset = world - pivot;
    dv::Vec2 direction = offset.length() > Utility::kZeroLength ? offset.normalized() : dv::Vec2{};
    // The engine's own arc tangent: the C library's rounds differently from CPU to CPU, and the aim
    // decides the whole turn.
    float angle = dv::math::Atan2(direction.y, direction.x) * dv::kRad2Deg - 90.0f;
    // Below the pivot the angle falls under the right-hand limit on either side, so it aims right.
    if (angle < -kMaxAngle) return -kMaxAngle;
    return std::min(angle, kMaxAngle);
}

bool DragRotation::IsLocked() const {
    if (dv::Time::timeScale() <= 0) return true;
    // The launcher hides while the rocket is aimed; the pivot hides with it.
    if (playerCenter && !playerCenter->gameObject().activeInHierarchy()) return true;
    CtrGame* game = CtrGame::instance();
    return game && game->IsLock();
}

void DragRotation::OnPointerDown(const dv::PointerEventData& eventData) {
    if (!playerCenter || IsLocked()) return;
    isInteractable = true;
    Aim(eventData.position);
}

void DragRotation::OnDrag(const dv::PointerEventData& eventData) {
    if (IsLocked() || !playerCenter || !isInteractable) return;
    Aim(eventData.position);
}

void DragRotation::OnPointerUp(const dv::PointerEventData& eventData) {
    (void)eventData;
    if (IsLocked() || !playerCenter || !isInteractable) {
        isInteractable = false;
        return;
    }
    isInteractable = false;
    if (Player* player = Player::instance()) player->ShotBall();
}

void DragRotation::Aim(dv::Vec2 screen) {
    dv::Camera* camera = dv::Camera::main();
    if (!camera) return;
    dv::Vec2 world = camera->ScreenToWorldPoint(screen).xy();
    playerCenter->setEulerZ(AimAngle(playerCenter->position().xy(), world));
}
