#pragma once

#include "engine/core/Math.hpp"

// One event of a bot's finger, in screen pixels, queued into the input as a player's would be.
struct PointerStep {
    enum class Kind { Down, Move, Up } kind;
    dv::Vec2 screen;

    // Puts this event into the next frame's input.
    void Queue() const;
};
