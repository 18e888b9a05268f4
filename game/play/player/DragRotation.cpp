#include "game/play/player/DragRotation.hpp"

#include "game/play/CtrGame.hpp"
#include "game/play/player/Player.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kZeroLength = 0.00001f;

}  // namespace

unsigned DragRotation::pointerEvents() const {
    return dv::kPointerDownBit | dv::kPointerUpBit | dv::kDragBits;
}

float DragRotation::AimAngle(dv::Vec2 pivot, dv::Vec2 world) {
    dv::Vec2 offset = world - pivot;
    dv::Vec2 direction = offset.length() > kZeroLength ? offset.normalized() : dv::Vec2{};
    float angle = std::atan2(direction.y, direction.x) * dv::kRad2Deg - 90.0f;
    // Below the pivot the angle falls under the right-hand limit on either side, so it aims right.
    if (angle < -kMaxAngle) return -kMaxAngle;
    return std::min(angle, kMaxAngle);
}

bool DragRotation::IsLocked() {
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
    if (IsLocked() || !playerCenter || !isInteractable) return;
    isInteractable = false;
    if (Player* player = Player::instance()) player->ShotBall();
}

void DragRotation::Aim(dv::Vec2 screen) {
    dv::Camera* camera = dv::Camera::main();
    if (!camera) return;
    dv::Vec2 world = camera->ScreenToWorldPoint(screen).xy();
    playerCenter->setEulerZ(AimAngle(playerCenter->position().xy(), world));
}

bool DragRotation::OnUi() const {
    return dynamic_cast<const dv::RectTransform*>(&transform()) != nullptr;
}

bool DragRotation::PressBelongsToUi(dv::Vec2 screen) {
    if (!dv::EventSystem::IsPointerOverUI()) return false;
    dv::CanvasSystem* canvases = dv::CanvasSystem::Get();
    dv::Graphic* hit = canvases ? canvases->Raycast(screen) : nullptr;
    for (dv::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<dv::PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() && handler->pointerEvents() != 0) return true;
        }
    }
    return false;
}

void DragRotation::Update() {
    if (OnUi()) return;
    // Paused: the pause popup holds the finger. A loading cover switches the UI off, and the field
    // with it.
    dv::EventSystem* events = dv::EventSystem::current();
    if (dv::Time::timeScale() <= 0 || (events && !events->enabled())) {
        pollingPress_ = false;
        return;
    }
    dv::PointerEventData data;
    data.position = dv::Input::mousePosition();
    if (dv::Input::GetMouseButtonDown(0)) {
        pollingPress_ = !PressBelongsToUi(data.position);
        if (pollingPress_) OnPointerDown(data);
    } else if (pollingPress_ && dv::Input::GetMouseButton(0)) {
        data.dragging = true;
        OnDrag(data);
    }
    if (pollingPress_ && dv::Input::GetMouseButtonUp(0)) {
        pollingPress_ = false;
        OnPointerUp(data);
    }
}
