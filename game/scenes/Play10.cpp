/*
 * Builds the play scene from the shared builder's Tall10 variant.
 */
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay10(dv::Scene& scene) {
    BuildPlayScene(scene, PlaySceneVariant::Tall10);
}
