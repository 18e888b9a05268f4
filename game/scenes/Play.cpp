#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay(dv::Scene& scene) {
    PlacePlayScreen(scene, "Play", "Standard field", Data::scene_result);
}
