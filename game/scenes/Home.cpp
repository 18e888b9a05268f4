#include "game/home/CtrHome.hpp"
#include "game/scenes/HomeCollection.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectLayout.hpp"

// The home scene. Panels of other screens are placed here, one line each, on the layout the home
// builder answers: a builder of that screen's own that fills its CtrHome field (panelStageSelecting,
// panelBallSkin, dailyReward) or adds a tile with AddDockButton, under layout.panels.
void BuildHome(dv::Scene& scene) {
    HomeLayout layout = PlaceHome(scene);
    layout.home->panelStageSelecting = PlaceStageSelect(*layout.panels);
    HomeCollection::PlaceAll(scene, layout);
}
