/*
 * Opens and closes a menu panel over the current screen. Open and Close mirror each other: both
 * flip isOpen, update PlayManager's panelBase, play a sound and hand the visual change to the
 * PanelHost. Without a host the state and sound still change, but no transition runs.
 */
#include "game/frame/PanelBase.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/frame/PanelHost.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"

namespace {

constexpr float kTransitionTime = 0.25f;

// The panels' transition runs on the screen they open over; outside the home scenes there is none.
PanelHost* Host() {
    PlayManager* playManager = PlayManager::Instance();
    CtrBase* controller = playManager ? playManager->currentBase() : nullptr;
    return controller ? controller->panelHost() : nullptr;
}

}  // namespace

void PanelBase::UIReset() {
    if (!canvasGroup) return;
    // Zero durations make this a jump to the hidden pose, not a visible animation.
    dv::DOFade(*canvasGroup, 0.0f, 0.0f);
    dv::DOScale(canvasGroup->transform(), 0.95f, 0.0f);
}

void PanelBase::SetData() {}

void PanelBase::Open() {
    // A repeated call must not replay the sound or start the transition again; Close has the
    // matching guard.
    if (isOpen) return;
    isOpen = true;
    if (PlayManager* playManager = PlayManager::Instance()) playManager->panelBase = this;
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    if (PanelHost* host = Host()) host->SetHomeUI(false, canvasGroup.get(), kTransitionTime);
}

void PanelBase::Back() {}

void PanelBase::Close() {
    if (!isOpen) return;
    isOpen = false;
    if (PlayManager* playManager = PlayManager::Instance()) playManager->panelBase = nullptr;
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    if (PanelHost* host = Host()) host->SetHomeUI(true, canvasGroup.get(), kTransitionTime);
}

void PanelBase::Update() {
    if (dv::Input::GetKeyDown(dv::KeyCode::Escape)) {
        dv::Log::Info("CloseBackey");
        // Close is virtual, so a panel's own override handles the back key too. Here a panel that
        // is not open ignores it through the isOpen check.
        Close();
    }
}
