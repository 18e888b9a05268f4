#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay8(dv::Scene& scene) {
    PlacePlayScreen(scene, "Play", "Tall field", Data::scene_result);
}
