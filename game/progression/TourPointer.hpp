#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class RectTransform;
}  // namespace dv

// Keeps a tour step's pointer, bubble and highlight on the control the step teaches, wherever that
// control stands this frame (panels slide in, lists scroll), and lets the arrow bob so the eye finds it.
class TourPointer : public dv::Component {
  public:
    // The control the step points at; the bot presses it to follow the tour.
    dv::Ref<dv::RectTransform> target;
    // Moved to the target's centre each frame; the arrow and the bubble hang from it.
    dv::Ref<dv::RectTransform> anchor;
    // Sized to the target plus a margin.
    dv::Ref<dv::RectTransform> hilight;
    dv::Ref<dv::RectTransform> arrow;
    // Hangs from the anchor too, but slides sideways to stay whole on screen near an edge.
    dv::Ref<dv::RectTransform> bubble;
    // The whole step: see-through while the target is hidden or faded out (its panel closed).
    dv::Ref<dv::CanvasGroup> group;
    // Where the arrow rests, from the anchor (up or down; across when arrowAcross); it bobs towards
    // the target from there.
    float arrowRest = 0;
    bool arrowAcross = false;
    // Where the bubble's centre rests across from the anchor, before it slides to stay on screen.
    float bubbleOffset = 0;

    static constexpr float kHilightMargin = 36;
    static constexpr float kBobHeight = 18;
    static constexpr double kBobSeconds = 0.9;
    static constexpr float kEdgeMargin = 24;

    void LateUpdate() override;

    // The target is on screen: active, and not faded below half by a canvas group above it.
    bool targetShown() const;
};
