#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "game/art/Palette.hpp"

namespace dv {
class GameObject;
class Scene;
class Slider;
class Transform;
}  // namespace dv

class CharacterDatas;
class CtrEnemy;
class EnemyDatabase;
class TutorialSystem;

// Where the enemy's part of a play scene goes and what it plays with.
struct EnemyStandSettings {
    // World position of the enemy's centre, above the field's top row. The defaults suit a camera of
    // orthographic size 8.5: the bar hangs under the HUD's top bar and the enemy stands under the bar.
    dv::Vec2 position{0, 5.4f};
    // The health bar, from the top centre of the canvas, in canvas units.
    dv::Vec2 healthBarPosition{0, -200};
    dv::Vec2 healthBarSize{620, 46};
    // Null takes the loaded assets (EnemyDatabase::Asset, loaded here if the start-up has not;
    // CharacterDatas::Asset).
    const EnemyDatabase* database = nullptr;
    const CharacterDatas* characters = nullptr;
};

// What BuildEnemyStand made, for the builder's further wiring.
struct EnemyStand {
    CtrEnemy* ctrEnemy = nullptr;
    dv::Slider* healthBar = nullptr;
    dv::GameObject* bossWarning = nullptr;
    TutorialSystem* bossTutorial = nullptr;
};

// The enemy's part of a play scene, in the game's look: the enemy controller at the enemy's stand with
// its floating-number templates (ordinary white, critical larger and orange, rocket gold), four hit
// bursts of each kind and the boss attack sounds; on `canvas` the health bar, the boss warning and the
// boss tutorial step of stage 6 (its button ends the step and shows the warning); and on `ceiling`,
// the collider the balls strike at the top of the field, the hit area (EnemyHitPoint, tag
// "TopTrigger"). `ceiling` may be null when the scene has no hit area.
//
// Call it inside the builder's construction scope: the controller sets itself up on its first frame.
EnemyStand BuildEnemyStand(dv::Scene& scene, dv::Transform& canvas, dv::GameObject* ceiling,
                           const EnemyStandSettings& settings = {});

// The floating-number templates the stand uses.
namespace EnemyNumbers {
// Above the balls and the block numbers, under the combo badges.
inline constexpr int kSortingOrder = 50;
inline constexpr dv::Color kNormal = dv::Color::Hex(0xffffff);
inline constexpr dv::Color kCritical = dv::Color::Hex(0xff9a2e);
inline constexpr dv::Color kSkill = palette::kGold;
inline constexpr float kNormalSize = 0.5f;
inline constexpr float kCriticalSize = 0.78f;
inline constexpr float kSkillSize = 0.66f;

dv::PrefabRef Normal();
dv::PrefabRef Critical();
dv::PrefabRef Skill();
}  // namespace EnemyNumbers
