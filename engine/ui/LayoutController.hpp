#pragma once

#include "engine/core/Component.hpp"

namespace dv {

class RectTransform;

// Something that sets rect transforms each frame (layout groups, content size fitters). The canvas
// system runs them before input is read and before drawing: deeper objects first, groups before
// fitters on the same object, then the groups again from the top so positions follow new sizes.
class LayoutController : public Component {
  public:
    virtual void ApplyLayout() = 0;
    // 0 for groups, 1 for fitters (which read the group's size on the same object).
    virtual int layoutPhase() const { return 0; }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
};

}  // namespace dv
