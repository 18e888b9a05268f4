#pragma once

#include "engine/ui/LayoutController.hpp"
#include "engine/ui/Text.hpp"

#include <vector>

namespace dv {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Arranges the children of its object. Children are anchored to the group's top-left corner.
class LayoutGroup : public LayoutController {
  public:
    RectOffset padding;
    // Where the block of children sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children need along an axis (0 x, 1 y), padding included, canvas units.
    virtual float preferredSize(int axis) const = 0;

  protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child's top-left corner at (x, y) measured from the group's top-left, y down.
    static void Place(RectTransform& child, float x, float yFromTop, float width, float height);
    float alignmentFactor(int axis) const;  // 0 start (left/top) .. 1 end
};

}  // namespace dv
