#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

#include <string>

namespace dv {

// One look of a banner ("None", "x2"): the colours and the label it wears.
struct BannerSkin {
    std::string name;
    Color color = Color::White();         // multiplies the body slots' setup colour
    Color accentColor = Color::White();   // multiplies the accent slots' setup colour
    const Sprite* labelSprite = nullptr;  // shown by the label slots; null keeps their setup sprite
    std::string labelText;                // written into the label slots' text; empty keeps the setup text
};

// What a part of a banner takes from the skin.
enum class BannerSlotRole { Body, Accent, Label };

}  // namespace dv
