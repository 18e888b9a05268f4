#include "engine/ui/RectTransform.hpp"
#include "game/home/CtrHome.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"

using namespace SceneKit;

void BuildHome(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    CtrHome* home = PlaceHomeScreen(scene, "Dragon Volley", "Home", &widgets);
    dv::Ref<CtrHome> play(home);
    AddButton(*widgets, "Button Play", "Play", kBottom, {0, 360}, kMint, [play] {
        if (play) play->ClickPlay();
    });
}
