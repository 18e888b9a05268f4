#include "game/scenes/ResultLayout.hpp"
#include "game/scenes/Scenes.hpp"

// The tutorial's result leads to the second tutorial home.
void BuildResultTuto(dv::Scene& scene) {
    PlaceResultScreen(scene, true);
}
