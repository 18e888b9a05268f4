#include "game/home/CtrHome.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/progression/DailyRewardSystem.hpp"
#include "game/progression/LimitManager.hpp"

#include <string>

namespace {
constexpr float kHomeFadeTime = 0.25f;
constexpr float kHiddenHomeScale = 1.15f;
constexpr float kClosedPanelScale = 0.95f;
}  // namespace

void CtrHome::Start() {
    SetData();
    if (dailyRewardSystem) dailyRewardSystem->Open();
}

void CtrHome::SetData() {
    SetHomeUI(false, nullptr, 0.0f);
    GameData::CheckDailyDate();
    if (PlayableCountText) {
        LimitManager* limit = LimitManager::Instance();
        PlayableCountText->setText(std::to_string(limit ? limit->playCount : 0));
    }
    StartSequence(ShowHomeNextFrame());
}

dv::Sequence CtrHome::ShowHomeNextFrame() {
    co_await dv::NextFrame();
    SetHomeUI(true, nullptr, kHomeFadeTime);
}

void CtrHome::ShowHomeWidgets(float t) {
    if (!canvasGroupHome) return;
    dv::CanvasGroup& home = *canvasGroupHome;
    dv::DOKill(home);
    dv::DOKill(home.transform());
    home.gameObject().SetActive(true);
    dv::DOFade(home, 1.0f, t).SetEase(dv::Ease::OutCubic);
    dv::DOScale(home.transform(), 1.0f, t).SetEase(dv::Ease::OutBack);
}

void CtrHome::SetHomeUI(bool value, dv::CanvasGroup* targetGroup, float t) {
    if (value) {
        if (!targetGroup) {
            ShowHomeWidgets(t);
            return;
        }
        dv::DOKill(*targetGroup);
        dv::DOKill(targetGroup->transform());
        dv::DOFade(*targetGroup, 0.0f, t).SetEase(dv::Ease::OutCubic);
        dv::Ref<dv::CanvasGroup> panel(targetGroup);
        dv::Ref<CtrHome> self(this);
        dv::DOScale(targetGroup->transform(), kClosedPanelScale, t)
            .SetEase(dv::Ease::OutCubic)
            .OnComplete([panel, self, t] {
                if (panel) panel->gameObject().SetActive(false);
                if (self) self->ShowHomeWidgets(t);
            });
        return;
    }
    dv::Ref<dv::CanvasGroup> panel(targetGroup);
    auto showPanel = [panel, t] {
        if (!panel) return;
        panel->gameObject().SetActive(true);
        dv::DOKill(*panel);
        dv::DOKill(panel->transform());
        dv::DOFade(*panel, 1.0f, t).SetEase(dv::Ease::OutCubic);
        dv::DOScale(panel->transform(), 1.0f, t).SetEase(dv::Ease::OutCubic);
    };
    if (!canvasGroupHome) {
        showPanel();
        return;
    }
    dv::CanvasGroup& home = *canvasGroupHome;
    dv::DOKill(home);
    dv::DOKill(home.transform());
    dv::DOFade(home, 0.0f, t).SetEase(dv::Ease::OutSine);
    dv::Ref<dv::CanvasGroup> homeRef(&home);
    dv::DOScale(home.transform(), kHiddenHomeScale, t)
        .SetEase(dv::Ease::OutSine)
        .OnComplete([homeRef, showPanel] {
            if (homeRef) homeRef->gameObject().SetActive(false);
            showPanel();
        });
}

void CtrHome::ClickPlay() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(Data::scene_play, false);
}
