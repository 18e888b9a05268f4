/*
 * Builds the ordinary result scene, with both Home and Next.
 */
#include "game/scenes/ResultLayout.hpp"
#include "game/scenes/Scenes.hpp"

void BuildResult(dv::Scene& scene) {
    PlaceResultScreen(scene, false);
}
