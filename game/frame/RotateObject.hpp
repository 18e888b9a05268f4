#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// A widget that turns for as long as it is shown, on game time (it stops while paused).
class RotateObject : public dv::Component {
  public:
    dv::Vec3 rot{0, 0, 1};
    // Seconds per full turn.
    float time = 2;
    // Clockwise on screen.
    bool isRight = false;

    void OnEnable() override;
};
