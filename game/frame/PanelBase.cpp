#include "game/frame/PanelBase.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/home/CtrHome.hpp"

namespace {

constexpr float kTransitionTime = 0.25f;

// The panels' transition runs on the home controller; outside the home scenes there is none.
CtrHome* HomeController() {
    PlayManager* playManager = PlayManager::Instance();
    return playManager ? dynamic_cast<CtrHome*>(playManager->currentBase()) : nullptr;
}

void PlayEffect(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(name);
}

}  // namespace

void PanelBase::UIReset() {
    if (!canvasGroup) return;
    dv::DOFade(*canvasGroup, 0.0f, 0.0f);
    dv::DOScale(canvasGroup->transform(), 0.95f, 0.0f);
}

void PanelBase::SetData() {}

void PanelBase::Open() {
    if (isOpen) return;
    isOpen = true;
    if (PlayManager* playManager = PlayManager::Instance()) playManager->panelBase = this;
    PlayEffect(SoundList::sound_common_btn_in);
    if (CtrHome* home = HomeController()) home->SetHomeUI(false, canvasGroup.get(), kTransitionTime);
}

void PanelBase::Back() {}

void PanelBase::Close() {
    if (!isOpen) return;
    isOpen = false;
    if (PlayManager* playManager = PlayManager::Instance()) playManager->panelBase = nullptr;
    PlayEffect(SoundList::sound_common_btn_close);
    if (CtrHome* home = HomeController()) home->SetHomeUI(true, canvasGroup.get(), kTransitionTime);
}

void PanelBase::Update() {
    if (dv::Input::GetKeyDown(dv::KeyCode::Escape)) {
        dv::Log::Info("CloseBackey");
        Close();
    }
}
