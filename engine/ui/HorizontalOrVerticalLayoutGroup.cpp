/*
 * Stacks children along one main axis, 0 for horizontal and 1 for vertical, and aligns them on the
 * other. Placement first measures each child, then shares out or aligns the room left over, and
 * only then places the children.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace dv {

float HorizontalOrVerticalLayoutGroup::childSize(const RectTransform& child, int axis, float inner) const {
    if (!controls(axis)) {
        Vec2 s = child.size();
        return axis == 0 ? s.x : s.y;
    }
    // Only across the stack does expansion fill the rect here; along it, the spare room is not
    // known until all children are measured.
    if (axis != mainAxis_ && expands(axis)) return inner;
    return LayoutUtility::PreferredSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
    auto children = layoutChildren();
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    for (RectTransform* c : children) {
        float s =
            controls(axis) ? LayoutUtility::PreferredSize(*c, axis) : (axis == 0 ? c->size().x : c->size().y);
        // Lengths add up along the stack, while across it the largest child decides.
        total = axis == mainAxis_ ? total + s : std::max(total, s);
    }
    if (axis == mainAxis_ && children.size() > 1) total += spacing * float(children.size() - 1);
    return pad + total;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto children = layoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Vec2 size = self->size();
    float inner[2] = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    float start[2] = {padding.left, padding.top};
    int main = mainAxis_, cross = 1 - mainAxis_;

    std::vector<Vec2> sizes;
    float used = 0;
    for (RectTransform* c : children) {
        Vec2 s{childSize(*c, 0, inner[0]), childSize(*c, 1, inner[1])};
        sizes.push_back(s);
        used += main == 0 ? s.x : s.y;
    }
    if (children.size() > 1) used += spacing * float(children.size() - 1);
    float spare = inner[main] - used;
    // With 300 inside, two children of 100 and spacing 20, the spare 80 gives each 40 more. When
    // the children are too large, nothing is shrunk.
    if (spare > 0 && controls(main) && expands(main) && !children.empty()) {
        // Forced expansion along the stack shares the spare room out.
        float each = spare / float(children.size());
        for (auto& s : sizes) (main == 0 ? s.x : s.y) += each;
        spare = 0;
    }
    // Negative spare counts as zero, so an overflowing stack starts at the padding.
    float cursor = start[main] + std::max(0.0f, spare) * alignmentFactor(main);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float mainSize = main == 0 ? s.x : s.y, crossSize = cross == 0 ? s.x : s.y;
        // Not clamped, so a child too large for the rect overflows according to the alignment.
        float crossPos = start[cross] + (inner[cross] - crossSize) * alignmentFactor(cross);
        float x = main == 0 ? cursor : crossPos;
        float y = main == 0 ? crossPos : cursor;
        Place(*children[i], x, y, s.x, s.y);
        cursor += mainSize + spacing;
    }
}

}  // namespace dv
