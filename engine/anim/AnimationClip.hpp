#pragma once

#include "engine/core/Math.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// Where a clip puts its object at one moment, as a change from the object's rest pose. Lengths are in
// motion units (one world unit for a world object, 100 canvas units for a UI element), so the same
// clip reads the same on a sprite in the world and on a card in the UI.
struct AnimationPose {
    Vec2 offset{};                // added to the rest local position
    Vec2 scale{1, 1};             // multiplies the rest local scale
    float rotation = 0;           // degrees added to the rest local rotation
    Color tint = Color::White();  // multiplies every animated colour, alpha included
    float flash = 0;              // 0..1: how far the colours are pushed towards flashColor (after the tint)
    Color flashColor = Color::White();

    bool touchesColour() const { return tint != Color::White() || flash != 0; }
};

// A short animation: a pure function of the time since it started.
struct AnimationClip {
    std::string name;
    float duration = 1;  // seconds; a clip of 0 seconds ends on its first frame
    bool loop = false;
    // The last pose stays when the clip ends (a defeated enemy stays down) instead of the rest pose.
    bool holdsLastPose = false;
    std::function<AnimationPose(float seconds)> evaluate{};

    // Clamped to the clip (looping clips wrap); an empty clip answers the rest pose.
    AnimationPose Sample(float seconds) const;
};

// Puts `clip` into `clips`, replacing the one of the same name. A clip without a name or an evaluate
// function is refused with a warning naming `owner`; false then.
bool AddOrReplaceClip(std::vector<AnimationClip>& clips, AnimationClip clip, std::string_view owner);

}  // namespace dv
