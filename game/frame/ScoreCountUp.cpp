/*
 * Opens a score popup and counts its score up. A linear tween writes the running value into a
 * shared int, and the sequence copies that int into the label once a frame until its own countdown
 * ends. The sound loop is then stopped, the exact score written and, after a pause, the button
 * scaled in.
 */
#include "game/frame/ScoreCountUp.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"

#include <memory>
#include <string>

// The label and button references are taken by value so they survive the waits; `owner` is a plain
// reference and is used only before the first one.
dv::Sequence ScoreCountUp(const dv::Component& owner, dv::Ref<dv::Text> textScore,
                          dv::Ref<dv::GameObject> button) {
    using namespace score_count_up;
    const PlayManager* manager = PlayManager::Instance();
    const int score = manager ? manager->score : 0;
    // Shared with the tween, which may outlive this sequence when the popup is hidden mid-count.
    auto shown = std::make_shared<int>(0);
    // For a score of 1000 the value is about 500 after 0.25 s.
    dv::DOTweenValue(0, score, kCountSeconds, [shown](int value) { *shown = value; })
        .SetEase(dv::Ease::Linear)
        .SetTarget(&owner);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectLoop(SoundList::sound_result_sfx_score);

    float countdown = kCountSeconds;
    while (countdown > 0) {
        countdown -= dv::Time::deltaTime();
        if (textScore) textScore->setText(Utility::ChangeThousandsSeparator(*shown));
        co_await dv::NextFrame();
    }

    if (SoundManager* sound = SoundManager::Instance()) sound->StopEffectLoop();
    // The countdown and the tween run separately, so the last value shown may fall short of the
    // score.
    if (textScore) textScore->setText(Utility::ChangeThousandsSeparator(score));
    co_await dv::Wait(kButtonDelaySeconds);
    if (button) dv::DOScale(button->transform(), 1.0f, kButtonSeconds).SetEase(dv::Ease::OutCubic);
}

void ShowScorePopup(dv::GameObject& popup, const dv::Ref<dv::CanvasGroup>& canvasGroup,
                    const dv::Ref<dv::GameObject>& popupBg, const dv::Ref<dv::Text>& textTurn,
                    const dv::Ref<dv::Text>& textScore, int turn) {
    if (textTurn) textTurn->setText("Turn " + std::to_string(turn));
    if (textScore) textScore->setText("0");
    popup.SetActive(true);
    if (canvasGroup) {
        // Ends a fade still running on the group, so that two tweens do not pull its alpha at
        // once.
        dv::DOKill(*canvasGroup);
        dv::DOFade(*canvasGroup, 1.0f, score_count_up::kPopupFadeSeconds).SetEase(dv::Ease::OutCubic);
    }
    if (popupBg) {
        dv::DOScale(popupBg->transform(), 1.0f, score_count_up::kPopupPanelSeconds)
            .SetEase(dv::Ease::OutBack);
    }
}
