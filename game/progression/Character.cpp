#include "game/progression/Character.hpp"

#include "game/frame/SceneInstance.hpp"

Character* Character::instance() {
    return SceneInstance(_instance);
}

void Character::Fire() {}

void Character::Skill() {}

void Character::Vitory() {}

void Character::Lose() {}

void Character::LosePose() {}

void Character::Revive() {}

void Character::Awake() {}
