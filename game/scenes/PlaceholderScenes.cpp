/*
 * Lays out the frame that home screens share and wires it to a new CtrHome. The controller gets
 * pointers to the group's CanvasGroup and to the count label, while the caller gets the group
 * itself, so buttons added there belong to the same group as the title card and the plays panel.
 */
#include "game/scenes/PlaceholderScenes.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/scenes/SceneKit.hpp"

#include <utility>

using namespace SceneKit;

namespace {
constexpr dv::Vec2 kButtonPosition{0, 360};
constexpr dv::Vec2 kInfoPanelSize{620, 300};
}  // namespace

CtrHome* PlaceHomeScreen(dv::Scene& scene, std::string heading, std::string subtitle,
                         dv::RectTransform** widgets) {
    AddMainCamera(scene);
    auto* home = scene.CreateGameObject("CtrHome")->AddComponent<CtrHome>();
    // The splash and the title hide the currency bar; the home screens are where it belongs.
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Show();

    dv::RectTransform* canvas = AddCanvas(scene);
    dv::RectTransform* group = AddRect(*canvas, "Home", kCentre, {0, 0}, {0, 0});
    group->Stretch();
    home->canvasGroupHome = group->gameObject().AddComponent<dv::CanvasGroup>();

    AddTitleCard(*group, std::move(heading), std::move(subtitle));
    dv::Image* plays = AddPanel(*group, "Plays", kCentre, {0, 0}, kInfoPanelSize);
    // Offsets run from the panel's centre: the caption's box spans 45 to 115 and the number's -105
    // to 45, so they meet without overlapping inside the 150 units on either side.
    AddLabel(plays->transform(), "Caption", "PLAYS LEFT", 44, {0, 80}, {560, 70}, kTextOnDark);
    home->PlayableCountText =
        AddLabel(plays->transform(), "PlayableCountText", "0", 120, {0, -30}, {560, 150}, kGold);
    // A caller that adds nothing may pass null.
    if (widgets) *widgets = group;
    return home;
}
