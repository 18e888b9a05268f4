/*
 * Shows a banner by scaling its parts between zero and full size. UIReset shrinks them, Show pops
 * the banner itself and sets the bonus text, and ShowCo pops the score label after a short delay.
 */
#include "game/play/ui/AllClear.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Utility.hpp"

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kShowDelaySeconds = 0.1f;
constexpr int kBonus = 100;

void ScaleNow(dv::Transform& transform, float scale) {
    transform.setLocalScale({scale, scale, scale});
}

// The tween starts from the current scale, so the pop is visible only after UIReset has set it to
// 0. OutBack overshoots full size briefly before settling at 1.
void PopIn(dv::Transform& transform) {
    dv::DOScale(transform, 1.0f, kPopSeconds).SetEase(dv::Ease::OutBack);
}

}  // namespace

void AllClear::UIReset() {
    ScaleNow(transform(), 0);
    if (textAllClear) ScaleNow(textAllClear->transform(), 0);
    if (textScore) ScaleNow(textScore->transform(), 0);
}

void AllClear::Show() {
    PopIn(transform());
    gameObject().SetActive(true);
    if (textScore) textScore->setText(Utility::Prefixed("+", Utility::ChangeThousandsSeparator(kBonus)));
}

void AllClear::Hide() {
    // As the banner was authored: "hiding" pops the score label in.
    if (textScore) PopIn(textScore->transform());
}

dv::Sequence AllClear::ShowCo() {
    co_await dv::Wait(kShowDelaySeconds);
    if (textScore) PopIn(textScore->transform());
}
