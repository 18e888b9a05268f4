#pragma once

#include "engine/core/Component.hpp"

namespace dv {

// Overrides what a layout group reads from an element. Negative sizes mean "not set".
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace dv
