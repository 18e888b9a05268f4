/*
 * Gives layout groups their shared parts: picking the children to arrange, positioning one child,
 * and turning the alignment into a factor per axis.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dv {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        auto* rt = componentCast<RectTransform>(child);
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float yFromTop, float width, float height) {
    Vec2 pivot = child.pivot();
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta({width, height});
    // Converts a top-left corner with y down into a pivot position with y up. At x = 10, yFromTop
    // = 20, size 100x40 and a centred pivot, this gives (60, -40).
    child.setAnchoredPosition({x + pivot.x * width, -(yFromTop + (1 - pivot.y) * height)});
}

float LayoutGroup::alignmentFactor(int axis) const {
    int index = static_cast<int>(childAlignment);
    // Reads the anchor as a cell in a 3x3 grid, column first: index 5 gives 1 on x and 0.5 on y.
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace dv
