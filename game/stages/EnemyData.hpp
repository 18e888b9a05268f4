#pragma once

#include "engine/core/Prefab.hpp"

#include <string>

// One entry of the enemy lists. The template carries an animator with the triggers "Hit", "Die" and
// "Attack"; a boss template also carries a BossEnemy.
struct EnemyData {
    dv::PrefabRef EnemyObject;
    // The authored name, for the logs.
    std::string name;
};
