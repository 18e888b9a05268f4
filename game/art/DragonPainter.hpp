#pragma once

#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"

// What tells one dragon from another: body colour, wing shape, horn count and a signature touch.
struct DragonLook {
    enum class Wings { Round, Bat, Feather, Fin, Crystal, Leaf, Jagged };
    enum class Extra { None, EggShell, Flame, Bubbles, Sprout, Snow, Bolt, Gem, Halo, Stars, Crown };

    dv::Color body;
    dv::Color belly;
    dv::Color wing;
    dv::Color horn;
    Wings wings = Wings::Round;
    int horns = 2;  // 0..4
    Extra extra = Extra::None;
    bool glowingEyes = false;
    dv::Color eyeColor = dv::Color::Hex(0x2a1f3d);
};

// The looks of the catalogue's characters, by id.
const DragonLook& DragonLookOf(int id);

namespace art {

// Paints a dragon designed on a 224 x 224 square; the frame places and scales it.
void PaintDragon(ArtCanvas& canvas, const ArtFrame& frame, const DragonLook& look);

}  // namespace art
