#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class CanvasGroup;
class Component;
class GameObject;
class Text;
}  // namespace dv

// How both score popups open: the turn label, the score from 0, the popup shown, its group faded in
// over 0.15 s (OutCubic) and its frame scaled to 1 over 0.2 s (OutBack).
void ShowScorePopup(dv::GameObject& popup, const dv::Ref<dv::CanvasGroup>& canvasGroup,
                    const dv::Ref<dv::GameObject>& popupBg, const dv::Ref<dv::Text>& textTurn,
                    const dv::Ref<dv::Text>& textScore, int turn);

// The score count-up that the game-over and stage clear popups share: 0 to the run's score over half
// a second with the score sound on the second effect channel, the exact score with group separators,
// then after a second the button below pops in. Awaited by the popup's own sequence, so hiding the
// popup stops it.
dv::Sequence ScoreCountUp(const dv::Component& owner, dv::Ref<dv::Text> textScore,
                          dv::Ref<dv::GameObject> button);

namespace score_count_up {
constexpr float kCountSeconds = 0.5f;
constexpr float kButtonDelaySeconds = 1.0f;
constexpr float kButtonSeconds = 0.25f;
constexpr float kPopupFadeSeconds = 0.15f;
constexpr float kPopupPanelSeconds = 0.2f;
}  // namespace score_count_up
