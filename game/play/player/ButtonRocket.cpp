/*
 * Charges a rocket over successive calls to CheckRocketCoolTime, then runs the aiming mode that
 * spends it. Each charge step goes through SetFillAmount, which moves the gauge and hands over to
 * Reload once the count reaches the maximum. Click_Rocket swaps the button and launcher for the
 * target area, and from there either Cancel restores the ready state or Click_Rocket_Area launches
 * and starts the charge again from zero. isRocketReady gates both charging and entry into aiming.
 */
#include "game/play/player/ButtonRocket.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/rocket/Roket.hpp"

#include <string>

namespace {

void SetShown(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

float ButtonRocket::ReloadCount() const {
    return reloadCount;
}

void ButtonRocket::setReloadCount(float value) {
    reloadCount = value;
}

float ButtonRocket::ReloadMaxCount() const {
    return reloadMaxCount;
}

void ButtonRocket::setReloadMaxCount(float value) {
    reloadMaxCount = value;
}

// With a maximum of 2, a count of 1 sends the gauge to 0.5, and a count of 2 sends it to 1 and
// makes the rocket ready at once. A maximum of zero or less skips the gauge, which avoids the
// division.
void ButtonRocket::SetFillAmount() {
    if (rocketFiilAmount && reloadMaxCount > 0) {
        // Ends the previous fill first, so two tweens never drive the same gauge.
        dv::DOKill(*rocketFiilAmount);
        dv::DOFillAmount(*rocketFiilAmount, reloadCount / reloadMaxCount, kFillSeconds)
            .SetEase(dv::Ease::InOutCubic);
    }
    // Ready in the same step as the count reaches the maximum, not when the gauge has caught up: the
    // turn that completes the charge may already use the rocket.
    if (reloadCount >= reloadMaxCount) {
        UiKit::PlayEffect(SoundList::sound_rocket_sfx_cool);
        Reload();
    }
}

// Shared by a completed charge and by Cancel, so it sets the whole ready state itself rather than
// relying on the count it finds.
void ButtonRocket::Reload() {
    reloadCount = reloadMaxCount;
    SetHighlight(true);
    SetIconAlpha(1);
    isRocketReady = true;
    if (!fxRocketOn) return;
    dv::Camera* camera = dv::Camera::main();
    auto* rect = dynamic_cast<dv::RectTransform*>(&transform());
    if (camera && rect) {
        dv::Vec3 onButton = camera->ScreenToWorldPoint(rect->worldRect().center());
        // Keeps the effect's own depth; only x and y follow the button.
        onButton.z = fxRocketOn->transform().position().z;
        fxRocketOn->transform().setPosition(onButton);
    }
    fxRocketOn->Play();
}

void ButtonRocket::CheckRocketCoolTime() {
    // A ready rocket gains no further charge, so the ready sound and effect do not repeat each
    // turn.
    if (isRocketReady) return;
    reloadCount += 1;
    SetFillAmount();
}

void ButtonRocket::Click_Rocket() {
    const CtrGame* game = CtrGame::instance();
    if ((game && game->IsLock()) || !isRocketReady) return;
    isRocketReady = false;
    UiKit::PlayEffect(SoundList::sound_rocket_sfx_ready);
    SetPlayerShown(false);
    SetShown(rocketArea, true);
    reloadCount = reloadMaxCount;
    SetShown(buttonClose, true);
    gameObject().SetActive(false);
}

void ButtonRocket::Cancel() {
    LeaveAimingMode();
    Reload();
}

void ButtonRocket::Click_Rocket_Area(int num) {
    dv::GameObject* rocket = nullptr;
    // The range test must come first, as it guards the indexing after it.
    if (num < 0 || num >= static_cast<int>(rokectShotPos.size()) || !rokectShotPos[num]) {
        dv::Log::Warning("Rocket column " + std::to_string(num) + " has no launch point");
    } else if (const CtrPool* pool = CtrPool::instance()) {
        const dv::Vec3 p = rokectShotPos[num]->position();
        rocket = PoolManager::Spawn(pool->pRoket, {p.x, p.y - kLaunchDrop, 0}, 0);
    }
    // Nothing to launch (the one rocket is still flying, or no launch point): the shot is not spent,
    // the player is back at the launcher with the rocket still ready.
    if (!rocket) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        Cancel();
        return;
    }

    UiKit::PlayEffect(SoundList::sound_rocket_sfx_launch);
    SetShown(buttonClose, false);
    SetHighlight(false);
    SetIconAlpha(kChargingAlpha);
    if (rocketFiilAmount) {
        dv::DOKill(*rocketFiilAmount);
        rocketFiilAmount->setFillAmount(0);
    }
    // Click_Rocket left the count at the maximum, so it must be zeroed before SetFillAmount, which
    // would otherwise call Reload and make the rocket ready again.
    reloadCount = 0;
    SetFillAmount();
    gameObject().SetActive(true);
    SetPlayerShown(true);
    if (Roket* roket = rocket->GetComponent<Roket>()) roket->SetRoket();
    SetShown(rocketArea, false);
}

void ButtonRocket::LeaveAimingMode() {
    SetShown(rocketArea, false);
    SetShown(buttonClose, false);
    gameObject().SetActive(true);
    SetPlayerShown(true);
}

// The first call has to come while both objects are still active, as it does when Click_Rocket
// hides them; later calls reuse the kept references.
void ButtonRocket::SetPlayerShown(bool shown) {
    // Kept while hidden: the scene lookup skips inactive objects, so it could not find them again.
    if (!hiddenPlayer_) hiddenPlayer_ = Player::instance();
    if (!hiddenBallCount_) {
        if (const CtrUI* ui = CtrUI::instance(); ui && ui->textBallCount)
            hiddenBallCount_ = &ui->textBallCount->gameObject();
    }
    if (hiddenPlayer_) hiddenPlayer_->gameObject().SetActive(shown);
    if (hiddenBallCount_) hiddenBallCount_->SetActive(shown);
}

void ButtonRocket::SetHighlight(bool shown) {
    if (!rocketFiilAmount || rocketFiilAmount->transform().childCount() == 0) return;
    rocketFiilAmount->transform().GetChild(0)->gameObject().SetActive(shown);
}

void ButtonRocket::SetIconAlpha(float alpha) {
    if (imageRocket) imageRocket->setColor(imageRocket->color().withAlpha(alpha));
}
