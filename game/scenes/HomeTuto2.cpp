#include "engine/ui/RectTransform.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"

using namespace SceneKit;

// The home after the tutorial result; ending the tour opens the normal home.
void BuildHomeTuto2(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    PlaceHomeScreen(scene, "Well done!", "Tutorial", &widgets);
    AddButton(*widgets, "Button Home", "Home", kBottom, {0, 360}, kMint, [] {
        if (PlayManager* playManager = PlayManager::Instance())
            playManager->LoadScene(Data::scene_home, false);
    });
}
