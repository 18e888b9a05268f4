#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace dv {

// Children one after another from top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace dv
