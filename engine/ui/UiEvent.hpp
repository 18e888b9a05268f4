#pragma once

#include "engine/core/Event.hpp"

namespace dv {

// The events of buttons, sliders, toggles, scroll views and input fields.
template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace dv
