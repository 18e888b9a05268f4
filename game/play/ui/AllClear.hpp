#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class Image;
class Text;
}  // namespace dv

// A spare all-clear banner for authored bindings; nothing in the game starts it.
class AllClear : public dv::Component {
  public:
    dv::Ref<dv::Image> textAllClear;
    dv::Ref<dv::Text> textScore;

    void UIReset();
    void Show();
    void Hide();
    dv::Sequence ShowCo();
};
