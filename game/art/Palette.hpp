#pragma once

#include "engine/core/Math.hpp"

// The game's colours, taken from its UI: every painter draws from these so the art stays one family.
namespace palette {

inline constexpr dv::Color kDeep = dv::Color::Hex(0x1f1a33);
inline constexpr dv::Color kPanel = dv::Color::Hex(0x3b3253);
inline constexpr dv::Color kPanelRim = dv::Color::Hex(0x6b6185);
inline constexpr dv::Color kText = dv::Color::Hex(0xdbd5e4);
inline constexpr dv::Color kMint = dv::Color::Hex(0x29d2af);
inline constexpr dv::Color kTeal = dv::Color::Hex(0x16958e);
inline constexpr dv::Color kGold = dv::Color::Hex(0xffc83d);
inline constexpr dv::Color kGem = dv::Color::Hex(0x5ad1ff);
inline constexpr dv::Color kBook = dv::Color::Hex(0xff7ab8);
inline constexpr dv::Color kDanger = dv::Color::Hex(0xff5a5f);

// One ball colour per character, by id: the character's own colour, brightened so every ball reads
// as a bright disc over the dark field.
inline constexpr dv::Color kBallColors[16] = {
    dv::Color::Hex(0x3ff0c0), dv::Color::Hex(0xff9a3c), dv::Color::Hex(0x5ac8ff), dv::Color::Hex(0x8fe04a),
    dv::Color::Hex(0xff5a4f), dv::Color::Hex(0xbff4ff), dv::Color::Hex(0xffe03d), dv::Color::Hex(0xb07cff),
    dv::Color::Hex(0xff7ab8), dv::Color::Hex(0x9d8cff), dv::Color::Hex(0xffc83d), dv::Color::Hex(0x2fe0d0),
    dv::Color::Hex(0x7a8cff), dv::Color::Hex(0xff3d5e), dv::Color::Hex(0xfff2c2), dv::Color::Hex(0xd04dff),
};

}  // namespace palette
