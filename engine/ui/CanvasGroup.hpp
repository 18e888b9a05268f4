#pragma once

#include "engine/core/Component.hpp"

namespace dv {

class GameObject;

// What the canvas groups above an element add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Fades and gates a whole subtree: alpha multiplies down the tree; a group that is not interactable
// turns off every button, slider and field under it (they still catch touches); a group that does not
// block raycasts lets touches pass through its subtree to what lies below.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above this one stop counting.
    bool ignoreParentGroups = false;

    // This group combined into what is above it.
    GroupState Apply(GroupState above) const;
    // The enabled groups on the object and its parents.
    static GroupState Effective(const GameObject& object);

  private:
    float alpha_ = 1;
};

}  // namespace dv
