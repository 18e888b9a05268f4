#pragma once

#include "engine/core/Component.hpp"

namespace dv {

// Clips the children of this object to its rect (drawing and touches); scroll view viewports use it.
// Rotated masks clip to the box around their corners.
class RectMask2D : public Component {};

}  // namespace dv
