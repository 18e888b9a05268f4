#include "game/frame/Data.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/Scenes.hpp"

void BuildResult(dv::Scene& scene) {
    PlaceResultScreen(scene, "Result", Data::scene_home);
}
