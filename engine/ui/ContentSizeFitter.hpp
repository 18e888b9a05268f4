#pragma once

#include "engine/ui/LayoutController.hpp"

namespace dv {

// Sizes its own rect to what its content asks for (a scroll view's content grows with its list).
class ContentSizeFitter : public LayoutController {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    int layoutPhase() const override { return 1; }
    void ApplyLayout() override;
};

}  // namespace dv
