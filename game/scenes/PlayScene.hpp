#pragma once

#include <string>

class CtrPool;

namespace dv {
class Scene;
}

// The four play scenes share one builder; they differ in how many rows the field has, whether the
// camera is zoomed out for the taller fields, and the tutorial flag.
enum class PlaySceneVariant {
    // "3_Play": the standard field.
    Standard,
    // "_Play_8": a taller field under the zoomed-out camera.
    Tall8,
    // "_Play_10": the tallest field, for the later bosses.
    Tall10,
    // "3_Play_tuto": the standard field with the tutorial's rules and hint.
    Tutorial,
};

// Where a variant's field stands, in world units. Six columns one unit wide, centred on x = 0 (the aim
// guide relies on the centre). Rows step down one pitch per turn from position 0 to the last one, which
// lies on the launcher's line: a row with cells left that completes the move onto it ends the run.
// Every variant fits whole under the camera table's 9:16 row, the lowest view of all.
struct PlayFieldLayout {
    static constexpr int kColumns = 6;
    static constexpr float kColumnWidth = 1.0f;
    static constexpr float kRowPitch = 1.0f;
    static constexpr float kHalfWidth = kColumns * kColumnWidth / 2;

    // Row positions, from where a new row enters to where a row leaves the field.
    int steps = 7;
    // The camera table's taller fit.
    bool is8Line = false;
    // The ceiling: the enemy's hit area, which the balls strike.
    float ceiling = 2.9f;
    // The enemy's centre.
    float enemyY = 3.95f;

    // The unmoving top row sits right under the ceiling, row 0 under it.
    float topRowY() const { return ceiling - kRowPitch / 2; }
    float rowY(int position) const { return topRowY() - kRowPitch * static_cast<float>(position + 1); }
    float launchY() const { return rowY(steps - 1); }
    float columnX(int column) const {
        return -kHalfWidth + kColumnWidth * (static_cast<float>(column) + 0.5f);
    }
};

PlayFieldLayout PlayFieldLayoutOf(PlaySceneVariant variant);
// The scene name (Data::scene_*) of a variant.
const std::string& PlaySceneName(PlaySceneVariant variant);

// The pool manager and the pool holder with the templates the field pools; the holder fills the pools
// when the scene is created.
CtrPool* BuildPools(dv::Scene& scene);

// Places everything a play scene holds and wires the references between its components: camera and
// background, the pools and their templates, the block field, the walls and the guide's walls, the
// launcher with every character, the enemy, the HUD with the rocket, the popups, the music and the
// scene's ad manager.
void BuildPlayScene(dv::Scene& scene, PlaySceneVariant variant);
