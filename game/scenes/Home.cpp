#include "engine/ui/RectTransform.hpp"
#include "game/home/CtrHome.hpp"
#include "game/progression/DailyRewardSystem.hpp"
#include "game/scenes/HomeCollection.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"

using namespace SceneKit;

void BuildHome(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    CtrHome* home = PlaceHomeScreen(scene, "Dragon Volley", "Home", &widgets);
    dv::Ref<CtrHome> play(home);
    AddButton(*widgets, "Button Play", "Play", kBottom, {0, 480}, kMint, [play] {
        if (play) play->ClickPlay();
    });
    // The panels go on the canvas beside the home widgets, which the home controller swaps them for.
    auto& canvas = static_cast<dv::RectTransform&>(*widgets->parent());
    home->dailyRewardSystem = HomeCollection::PlaceAll(scene, canvas, *widgets, 220);
}
