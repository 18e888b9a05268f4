#include "game/frame/RotateObject.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"

void RotateObject::OnEnable() {
    dv::Tweens::Kill(&transform());
    transform().setLocalEulerZ(0);
    // The whole turn, not the short way round (which would be no turn at all).
    dv::DOLocalRotate(transform(), isRight ? -360.0f : 360.0f, time, dv::RotateMode::FastBeyond360)
        .SetEase(dv::Ease::Linear)
        .SetLoops(-1, dv::LoopType::Restart);
}
