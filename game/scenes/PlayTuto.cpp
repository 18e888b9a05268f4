#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlayTuto(dv::Scene& scene) {
    PlacePlayScreen(scene, "Tutorial", "Stage 1", Data::scene_tutoResult);
}
