/*
 * Builds the play scene from the shared builder's Tall8 variant.
 */
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay8(dv::Scene& scene) {
    BuildPlayScene(scene, PlaySceneVariant::Tall8);
}
