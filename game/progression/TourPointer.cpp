/*
 * Aims a tour step's widgets at its target once a frame, late, after the frame's ordinary updates
 * have moved things. The target's rectangle is taken in screen coordinates and converted into the
 * parent space of the anchor and of the highlight separately, while the bubble and arrow are
 * placed relative to the anchor.
 */
#include "game/progression/TourPointer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

// The fades multiply up the hierarchy, the target's own included: two groups at 0.7 give 0.49,
// which counts as hidden.
bool TourPointer::targetShown() const {
    if (!target || !target->gameObject().activeInHierarchy()) return false;
    float alpha = 1;
    for (dv::Transform* at = target.get(); at; at = at->parent()) {
        if (auto* fade = at->gameObject().GetComponent<dv::CanvasGroup>()) alpha *= fade->alpha();
    }
    return alpha >= 0.5f;
}

void TourPointer::LateUpdate() {
    if (group) group->setAlpha(targetShown() ? 1.0f : 0.0f);
    if (!target || !anchor) return;
    dv::RectTransform* space = anchor->parentRect();
    if (!space) return;
    const dv::Rect screen = target->worldRect();
    const dv::Vec2 low = space->ScreenToLocal({screen.x, screen.y});
    const dv::Vec2 high = space->ScreenToLocal({screen.x + screen.width, screen.y + screen.height});
    const dv::Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
    anchor->setAnchoredPosition(centre);
    if (bubble) {
        // In a space 1080 wide, a 700 wide bubble has 540 - 350 - 24 = 166 of room each way. The
        // floor of 0 centres an oversized bubble and keeps std::clamp's bounds in order.
        const float room = std::max(0.0f, (space->size().x - bubble->size().x) / 2 - kEdgeMargin);
        const float x = std::clamp(centre.x + bubbleOffset, -room, room);
        // The clamped x is measured in the anchor's parent, so the anchor's own x is taken off
        // again.
        bubble->setAnchoredPosition({x - centre.x, bubble->anchoredPosition().y});
    }
    if (hilight) {
        // The highlight is not a child of the anchor: it belongs to the step's highlight object.
        dv::RectTransform* hilightSpace = hilight->parentRect();
        if (hilightSpace) {
            const dv::Vec2 a = hilightSpace->ScreenToLocal({screen.x, screen.y});
            const dv::Vec2 b =
                hilightSpace->ScreenToLocal({screen.x + screen.width, screen.y + screen.height});
            hilight->setAnchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
            hilight->setSizeDelta(
                {std::abs(b.x - a.x) + kHilightMargin, std::abs(b.y - a.y) + kHilightMargin});
        }
    }
    if (arrow) {
        // Real time: the tour may sit over a paused screen.
        const double phase = std::fmod(dv::Time::unscaledTime(), kBobSeconds) / kBobSeconds;
        const float bob = kBobHeight * static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * dv::kPi));
        // An arrow resting at 60 bobs down to 42 and one at -60 up to -42, both towards the
        // anchor.
        const float towards = arrowRest > 0 ? -1.0f : 1.0f;
        const float at = arrowRest + towards * bob;
        arrow->setAnchoredPosition(arrowAcross ? dv::Vec2{at, 0} : dv::Vec2{0, at});
    }
}
