#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class RectTransform;
}

// Fits a UI rectangle to the screen's safe area, for notched screens. Bound to an authored event;
// no code calls it.
class SafeArea : public dv::Component {
  public:
    dv::Ref<dv::RectTransform> safeArea;
    // The last anchors computed; only x and y are used.
    dv::Vec3 saAnchorMin{};
    dv::Vec3 saAnchorMax{};

    // Pixels kept clear below the rectangle, and the extra height it reaches beyond the safe area.
    static constexpr float kBottomMargin = 66;
    static constexpr float kTopExtra = 88;

    void UpdateSafeArea();
};
