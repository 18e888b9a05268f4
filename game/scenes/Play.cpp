/*
 * Builds the play scene from the shared builder's Standard variant.
 */
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay(dv::Scene& scene) {
    BuildPlayScene(scene, PlaySceneVariant::Standard);
}
