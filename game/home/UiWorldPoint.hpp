#pragma once

#include "engine/core/Math.hpp"

namespace dv {
class Transform;
}

// The world point over the centre of a UI element, where a reward fly-in bursts from. UI elements sit
// in screen pixels; the fly-in flies in the world, through the scene's main camera. Without a camera,
// or for an element that is not a rect, the element's own position.
dv::Vec2 UiWorldPoint(const dv::Transform& element);
