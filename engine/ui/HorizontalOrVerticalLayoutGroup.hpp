#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace dv {

// Children in a row or a column with spacing between them. Children keep their own sizes unless the
// group controls them: then they get their preferred size, or the full width (height) across the
// row when forced to expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    float preferredSize(int axis) const override;
    void ApplyLayout() override;

  protected:
    // 0 lays the children out left to right, 1 top to bottom.
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

  private:
    float childSize(const RectTransform& child, int axis, float inner) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    int mainAxis_;
};

}  // namespace dv
