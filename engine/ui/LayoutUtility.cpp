/*
 * Answers two questions for layout code: how large an element wants to be, and whether it is
 * arranged at all. Both read the components on the element's own object and ignore disabled ones.
 */
#include "engine/ui/LayoutUtility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace dv {

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    const GameObject& go = rect.gameObject();
    if (auto* e = go.GetComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // Zero counts as a set size. Each axis is decided alone, so an element with width 200 and
        // height -1 fixes the width and lets the height fall through to the sources below.
        if (v >= 0) return v;
    }
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) return g->preferredSize(axis);
    if (auto* t = go.GetComponent<Text>(); t && t->enabled())
        return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    Vec2 s = rect.size();
    return axis == 0 ? s.x : s.y;
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    const GameObject& go = rect.gameObject();
    // activeSelf looks at the child's own flag only, so an inactive parent does not exclude it.
    // Objects awaiting destruction are left out so they take up no room.
    if (!go.activeSelf() || go.isPendingDestroy()) return false;
    auto* e = go.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

}  // namespace dv
