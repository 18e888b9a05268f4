/*
 * Assembles the home scene: camera, ads manager, music, the home widgets, the panels and popups,
 * and the dock of menu buttons. PlaceHome creates the CtrHome component early, and each builder
 * then stores the objects it makes in it or binds buttons to its methods; it is registered with
 * SceneRegistry only when all of that is done. The HomeLayout it returns carries the canvas,
 * widgets, panels and dock. AddDockButton uses that layout to append further tiles, so it needs a
 * layout whose dock is already set.
 */
#include "game/scenes/HomeScreen.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/BackgroundMusicManage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/scenes/HomeKit.hpp"
#include "game/scenes/HomeLayouts.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/services/AdmobManager.hpp"

#include <string>

using namespace HomeKit;

namespace {

// Tile size and gap decide how many buttons the 1060 wide dock holds: five take 5 * 188 + 4 * 14 =
// 996 units, while six would take 1198, more than the 1080 wide canvas.
constexpr Vec2 kTileSize{188, 196};
constexpr float kTileGap = 14;
constexpr float kDockY = 150;

// Wraps a method call as a click handler that tests its reference at each press and does nothing
// when it is empty.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    dv::Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

// The player card: the icon, the name, the level and the experience, and the settings gear.
void MakeMyInfo(dv::Transform& widgets, CtrHome& home) {
    dv::Image* plate = Plate(widgets, "MyInfo", kTop, {0, -262}, {1010, 200});
    dv::RectTransform& card = static_cast<dv::RectTransform&>(plate->transform());
    auto* info = card.gameObject().AddComponent<MyInfo>();
    info->canvasGroup = card.gameObject().AddComponent<dv::CanvasGroup>();
    // The card starts fully transparent; it stays unseen until the alpha of this group is raised.
    info->canvasGroup->setAlpha(0);
    // Must come before the avatar is made, because IconSprite(0) below is asked for the first
    // picture.
    info->iconSprites = HomeLayouts::ProfileIconSprites();

    dv::RectTransform* avatar = Rect(card, "Avatar", kLeft, {110, 0}, {164, 164});
    Picture(*Stretch(*avatar, "Ring", {-6, -6}, {-6, -6}), Shape("circle", palette::kMint));
    info->imageIcon = Picture(*Stretch(*avatar, "Icon"), {info->IconSprite(0), Color::White()});

    dv::RectTransform* level = Rect(card, "Level", kLeft, {300, 38}, {120, 64});
    Picture(*level, Shape("pill", palette::kTeal));
    Label(*level, "Caption", "LV", 28, {-28, 0}, {50, 40}, palette::kText, false);
    info->textLv = Label(*level, "Value", "1", 40, {22, 0}, {56, 56});
    info->textName = Label(card, "Name", "Player", 60, {80, 38}, {420, 80});
    info->textName->alignment = dv::TextAnchor::MiddleLeft;
    info->slider = Bar(card, "Exp", kLeft, {540, -40}, {560, 44});

    // The name and the icon take a press: it opens the nickname panel.
    dv::RectTransform* edit = Rect(card, "ButtonEditName", kLeft, {380, 0}, {740, 190});
    // An invisible touch area from 10 to 750 units off the card's left edge. The settings button
    // starts at 858, so the two don't overlap.
    UiKit::AddImage(*edit, nullptr, Color(0, 0, 0, 0), true);
    // The panel has to open over the whole canvas, not inside the card. The card's parent is the
    // widgets group and that group's parent is the canvas, so an extra level between them would
    // send the panel to the wrong place. With no parent the reference stays empty and a press only
    // plays the sound.
    dv::Ref<dv::Transform> canvasRef(card.parent() ? card.parent()->parent() : nullptr);
    edit->gameObject().AddComponent<ButtonBase>()->onClick.AddListener([canvasRef] {
        UiKit::PlayEffect(SoundList::sound_common_btn_in);
        if (canvasRef) HomeLayouts::MakePanelNickName(*canvasRef);
    });
    RoundButton(card, "ButtonSettings", kRight, {-86, 0}, 132, "icon_settings",
                Call(&home, &CtrHome::Click_Settings));
    home._MyInfo = info;
}

// The chosen character over its pad, with a soft light behind it.
void MakeHero(dv::Transform& widgets) {
    // The glow reaches 120 units past the hero's square on every side, so it measures 860 across
    // behind a dragon of 460.
    dv::RectTransform* hero = Rect(widgets, "Hero", kCentre, {0, 40}, {620, 620});
    Picture(*Stretch(*hero, "Glow", {-120, -120}, {-120, -120}),
            Shape("particle_soft", palette::kMint.withAlpha(0.35f)));
    Picture(*Rect(*hero, "Pad", kBottom, {0, 40}, {420, 160}),
            Art("launcher_base", "pill", palette::kPanelRim));
    // The selected number picks the art by name, so 3 gives "dragon_3". A number with no sprite in
    // the atlas falls back to "dragon_0". The choice is read once, while the screen is being
    // built.
    std::string dragon = "dragon_" + std::to_string(GameData::SelectBallNum.get());
    if (!dv::SpriteAtlas::Has(dragon)) dragon = "dragon_0";
    Picture(*Rect(*hero, "Dragon", kCentre, {0, 40}, {460, 460}), Art(dragon, "circle", palette::kMint));

    dv::RectTransform* logo = Rect(widgets, "Logo", kTop, {0, -470}, {1000, 180});
    Label(*logo, "Heading", "Dragon <color=#29d2af>Volley</color>", 110, {0, 0}, {1000, 150});
}

// The daily ad gift's button on the left, in its available or taken look.
void MakeGiftButton(dv::Transform& widgets, CtrHome& home) {
    // The caption is empty because the FREE and DONE labels below take its place.
    ButtonBase* gift = TileButton(widgets, "ButtonDailyGift", kLeft, {120, 250}, {200, 210}, "icon_gift", "",
                                  Call(&home, &CtrHome::DailyRewardPageOn));
    // The labels and badges go on the tile's first child and not on its root, which relies on the
    // way TileButton nests its parts.
    dv::Transform& body = *gift->transform().GetChild(0);
    dv::Text* can = Label(body, "CanRewardText", "FREE", 36, {0, -70}, {184, 50}, palette::kGold);
    dv::Text* cannot = Label(body, "NotRewardText", "DONE", 36, {0, -70}, {184, 50}, palette::kText);
    dv::RectTransform* badge = Rect(body, "CanRewardImage", kTopRight, {-20, -20}, {64, 64});
    Picture(*badge, Shape("circle", palette::kDanger));
    Label(*badge, "Mark", "!", 44, {0, 0}, {60, 60});
    dv::RectTransform* done = Rect(body, "NotRewardImage", kTopRight, {-20, -20}, {64, 64});
    Picture(*done, Shape("circle", palette::kTeal));
    Picture(*Stretch(*done, "Check", {10, 10}, {10, 10}), Art("icon_check", "circle"));
    // Text and badge form a pair for each state, and both pairs share the same spots. None of the
    // four is switched off here, so whoever uses these fields must keep one pair active and hide
    // the other.
    home.CanRewardText = &can->gameObject();
    home.NotRewardText = &cannot->gameObject();
    home.CanRewardImage = &badge->gameObject();
    home.NotRewardImage = &done->gameObject();
}

// The plays left over the play button.
void MakePlayButton(dv::Transform& widgets, CtrHome& home) {
    // The pill covers 512 to 608 units above the bottom edge and the play button 305 to 495, which
    // leaves 17 between them.
    dv::RectTransform* plays = Rect(widgets, "Plays", kBottom, {0, 560}, {330, 96});
    Picture(*plays, Shape("pill", palette::kDeep.withAlpha(0.85f)));
    Picture(*Rect(*plays, "Icon", kLeft, {52, 0}, {92, 92}), Art("icon_play", "circle", palette::kDanger));
    home.PlayableCountText = Label(*plays, "PlayableCountText", "0", 56, {10, 0}, {110, 80}, palette::kGold);
    // The maximum is written once as fixed text; only the count beside it is handed to `home` for
    // updating.
    Label(*plays, "Max", "/ " + std::to_string(Data::maxPlayCount), 44, {100, 0}, {110, 70}, palette::kText);

    // PillButton fills both pointers, so that `home` can later change the caption and the look of
    // the face.
    dv::Text* label = nullptr;
    dv::Image* face = nullptr;
    PillButton(widgets, "ButtonPlay", kBottom, {0, 400}, {640, 190}, "btn_pill_mint", "PLAY", 96,
               Call(&home, &CtrHome::ClickPlay), &label, &face);
    home.PlayButtonText = label;
    home.PlayButtonImage = face;
}

// Spreads the tiles evenly around the middle of the dock, in child order, and can be run again
// after each addition. Four tiles are 4 * 188 + 3 * 14 = 794 wide, so their centres land at -303,
// -101, 101 and 303. A single tile lands at 0.
void ArrangeDock(dv::RectTransform& dock) {
    std::vector<dv::RectTransform*> tiles;
    for (dv::Transform* child : dock.children()) {
        // Children without a RectTransform are skipped and take up no room.
        if (auto* rect = dynamic_cast<dv::RectTransform*>(child)) tiles.push_back(rect);
    }
    // The size is unsigned, so an empty dock needs its own case: 0 - 1 would wrap round to a huge
    // number of gaps.
    const float width = static_cast<float>(tiles.size()) * kTileSize.x +
                        static_cast<float>(tiles.size() > 0 ? tiles.size() - 1 : 0) * kTileGap;
    float x = -width / 2 + kTileSize.x / 2;
    for (dv::RectTransform* tile : tiles) {
        tile->setAnchoredPosition({x, 0});
        x += kTileSize.x + kTileGap;
    }
}

// The music gets a scene object of its own, outside the canvas, marked as the main page's and
// given the main theme clip.
void MakeMusic(dv::Scene& scene) {
    auto* music = scene.CreateGameObject("BackgroundMusicManage")->AddComponent<BackgroundMusicManage>();
    music->isMainPage = true;
    music->mainTheme = dv::AudioClips::Load(SoundList::kMainTheme);
}

}  // namespace

