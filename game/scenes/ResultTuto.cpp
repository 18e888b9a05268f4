#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

// The tutorial's result leads to the second tutorial home.
void BuildResultTuto(dv::Scene& scene) {
    PlaceResultScreen(scene, "Result", Data::scene_home_Tuto2);
}
