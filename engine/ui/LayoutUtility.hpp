#pragma once

namespace dv {

class RectTransform;

class LayoutUtility {
  public:
    // The size an element asks a layout for along an axis (0 x, 1 y), canvas units: a LayoutElement's
    // preferred size, else its layout group's content, else its Text's preferred size, else its size.
    static float PreferredSize(const RectTransform& rect, int axis);
    // Children a layout group arranges: active, with a RectTransform, not marked ignoreLayout.
    static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace dv
