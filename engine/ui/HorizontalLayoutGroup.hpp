#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace dv {

// Children one after another from left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace dv
