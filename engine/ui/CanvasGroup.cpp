/*
 * Combines canvas groups into one state: Apply folds one group into what is above it, and
 * Effective runs that fold along an object's whole parent chain.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

#include <vector>

namespace dv {

void CanvasGroup::setAlpha(float a) {
    alpha_ = math::Clamp01(a);
}

GroupState CanvasGroup::Apply(GroupState above) const {
    // Resetting drops only what is inherited: with 0.5 above and an own alpha of 0.4, the result
    // is 0.4 instead of 0.2.
    if (ignoreParentGroups) above = {};
    return {above.alpha * alpha_, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::Effective(const GameObject& object) {
    // Collected bottom-up, applied top-down, so that ignoreParentGroups resets what is above it.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = componentCast<CanvasGroup>(c.get());
            if (g && g->enabled() && !g->isPendingDestroy()) groups.push_back(g);
        }
    }
    GroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

}  // namespace dv
