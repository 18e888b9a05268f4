#pragma once

#include "engine/core/Event.hpp"

namespace dv {

// The events of one ad. Like the SDK's own, they are raised later, on the main thread, during a frame.
template <class... Args>
using AdsEvent = Event<Args...>;

}  // namespace dv
