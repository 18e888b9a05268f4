#include "engine/ui/RectTransform.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"

using namespace SceneKit;

// The first run's home: the tour starts with the tutorial stage.
void BuildHomeTuto(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    PlaceHomeScreen(scene, "Welcome!", "Tutorial", &widgets);
    AddButton(*widgets, "Button Play", "Play", kBottom, {0, 360}, kMint, [] {
        if (PlayManager* playManager = PlayManager::Instance())
            playManager->LoadScene(Data::scene_tutoPlay, false);
    });
}
