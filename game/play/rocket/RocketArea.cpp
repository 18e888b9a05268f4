/*
 * Runs two endless animations while the component is enabled: a fade on the backdrop and a
 * sequence of arrow lights. Awake records the arrows' alphas before any light changes them, and
 * OnDisable puts them back by index after stopping the fades.
 */
#include "game/play/rocket/RocketArea.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Image.hpp"

void RocketArea::Awake() {
    arrowRestAlpha_.clear();
    for (const dv::Ref<dv::Image>& mark : arrow) arrowRestAlpha_.push_back(mark ? mark->color().a : 1.0f);
}

void RocketArea::OnEnable() {
    if (backImage) {
        dv::DOKill(*backImage);
        backImage->setColor(backImage->color().withAlpha(kBackAlphaLow));
        dv::DOFade(*backImage, 1.0f, kBackPulseSeconds)
            .SetEase(dv::Ease::InOutSine)
            .SetLoops(-1, dv::LoopType::Yoyo);
    }
    StartSequence(ArrowCo());
}

void RocketArea::OnDisable() {
    if (backImage) dv::DOKill(*backImage);
    for (std::size_t i = 0; i < arrow.size(); ++i) {
        dv::Image* mark = arrow[i].get();
        if (!mark) continue;
        dv::DOKill(*mark);
        if (i < arrowRestAlpha_.size()) mark->setColor(mark->color().withAlpha(arrowRestAlpha_[i]));
    }
}

dv::Sequence RocketArea::ArrowCo() {
    while (true) {
        for (std::size_t i = arrow.size(); i-- > 0;) {
            if (dv::Image* mark = arrow[i].get()) {
                // Two yoyo loops fade up and back in 0.7 s, while the next arrow starts after 0.2
                // s, so neighbouring lights overlap.
                dv::DOFade(*mark, kArrowLitAlpha, kArrowLightSeconds)
                    .SetEase(dv::Ease::Linear)
                    .SetLoops(2, dv::LoopType::Yoyo);
            }
            co_await dv::Wait(kArrowStepSeconds);
        }
        // This wait also suspends the endless loop when there are no arrows.
        co_await dv::Wait(kArrowRestSeconds);
    }
}
