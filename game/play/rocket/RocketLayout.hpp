#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

#include <vector>

class ButtonRocket;
class RocketArea;

namespace dv {
class GameObject;
class RectTransform;
class Transform;
}  // namespace dv

// The rocket's pieces in the game's look, for the play scene builders.

// Where the rocket's controls go. Canvas units (1080 wide) for the UI, world units for the columns.
struct RocketLayoutDef {
    // The button's centre from the canvas's bottom-left corner.
    dv::Vec2 buttonPosition{130, 190};
    float buttonSize = 190;
    // The target area: centred across the canvas, between these insets from its bottom and top.
    float areaWidth = 918;
    float areaBottom = 300;
    float areaTop = 430;
    // The world x of each column's launch point (as many as target columns), and their height.
    std::vector<float> columnX{-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f};
    float launchY = -5.0f;
    // Sorting order of the ready burst, over the field.
    int effectOrder = 50;
};

inline RocketLayoutDef DefaultRocketLayoutDef() {
    return {};
}

struct RocketControls {
    ButtonRocket* button = nullptr;
    RocketArea* area = nullptr;
    // CtrUI::rocketAreaTransform.
    dv::RectTransform* areaTransform = nullptr;
    dv::GameObject* closeButton = nullptr;
};

// The rocket button with its gauge, the close button, the hidden target area under `canvas`, and the
// launch points and the ready burst under `world`. Wire `button` into CtrGame::buttonRocket and
// CtrUI::_ButtonRocket, `areaTransform` into CtrUI::rocketAreaTransform. The button starts charging
// from empty.
RocketControls MakeRocketControls(dv::Transform& canvas, dv::Transform& world, const RocketLayoutDef& def);

// The rocket itself (CtrPool::pRoket): nose up, a trigger that rides a dynamic body without gravity,
// narrower than a column so that it only meets the cells of its own.
dv::PrefabRef MakeRoketPrefab();
