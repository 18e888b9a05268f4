#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

void BuildPlay10(dv::Scene& scene) {
    PlacePlayScreen(scene, "Boss stage", "Boss", Data::scene_result);
}