// Appends a tile at the right end of the dock and returns it. The position passed to TileButton is
// provisional: ArrangeDock then places every tile again, so earlier ones move left to keep the row
// centred.
ButtonBase* AddDockButton(HomeLayout& layout, std::string_view name, std::string caption,
                          std::string_view icon, std::function<void()> onClick) {
    ButtonBase* tile = TileButton(*layout.dock, name, kCentre, {0, 0}, kTileSize, icon, std::move(caption),
                                  std::move(onClick));
    ArrangeDock(*layout.dock);
    return tile;
}

// Builds the scene from back to front: background, widgets, start panel, the group of menu panels,
// then the sheets and popups. Keep that order when adding a layer, since it is also the order of
// the canvas's children.
HomeLayout PlaceHome(dv::Scene& scene, const HomeOptions& options) {
    SceneKit::AddMainCamera(scene);
    AdmobManager::Create(scene);
    MakeMusic(scene);

    // The splash and the title hide the currency bar; the home screens are where it belongs.
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Show();

    HomeLayout layout;
    auto* home = scene.CreateGameObject("CtrHome")->AddComponent<CtrHome>();
    layout.home = home;
    layout.canvas = SceneKit::AddCanvas(scene);
    dv::RectTransform& canvas = *layout.canvas;
    UiKit::AddImage(*Stretch(canvas, "Background"), dv::SpriteAtlas::Get("bg_home"), Color::White());

    dv::RectTransform* widgets = Stretch(canvas, "Home");
    // Covers the widgets and the dock but not the panels, which hang from the canvas separately,
    // so the home can be faded without them.
    home->canvasGroupHome = widgets->gameObject().AddComponent<dv::CanvasGroup>();
    layout.widgets = widgets;
    MakeMyInfo(*widgets, *home);
    MakeHero(*widgets);
    MakeGiftButton(*widgets, *home);
    MakePlayButton(*widgets, *home);
    // Has to be set before the first AddDockButton call, which dereferences it.
    layout.dock = Rect(*widgets, "Dock", kBottom, {0, kDockY}, {1060, kTileSize.y});

    home->panelStart = HomeLayouts::MakePanelStart(canvas, *home);
    // The shop, My Page and ranking panels share this parent, while the start panel and the sheets
    // sit directly on the canvas.
    layout.panels = Stretch(canvas, "Panels");
    home->panelShop = HomeLayouts::MakePanelShop(*layout.panels, *home);
    home->panelMyPage = HomeLayouts::MakePanelMyPage(*layout.panels, *home);
    home->panelRanking = HomeLayouts::MakePanelRanking(*layout.panels, *home);
    HomeLayouts::MakeSettingsSheet(canvas, *home);
    HomeLayouts::MakeRechargePopUp(canvas, *home);
    HomeLayouts::MakeDailyGiftPanel(canvas, *home);

    PopupBuy* buy = MakePopupBuy(canvas);
    // The same coin picture fills all three entries, and the gem list gets one entry for each pack
    // in kGemPackAmounts, so its length follows the shop's list.
    buy->spriteCoin.assign(3, Art("icon_coin", "circle", palette::kGold).sprite);
    buy->spriteGem.assign(PanelShop::kGemPackAmounts.size(), Art("icon_gem", "circle", kGemBlue).sprite);
    buy->spriteIcon = HomeLayouts::ProfileIconSprites();
    // Called after the three sprite lists are filled, so the reset finds them complete.
    buy->UIReset();
    home->_PopupBuy = buy;

    // The order of these calls is the order of the tiles from left to right.
    AddDockButton(layout, "ButtonStageSelect", "Stages", "icon_rocket",
                  Call(home, &CtrHome::Click_StageSelect));
    AddDockButton(layout, "ButtonShop", "Shop", "icon_shop", Call(home, &CtrHome::Click_Shop));
    AddDockButton(layout, "ButtonMyPage", "My Page", "icon_home", Call(home, &CtrHome::Click_MyPage));
    AddDockButton(layout, "ButtonRanking", "Ranking", "icon_trophy", Call(home, &CtrHome::Click_Ranking));

    layout.options = options;
    // Registered last, when the panels, the popup and the dock buttons are all in place, so a
    // lookup through the registry can't reach a half-built home.
    SceneRegistry::Register(*home);
    return layout;
}
