#include "engine/ui/RectTransform.hpp"
#include "game/home/CtrHome.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectLayout.hpp"

using namespace SceneKit;

void BuildHome(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    PlaceHomeScreen(scene, "Dragon Volley", "Home", &widgets);
    auto* canvas = static_cast<dv::RectTransform*>(widgets->parent());
    dv::Ref<PanelStageSelect> stages(PlaceStageSelect(*canvas));
    AddButton(*widgets, "Button Play", "Play", kBottom, {0, 360}, kMint, [stages] {
        if (!stages) return;
        stages->SetData();
        stages->Open();
    });
}
