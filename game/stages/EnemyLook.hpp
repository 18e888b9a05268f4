#pragma once

#include "engine/core/Math.hpp"
#include "game/art/Palette.hpp"

#include <string>

// How one enemy of enemies.json looks: the atlas picture it stands as, and for a boss the colours of
// its two attack bursts.
struct EnemyLook {
    std::string name;
    // "enemy_<n>" or "boss_<n>" (game/art/GameArt.hpp).
    std::string sprite;
    bool boss = false;
    dv::Color attackColor = palette::kDanger;
    dv::Color specialColor = palette::kGold;
};
