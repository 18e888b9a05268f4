/*
 * Builds the tutorial's play scene from the shared builder's Tutorial variant.
 */
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlayTuto(dv::Scene& scene) {
    BuildPlayScene(scene, PlaySceneVariant::Tutorial);
}
