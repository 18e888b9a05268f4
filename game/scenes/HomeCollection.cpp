/*
 * Builds the home's egg shop, dragon roster, mission pages, hatching overlay and daily gift
 * calendar as widget trees, and wires them to their controllers. PlaceAll is the entry: it puts
 * the three panels on the home's panel layer and the two overlays on canvases of their own, then
 * adds the side tiles that open the panels. A builder creates the objects, stores references to
 * them in the controller's fields and leaves its page or overlay inactive. Button listeners hold a
 * dv::Ref to their target and test it before use, so a press after the target is gone does
 * nothing.
 */
#include "game/scenes/HomeCollection.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelBallSkin.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/DailyRewardSystem.hpp"
#include "game/progression/EggAnimations.hpp"
#include "game/progression/MissionData.hpp"
#include "game/progression/MissionList.hpp"
#include "game/progression/MissionPanel.hpp"
#include "game/progression/PanelCharacters.hpp"
#include "game/progression/SimpleCharacterCard.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/SceneKit.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace HomeCollection {

namespace {

using dv::Color;
using dv::Vec2;
using SceneKit::kBottom;
using SceneKit::kCentre;
using SceneKit::kTop;

constexpr Color kDim = palette::kDeep.withAlpha(0.88f);
constexpr Color kGrey = palette::kPanelRim;
constexpr Color kCard = Color::Hex(0x4a4066);
// Measured in sprite pixels; Pill divides it by half the button's height to scale the rounded
// ends.
constexpr float kPillEndPixels = 32;
constexpr int kMaxStars = 5;
// The home's collection tiles: the dock's tile size, in a column from the top one's centre down.
constexpr Vec2 kSideTileSize{188, 196};
// With the tile height of 196 this makes a step of 210 from one tile centre to the next.
constexpr float kSideTileGap = 14;
// From the screen's right edge to a tile's centre: half of the 188 width is 94, which leaves a
// margin of 16.
constexpr float kSideTilesInset = 110;
// Height of the first tile's centre above the middle of the right edge, where the tiles are
// anchored.
constexpr float kSideTilesTop = 250;

const dv::Sprite* Sprite(std::string_view name) {
    return dv::SpriteAtlas::Get(name);
}

// The pivot is fixed at the centre, so the positions in this code give a rect's middle, measured
// from the anchor. The roster's scrolling content needs a top pivot and therefore calls
// UiKit::AddRect directly.
dv::RectTransform* Rect(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    return UiKit::AddRect(parent, name, anchor, kCentre, position, size);
}

// Touches are caught by default, which suits windows. Pass false for decoration laid over or
// inside something that must still be pressed, such as the hatching card's duplicate notice.
dv::Image* Panel(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color tint = Color::White(), bool catchesTouches = true) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    dv::Image* image = UiKit::AddImage(*rect, Sprite("panel"), tint, catchesTouches);
    image->type = dv::Image::Type::Sliced;
    return image;
}

// A full-screen shade that keeps touches from the screen under it.
dv::Image* Shade(dv::Transform& parent, std::string_view name) {
    dv::RectTransform* rect = UiKit::AddStretch(parent, name);
    return UiKit::AddImage(*rect, Sprite("white"), kDim, true);
}

dv::Text* Label(dv::Transform& parent, std::string_view name, std::string text, float size, Vec2 position,
                Vec2 rectSize, Color color = Color::White(),
                dv::TextAnchor alignment = dv::TextAnchor::MiddleCenter, Vec2 anchor = kCentre) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, rectSize);
    dv::Text* label = UiKit::AddText(*rect, std::move(text), size, color, alignment);
    // The given size is the upper limit, and text that does not fit its rect may shrink to half of
    // it: a 96 point heading goes down to 48. Longer captions therefore need no new rect until
    // that limit is reached.
    label->bestFit = true;
    label->bestFitMaxSize = size;
    label->bestFitMinSize = size * 0.5f;
    return label;
}

dv::Image* Icon(dv::Transform& parent, std::string_view name, std::string_view sprite, Vec2 position,
                Vec2 size, Vec2 anchor = kCentre) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    dv::Image* image = UiKit::AddImage(*rect, Sprite(sprite), Color::White());
    // The picture is fitted inside the rect without distortion, so a size that does not match the
    // sprite's proportions leaves empty space instead of stretching it.
    image->preserveAspect = true;
    return image;
}

// A pill button with a bold label; `onClick` runs on release over it.
ButtonBase* Pill(dv::Transform& parent, std::string_view name, std::string label, Vec2 position, Vec2 size,
                 Color face, std::function<void()> onClick, Vec2 anchor = kCentre, float fontSize = 0) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    auto* image = rect->gameObject().AddComponent<dv::Image>();
    image->sprite = Sprite("pill");
    image->type = dv::Image::Type::Sliced;
    // Scales the sliced ends with the height, so that each is a half circle of the button's own
    // size: a height of 130 gives 32 / 65, about 0.49, and a height of 64 would give exactly 1.
    image->pixelsPerUnitMultiplier = kPillEndPixels / (size.y / 2);
    image->setColor(face);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    // An empty function is allowed and adds no listener; the state pills that merely show
    // something, such as MAX or Done, pass {}.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // A font size of zero or less means 40 percent of the height. The text rect stays clear of the
    // round ends: a 360 x 130 pill gets 52 point text in a rect of 295 x 104. Callers that place
    // icons beside their text pass an empty label and add their own.
    dv::Text* text = Label(*rect, "Label", std::move(label), fontSize > 0 ? fontSize : size.y * 0.4f, {0, 0},
                           {size.x - size.y * 0.5f, size.y * 0.8f});
    UiKit::Outline(*text);
    return button;
}

// A panel's page on the home canvas: filling the screen, faded in by the home controller, hidden
// until opened.
template <class P>
P* PanelRoot(dv::RectTransform& canvas, std::string_view name, const std::string& heading,
             dv::RectTransform** root, ButtonBase** back = nullptr) {
    // The page is a CanvasGroup, an opaque backdrop that catches touches, a heading and a Back
    // button, in that order; the builder adds its own widgets afterwards, so they are drawn above
    // these. P must have a canvasGroup field and a Close method. The root pointer is written
    // without a test and must not be null, while back may be.
    dv::RectTransform* rect = UiKit::AddStretch(canvas, name);
    auto* group = rect->gameObject().AddComponent<dv::CanvasGroup>();
    P* panel = rect->gameObject().AddComponent<P>();
    panel->canvasGroup = dv::Ref<dv::CanvasGroup>(group);
    UiKit::AddImage(*UiKit::AddStretch(*rect, "Backdrop"), Sprite("bg_home"), Color::White(), true);
    Label(*rect, "Heading", heading, 96, {0, -280}, {900, 130}, Color::White(), dv::TextAnchor::MiddleCenter,
          kTop);
    // A reference instead of the raw pointer, so the Back button can tell whether the panel still
    // exists.
    dv::Ref<P> self(panel);
    ButtonBase* close = Pill(
        *rect, "Button Back", "Back", {0, 120}, {360, 130}, kGrey,
        [self] {
            if (self) self->Close();
        },
        kBottom);
    // The builders go on filling the page while it is inactive; nothing of it shows until the
    // panel is opened.
    rect->gameObject().SetActive(false);
    *root = rect;
    if (back) *back = close;
    return panel;
}

// A nearly opaque lid with a lock and a line of text. It catches touches, so it has to be added
// after the widgets it covers: then it lies above them and the buy button beneath cannot be
// pressed while the lid shows. It starts hidden, and the caller keeps the returned object to
// switch it on.
dv::GameObject* Cover(dv::Transform& parent, std::string_view name, Vec2 size, std::string text) {
    dv::Image* cover = Panel(parent, name, kCentre, {0, 0}, size, palette::kDeep.withAlpha(0.985f), true);
    Icon(cover->transform(), "Icon", "icon_lock", {0, 30}, {110, 110});
    Label(cover->transform(), "Text", std::move(text), 48, {0, -70}, {size.x - 40, 70}, palette::kText);
    cover->gameObject().SetActive(false);
    return &cover->gameObject();
}

// A centred row of stars: the hidden ones leave no gap, so two stars sit in the middle like five do.
void AddStars(dv::Transform& parent, std::vector<dv::Ref<dv::GameObject>>& stars, Vec2 centre, float size) {
    // The row is wide enough for the full set: at size 70 it is 367.5 wide, and five stars with
    // four gaps of 3.5 need 364.
    dv::RectTransform* row = Rect(parent, "Stars", kCentre, centre, {size * 1.05f * kMaxStars, size});
    auto* layout = row->gameObject().AddComponent<dv::HorizontalLayoutGroup>();
    layout->childAlignment = dv::TextAnchor::MiddleCenter;
    layout->spacing = size * 0.05f;
    for (int i = 0; i < kMaxStars; ++i) {
        // Stars are appended from left to right, so index i is the star at place i only if the
        // vector was empty before the call.
        stars.emplace_back(
            &Icon(*row, "Star" + std::to_string(i), "star", {0, 0}, {size, size})->gameObject());
    }
}

// A stat line: caption on the left, value on the right; answers the value.
dv::Text* StatLine(dv::Transform& parent, std::string_view name, std::string caption, Vec2 position,
                   float width) {
    // The row is split into two halves centred a quarter of the width from the middle: a width of
    // 380 puts two rects of 190 at -95 and 95. The long captions and values shrink within their
    // half and cannot run into each other.
    dv::RectTransform* row = Rect(parent, name, kCentre, position, {width, 70});
    Label(*row, "Caption", std::move(caption), 42, {-width / 4, 0}, {width / 2, 64}, palette::kText,
          dv::TextAnchor::MiddleLeft);
    return Label(*row, "Value", "0", 50, {width / 4, 0}, {width / 2, 64}, Color::White(),
                 dv::TextAnchor::MiddleRight);
}

// Just the plate, left white so that a rarity tint can be applied to it later. The name is a
// separate label which callers add after the plate at the same position, so that it is drawn on
// top.
dv::Image* RarityPlate(dv::Transform& parent, Vec2 position, Vec2 size) {
    dv::RectTransform* rect = Rect(parent, "Label", kCentre, position, size);
    dv::Image* plate = UiKit::AddImage(*rect, Sprite("label_rarity"), Color::White());
    plate->type = dv::Image::Type::Sliced;
    return plate;
}

}  // namespace

// --- hatching ----------------------------------------------------------------------------------------

CharacterGetSystem* PlaceCharacterGetSystem(dv::Scene& scene) {
    // A canvas of its own with its own sorting order keeps the hatching overlay independent of the
    // panel that is open when an egg hatches.
    dv::RectTransform* canvas = SceneKit::AddCanvas(scene, "Canvas Hatching", kHatchingSortingOrder);
    // The builders pass this system to no panel, and PlaceAll drops the returned pointer; the
    // registry is where it is entered for the rest of the scene.
    auto* system = &SceneRegistry::Register(*canvas->gameObject().AddComponent<CharacterGetSystem>());
    system->characterDatabase = CharacterDatas::Asset();
    // The list is written out element by element, so a change in the number of entries of
    // kReturnGems has to be made here too.
    system->returnGems = {kReturnGems[0], kReturnGems[1], kReturnGems[2], kReturnGems[3],
                          kReturnGems[4], kReturnGems[5], kReturnGems[6]};
    for (int c = 0; c < kCharacterClassCount; ++c) {
        // Indexed by the class's enum value and filled from the same tint function that belongs to
        // the roster's cards, so that a rarity has one colour in both places.
        system->characterLabelColors[static_cast<std::size_t>(c)] =
            SimpleCharacterCard::RarityTint(static_cast<CharacterClass>(c));
    }
    dv::Ref<CharacterGetSystem> self(system);

    dv::Image* main = Shade(*canvas, "mainPanel");
    system->mainPanel = dv::Ref<dv::GameObject>(&main->gameObject());
    dv::Transform& overlay = main->transform();
    dv::Text* hint = Label(overlay, "Hint", "Tap the egg!", 64, {0, -360}, {800, 100}, palette::kGold);
    UiKit::Outline(*hint);
    // One egg per class, all stacked at the same place and inactive; the system shows one by its
    // index in Eggs. The class name forms both the object's name and the sprite's, so a new class
    // needs a sprite named "egg_" plus that name.
    for (int e = 0; e < kEggClassCount; ++e) {
        const auto eggClass = static_cast<EggClass>(e);
        dv::Image* egg = Icon(overlay, "Egg_" + std::string(EggClassName(eggClass)),
                              "egg_" + std::string(EggClassName(eggClass)), {0, 120}, {440, 500});
        // The picture is itself the button's surface, so it must be open to touches.
        egg->raycastTarget = true;
        auto* button = egg->gameObject().AddComponent<dv::Button>();
        // The egg's look is left to its animations; the button adds no press effect on top of
        // them.
        button->transition = dv::Selectable::Transition::None;
        button->onClick.AddListener([self] {
            if (self) self->OpenEgg();
        });
        EggAnimations::AddTo(*egg->gameObject().AddComponent<dv::ProceduralAnimations>());
        egg->gameObject().AddComponent<dv::Animator>();
        egg->gameObject().SetActive(false);
        system->Eggs[static_cast<std::size_t>(e)] = dv::Ref<dv::GameObject>(&egg->gameObject());
    }

    // The result card lies over the eggs and is placed later for that reason. Positions inside it
    // count from its centre, so with a height of 1240 the edges are at 620 and -620.
    dv::Image* card = Panel(overlay, "characterPanel", kCentre, {0, 40}, {920, 1240});
    system->characterPanel = dv::Ref<dv::GameObject>(&card->gameObject());
    dv::Transform& window = card->transform();
    dv::Text* heading = Label(window, "Heading", "NEW DRAGON!", 84, {0, 530}, {820, 120}, palette::kGold);
    UiKit::Outline(*heading);
    Icon(window, "Glow", "particle_soft", {0, 250}, {560, 560})->setColor(palette::kGold.withAlpha(0.55f));
    // An empty mount for the dragon's picture. It follows the glow in the child order, which puts
    // whatever is attached to it in front of the glow.
    system->RenderObjectTransform =
        dv::Ref<dv::Transform>(Rect(window, "RenderObject", kCentre, {0, 250}, {420, 420}));
    system->label = dv::Ref<dv::Image>(RarityPlate(window, {0, 0}, {640, 110}));
    system->characterName = dv::Ref<dv::Text>(Label(window, "Name", "", 60, {0, 0}, {600, 96}));
    UiKit::Outline(*system->characterName);
    AddStars(window, system->stars, {0, -100}, 70);
    system->damageText = dv::Ref<dv::Text>(StatLine(window, "Damage", "Attack", {-210, -190}, 380));
    system->criText = dv::Ref<dv::Text>(StatLine(window, "Critical", "Critical", {210, -190}, 380));
    system->criDamageText =
        dv::Ref<dv::Text>(StatLine(window, "CriticalDamage", "Crit. dmg", {-210, -280}, 380));
    system->ballCountText = dv::Ref<dv::Text>(StatLine(window, "Balls", "Balls", {210, -280}, 380));
    ButtonBase* take =
        Pill(window, "CharacterGetButton", "Take", {0, -480}, {520, 150}, palette::kMint, [self] {
            if (self) self->CharacterGet();
        });
    system->CharacterGetButton = dv::Ref<dv::GameObject>(&take->gameObject());
    // This notice covers the place of the Take button: it spans -555 to -385 in height and the
    // button -555 to -405. It lets touches through, so if both are active the button can still be
    // pressed beneath it.
    dv::Image* duplicate = Panel(window, "DuplicatePanel", kCentre, {0, -470}, {760, 170}, kCard, false);
    Label(duplicate->transform(), "Text", "Already yours!", 50, {-120, 0}, {420, 80}, palette::kText);
    Icon(duplicate->transform(), "Gem", "icon_gem", {150, 0}, {90, 90});
    system->returnGemText = dv::Ref<dv::Text>(
        Label(duplicate->transform(), "Amount", "0", 64, {270, 0}, {150, 90}, palette::kGem));
    duplicate->gameObject().SetActive(false);
    system->DuplicatePanel = dv::Ref<dv::GameObject>(&duplicate->gameObject());
    // The card and the overlay are switched off separately: showing the overlay brings up the egg
    // stage alone, and the card needs its own activation for the result.
    card->gameObject().SetActive(false);
    main->gameObject().SetActive(false);
    return system;
}

// --- egg shop ----------------------------------------------------------------------------------------

PanelBallSkin* PlacePanelBallSkin(dv::RectTransform& canvas, Controls* controls) {
    // The shop has three blocks from top to bottom: four priced eggs, two free eggs of the day and
    // two currency exchanges. Two popups are added last so that they lie above all of it. The
    // returned pointer and the optional controls are the caller's handles to the page.
    dv::RectTransform* root = nullptr;
    ButtonBase* back = nullptr;
    auto* shop = PanelRoot<PanelBallSkin>(canvas, "PanelBallSkin", "Egg Shop", &root, &back);
    // Controls may be null; then the page is built the same and no button is reported.
    if (controls) controls->eggShopBack = back;
    dv::Ref<PanelBallSkin> self(shop);
    for (int e = 0; e < kEggClassCount; ++e) {
        // Prices and sprites are stored by the egg's enum value, the same index the buy buttons
        // send to BuyEgg, so the order of kEggPrices has to follow EggClass.
        shop->EggPrices[static_cast<std::size_t>(e)] = kEggPrices[e];
        shop->EggSprites[static_cast<std::size_t>(e)] =
            Sprite("egg_" + std::string(EggClassName(static_cast<EggClass>(e))));
    }

    const Vec2 cardSize{470, 450};
    // Captions by the same index. They are separate from EggClassName, which supplies the sprite
    // names, so a caption can be reworded without touching the art.
    const char* names[kEggClassCount] = {"Normal Egg", "Rare Egg", "Epic Egg", "Legend Egg"};
    for (int e = 0; e < kEggClassCount; ++e) {
        // Two by two: eggs 0 and 1 in the upper row, 2 and 3 in the lower, even ones on the left.
        // Centres 500 apart leave 30 between cards 470 wide, and rows 470 apart leave 20 between
        // cards 450 high.
        const Vec2 at{e % 2 == 0 ? -250.0f : 250.0f, e < 2 ? 330.0f : -140.0f};
        const std::string eggName(EggClassName(static_cast<EggClass>(e)));
        dv::Image* card = Panel(*root, "Egg " + eggName, kCentre, at, cardSize);
        dv::Transform& t = card->transform();
        Icon(t, "Picture", "egg_" + eggName, {0, 85}, {200, 230});
        Label(t, "Name", names[e], 50, {0, -75}, {420, 70});
        dv::RectTransform* price = Rect(t, "Price", kCentre, {0, -160}, {400, 110});
        // The index is captured by value, so each button keeps its own egg after the loop has
        // moved on. The press starts the purchase; payment is confirmed in the popup built further
        // down, whose button sends no index.
        ButtonBase* buy = Pill(*price, "Button Buy", "", {0, 0}, {360, 110}, palette::kTeal, [self, e] {
            if (self) self->BuyEgg(e);
        });
        if (controls && e == static_cast<int>(EggClass::Normal)) controls->firstEggBuy = buy;
        Icon(buy->transform(), "Gem", "icon_gem", {-100, 0}, {70, 70});
        // Written once from the same table that fills EggPrices; a price changed in the shop later
        // would not alter this text.
        Label(buy->transform(), "Amount", std::to_string(kEggPrices[e]), 52, {40, 0}, {200, 80});
        // The two dearer classes have a level lock, and their buttons are handed to the shop
        // together with the cover. The cover's text uses the shop's own level constants, so the
        // number shown follows them. The other two classes get neither field.
        if (e == static_cast<int>(EggClass::Epic)) {
            shop->epicDragonEggButton = dv::Ref<dv::Button>(buy);
            shop->epicDragonEggLockPenel = dv::Ref<dv::GameObject>(
                Cover(t, "Lock", cardSize, "Level " + std::to_string(PanelBallSkin::kEpicEggLevel)));
        } else if (e == static_cast<int>(EggClass::Legendry)) {
            shop->legendryDragonEggButton = dv::Ref<dv::Button>(buy);
            shop->legendryDragonEggLockPenel = dv::Ref<dv::GameObject>(
                Cover(t, "Lock", cardSize, "Level " + std::to_string(PanelBallSkin::kLegendryEggLevel)));
        }
    }

    // The two free eggs of the day.
    const Vec2 freeSize{470, 160};
    // This button goes straight to DailyGiftRare, whereas the epic one has an offer card with a
    // video between the press and the egg.
    ButtonBase* freeRare = Pill(*root, "Button FreeRare", "", {-250, -470}, freeSize, palette::kMint, [self] {
        if (self) self->DailyGiftRare();
    });
    Icon(freeRare->transform(), "Egg", "icon_egg_Rare", {-160, 0}, {100, 115});
    Label(freeRare->transform(), "Text", "Free Rare Egg", 44, {50, 0}, {300, 120});
    shop->dailyFreeRareButton = dv::Ref<dv::Button>(freeRare);
    // The done mark is a child of the button and has its full size, so it moves and hides with the
    // button and covers its picture and text when shown.
    dv::Image* rareDone =
        Panel(freeRare->transform(), "Done", kCentre, {0, 0}, freeSize, palette::kDeep.withAlpha(0.85f));
    Icon(rareDone->transform(), "Check", "icon_check", {-150, 0}, {80, 80});
    Label(rareDone->transform(), "Text", "Come back tomorrow", 38, {50, 0}, {320, 120}, palette::kText);
    rareDone->gameObject().SetActive(false);
    shop->dailyFreeRareDonePanel = dv::Ref<dv::GameObject>(&rareDone->gameObject());

    ButtonBase* freeEpic = Pill(*root, "Button FreeEpic", "", {250, -470}, freeSize, palette::kGold, [self] {
        if (self) self->DailyGiftEpic();
    });
    Icon(freeEpic->transform(), "Egg", "icon_egg_Epic", {-160, 0}, {100, 115});
    // The caption sits above the middle to leave a second line for the video icon and its text.
    Label(freeEpic->transform(), "Text", "Free Epic Egg", 44, {40, 18}, {300, 60});
    Icon(freeEpic->transform(), "Ad", "icon_ad", {-10, -38}, {60, 50});
    Label(freeEpic->transform(), "Ad Text", "Watch", 34, {80, -38}, {160, 50});
    shop->dailyFreeEpicButton = dv::Ref<dv::Button>(freeEpic);
    dv::Image* epicDone =
        Panel(freeEpic->transform(), "Done", kCentre, {0, 0}, freeSize, palette::kDeep.withAlpha(0.85f));
    Icon(epicDone->transform(), "Check", "icon_check", {-150, 0}, {80, 80});
    Label(epicDone->transform(), "Text", "Come back tomorrow", 38, {50, 0}, {320, 120}, palette::kText);
    epicDone->gameObject().SetActive(false);
    shop->dailyFreeEpicDonePanel = dv::Ref<dv::GameObject>(&epicDone->gameObject());

    // The exchanges.
    const Vec2 swapSize{470, 130};
    // The amounts on both exchange buttons are composed from the shop's constants when the page is
    // built, price first and yield second, so a change to a constant shows here without further
    // edits.
    ButtonBase* coinByGem = Pill(*root, "Button CoinByGem", "", {-250, -650}, swapSize, kCard, [self] {
        if (self) self->BuyCoinByGem();
    });
    Icon(coinByGem->transform(), "Gem", "icon_gem", {-170, 0}, {64, 64});
    Label(coinByGem->transform(), "Text",
          std::to_string(PanelBallSkin::kCoinByGemPrice) + "  >  " +
              std::to_string(PanelBallSkin::kCoinByGemAmount),
          44, {10, 0}, {260, 90});
    Icon(coinByGem->transform(), "Coin", "icon_coin", {175, 0}, {64, 64});
    shop->CoinBuyButton = dv::Ref<dv::Transform>(&coinByGem->transform());
    ButtonBase* gemByCoin = Pill(*root, "Button GemByCoin", "", {250, -650}, swapSize, kCard, [self] {
        if (self) self->BuyGemByCoin();
    });
    Icon(gemByCoin->transform(), "Coin", "icon_coin", {-170, 0}, {64, 64});
    Label(gemByCoin->transform(), "Text",
          Utility::ChangeThousandsSeparator(PanelBallSkin::kGemByCoinPrice) + "  >  " +
              std::to_string(PanelBallSkin::kGemByCoinAmount),
          44, {10, 0}, {260, 90});
    Icon(gemByCoin->transform(), "Gem", "icon_gem", {175, 0}, {64, 64});
    shop->GemBuyButton = dv::Ref<dv::Transform>(&gemByCoin->transform());

    // The ad offer of the free epic egg.
    dv::Image* adShade = Shade(*root, "dailyFreeEpicAdPanel");
    // The card hangs under the shade, so switching the shade on or off shows or hides the entire
    // offer, and touches outside the card stop at the shade.
    dv::Image* adCard = Panel(adShade->transform(), "Card", kCentre, {0, 0}, {860, 720});
    Label(adCard->transform(), "Heading", "Free Epic Egg", 72, {0, 250}, {780, 110}, palette::kGold);
    Icon(adCard->transform(), "Egg", "egg_Epic", {0, 60}, {200, 230});
    Label(adCard->transform(), "Text", "Watch a video to hatch today's Epic egg.", 42, {0, -110}, {760, 110},
          palette::kText);
    Pill(adCard->transform(), "Button Watch", "Watch", {170, -250}, {320, 130}, palette::kMint, [self] {
        if (self) self->DailyGiftEpicAdOn();
    });
    // Taken before the Later button is made because that button's listener captures it; the shop
    // receives the same reference below.
    dv::Ref<dv::GameObject> adPanel(&adShade->gameObject());
    // Closing is done here and the shop is asked only for the sound. Each reference is tested on
    // its own, so the popup still closes if the shop is gone.
    Pill(adCard->transform(), "Button Later", "Later", {-170, -250}, {320, 130}, kGrey, [self, adPanel] {
        if (self) self->SoundEffectClose();
        if (adPanel) adPanel->SetActive(false);
    });
    adShade->gameObject().SetActive(false);
    shop->dailyFreeEpicAdPanel = adPanel;

    // The purchase confirmation.
    dv::Image* buyShade = Shade(*root, "buyPopupPanel");
    // One card serves the four eggs: the picture and the price are handed to the shop as fields
    // because they differ from purchase to purchase.
    dv::Image* buyCard = Panel(buyShade->transform(), "Card", kCentre, {0, 0}, {860, 760});
    Label(buyCard->transform(), "Heading", "Buy this egg?", 72, {0, 270}, {780, 110});
    dv::Image* picture = Icon(buyCard->transform(), "buyPopupImage", "egg_Normal", {0, 70}, {220, 255});
    shop->buyPopupImage = dv::Ref<dv::Image>(picture);
    Icon(buyCard->transform(), "Gem", "icon_gem", {-70, -120}, {80, 80});
    shop->buyPopupPrice = dv::Ref<dv::Text>(Label(buyCard->transform(), "buyPopupPrice", "0", 64, {50, -120},
                                                  {200, 90}, palette::kGem, dv::TextAnchor::MiddleLeft));
    // BuySuccess takes no argument, so the shop itself must remember which egg BuyEgg was called
    // with until this button is pressed.
    Pill(buyCard->transform(), "Button Confirm", "Buy", {170, -270}, {320, 130}, palette::kMint, [self] {
        if (self) self->BuySuccess();
    });
    dv::Ref<dv::GameObject> buyPanel(&buyShade->gameObject());
    // Cancelling hides the card and plays the sound, but does not tell the shop that the purchase
    // was dropped; an egg it has remembered stays remembered until the next BuyEgg.
    Pill(buyCard->transform(), "Button Cancel", "Cancel", {-170, -270}, {320, 130}, kGrey, [self, buyPanel] {
        if (self) self->SoundEffectClose();
        if (buyPanel) buyPanel->SetActive(false);
    });
    buyShade->gameObject().SetActive(false);
    shop->buyPopupPanel = buyPanel;
    return shop;
}

// --- roster ------------------------------------------------------------------------------------------

namespace {

// A list card: picture, rarity plate with the name, level and stars. Made once per process.
dv::PrefabRef CharacterCardTemplate() {
    // A function-local static: the first call builds the template and later ones, also from a
    // rebuilt home scene, get the same reference. Edits to the template therefore reach every list
    // that uses it.
    static const dv::PrefabRef card =
        dv::Prefab::Make<dv::RectTransform>("CharacterCard", [](dv::GameObject& root) {
            auto& rect = static_cast<dv::RectTransform&>(root.transform());
            rect.setSizeDelta({230, 290});
            dv::Image* face = UiKit::AddImage(rect, Sprite("panel"), kCard, true);
            face->type = dv::Image::Type::Sliced;
            // No listener is added here; the button is passed to the card component, which has to
            // react to the press itself.
            auto* button = root.AddComponent<ButtonBase>();
            auto* card = root.AddComponent<SimpleCharacterCard>();
            card->button = dv::Ref<dv::Button>(button);
            card->characterImage = dv::Ref<dv::Image>(Icon(rect, "Picture", "dragon_0", {0, 45}, {170, 170}));
            // Plate and name share a centre, and the plate comes first so that the name is drawn
            // over it.
            card->characterLabel = dv::Ref<dv::Image>(RarityPlate(rect, {0, -62}, {210, 56}));
            card->characterName = dv::Ref<dv::Text>(Label(rect, "Name", "", 34, {0, -62}, {196, 50}));
            UiKit::Outline(*card->characterName, 3);
            card->characterLevel = dv::Ref<dv::Text>(Label(rect, "Level", "1", 34, {-75, 115}, {70, 44},
                                                           palette::kGold, dv::TextAnchor::MiddleCenter));
            UiKit::Outline(*card->characterLevel, 3);
            // The same star row as on the hatching card at about half the size; the component's
            // field for it is spelled starts.
            AddStars(rect, card->starts, {0, -112}, 34);
        });
    return card;
}

}  // namespace

// The page shows the selected dragon large at the top, one upgrade button in the middle and the
// scrolling list of cards at the bottom. The panel is given its character table and the card
// template here; it makes the list's cards itself.
PanelCharacters* PlacePanelCharacters(dv::RectTransform& canvas, Controls* controls) {
    dv::RectTransform* root = nullptr;
    ButtonBase* back = nullptr;
    auto* roster = PanelRoot<PanelCharacters>(canvas, "PanelCharacters", "Dragons", &root, &back);
    if (controls) controls->rosterBack = back;
    roster->characterDatabase = CharacterDatas::Asset();
    // Entered in the registry as well as returned, so that code outside the home's builders can
    // find the roster.
    SceneRegistry::Register(*roster);
    dv::Ref<PanelCharacters> self(roster);

    // The selected character, large.
    dv::Image* big = Panel(*root, "SelectCharacterCard", kCentre, {0, 320}, {980, 560});
    dv::Transform& t = big->transform();
    // The large card uses the same component as the list cards but fills other fields: here the
    // four stats and the animator are set and the picture and button are not, and in the list
    // template it is the other way round. Code in the component must cope with either group being
    // unset.
    auto* card = big->gameObject().AddComponent<SimpleCharacterCard>();
    // Marks this card as display only, unlike the cards in the list.
    card->selectable = false;
    Icon(t, "Glow", "particle_soft", {-250, 20}, {420, 420})->setColor(palette::kMint.withAlpha(0.35f));
    // The mount for the large dragon picture, in front of the glow; the roster owns it, not the
    // card.
    roster->RenderObjectTransform =
        dv::Ref<dv::Transform>(Rect(t, "RenderObject", kCentre, {-250, 25}, {330, 330}));
    card->characterLabel = dv::Ref<dv::Image>(RarityPlate(t, {-250, -200}, {420, 90}));
    card->characterName = dv::Ref<dv::Text>(Label(t, "Name", "", 50, {-250, -200}, {400, 80}));
    UiKit::Outline(*card->characterName);
    AddStars(t, card->starts, {-250, 220}, 56);
    Label(t, "LevelCaption", "Level", 44, {120, 200}, {200, 70}, palette::kText, dv::TextAnchor::MiddleLeft);
    card->characterLevel = dv::Ref<dv::Text>(
        Label(t, "Level", "1", 72, {330, 200}, {200, 90}, palette::kGold, dv::TextAnchor::MiddleRight));
    card->characterATK = dv::Ref<dv::Text>(StatLine(t, "Attack", "Attack", {225, 90}, 420));
    card->characterCRT = dv::Ref<dv::Text>(StatLine(t, "Critical", "Critical %", {225, 5}, 420));
    card->characterCrtATK = dv::Ref<dv::Text>(StatLine(t, "CriticalDamage", "Crit. dmg", {225, -80}, 420));
    card->characterBall = dv::Ref<dv::Text>(StatLine(t, "Balls", "Balls", {225, -165}, 420));
    // No clip is added to it here, unlike the hatching eggs, which get theirs from EggAnimations.
    auto* animations = big->gameObject().AddComponent<dv::ProceduralAnimations>();
    (void)animations;
    card->upgradeAnimator = dv::Ref<dv::Animator>(big->gameObject().AddComponent<dv::Animator>());
    // A card at rest does not bob: the large card only moves when it is upgraded.
    card->upgradeAnimator->defaultState = "";
    roster->selectCharacterCard = dv::Ref<SimpleCharacterCard>(card);

    // The three upgrade states.
    const Vec2 buttonAt{0, -60};
    // The three pills share one place and size, so just one of them should be active at a time.
    // The page starts with the ordinary upgrade visible.
    const Vec2 buttonSize{620, 150};
    ButtonBase* upgrade = Pill(*root, "UpgradeButton", "", buttonAt, buttonSize, palette::kMint, [self] {
        if (self) self->Upgrade();
    });
    Label(upgrade->transform(), "Text", "Upgrade", 54, {-120, 0}, {300, 100});
    Icon(upgrade->transform(), "Coin", "icon_coin", {70, 0}, {70, 70});
    roster->UpgradeCost = dv::Ref<dv::Text>(Label(upgrade->transform(), "UpgradeCost", "0", 54, {195, 0},
                                                  {180, 90}, palette::kGold, dv::TextAnchor::MiddleLeft));
    UiKit::Outline(*roster->UpgradeCost);
    roster->UpgradeButton = dv::Ref<dv::GameObject>(&upgrade->gameObject());
    // Calls the same Upgrade as the coin button; whether coins or a book are spent is decided
    // there and not by which button was pressed.
    ButtonBase* last = Pill(*root, "LastUpgradeButton", "", buttonAt, buttonSize, palette::kGold, [self] {
        if (self) self->Upgrade();
    });
    Label(last->transform(), "Text", "Final upgrade", 50, {-90, 0}, {360, 100});
    Icon(last->transform(), "Book", "icon_book", {140, 0}, {70, 70});
    Label(last->transform(), "Amount", "1", 54, {215, 0}, {70, 90});
    roster->LastUpgradeButton = dv::Ref<dv::GameObject>(&last->gameObject());
    ButtonBase* max = Pill(*root, "MaxButton", "MAX", buttonAt, buttonSize, kGrey, {});
    // At the top level there is nothing left to do: the pill has no listener and does not respond
    // to presses.
    max->interactable = false;
    roster->MaxButton = dv::Ref<dv::GameObject>(&max->gameObject());
    last->gameObject().SetActive(false);
    max->gameObject().SetActive(false);

    // The owned characters, four to a row, scrolling.
    dv::Image* listPanel = Panel(*root, "List", kCentre, {0, -470}, {1000, 560}, Color::White(), true);
    // An inset of 20 on each side leaves a window of 960 x 520 in the 1000 x 560 frame. The mask
    // cuts off cards that scroll beyond it.
    dv::RectTransform* viewport = UiKit::AddStretch(listPanel->transform(), "Viewport", {20, 20}, {20, 20});
    viewport->gameObject().AddComponent<dv::RectMask2D>();
    // Anchor and pivot are both at the top, so the content grows downward from the window's upper
    // edge and the first row stays in place as cards are added. The height starts at zero and is
    // set by the fitter.
    dv::RectTransform* content = UiKit::AddRect(*viewport, "Content", kTop, kTop, {0, 0}, {960, 0});
    auto* grid = content->gameObject().AddComponent<dv::GridLayoutGroup>();
    grid->cellSize = {230, 290};
    grid->spacing = {10, 14};
    grid->constraint = dv::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells of 230 with three gaps of 10 need 950 of the 960 available, so a wider cell or a
    // fifth column would also need a wider list.
    grid->constraintCount = 4;
    grid->padding.top = 6;
    auto* fitter = content->gameObject().AddComponent<dv::ContentSizeFitter>();
    // The height follows the number of cards: nine cards make three rows, 6 + 3 x 290 + 2 x 14 =
    // 904, which is more than the window's 520 and can be scrolled.
    fitter->verticalFit = dv::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject().AddComponent<dv::ScrollRect>();
    scroll->content = dv::Ref<dv::RectTransform>(content);
    // The list stops at its ends and does not swing past them.
    scroll->movementType = dv::ScrollRect::MovementType::Clamped;
    roster->characterListParents = dv::Ref<dv::Transform>(content);
    // The roster fills the content rect from this template, so the card's size and the grid's cell
    // size, both 230 x 290, should be changed together.
    roster->characterListPrefab = CharacterCardTemplate();
    return roster;
}

// --- missions ----------------------------------------------------------------------------------------

namespace {

// Returns the widget's object and not its text, so whoever sets the amount has to look it up among
// the children. Keep the child names and their order, icon before amount, when changing this.
dv::GameObject* RewardWidget(dv::Transform& parent, std::string_view name, std::string_view icon, Vec2 at,
                             Color tint) {
    dv::RectTransform* rect = Rect(parent, name, kCentre, at, {150, 70});
    Icon(*rect, "Icon", icon, {-40, 0}, {56, 56});
    Label(*rect, "Amount", "0", 40, {35, 0}, {90, 60}, tint, dv::TextAnchor::MiddleLeft);
    return &rect->gameObject();
}

// Builds one row: icon, texts and progress on the left, rewards to the right of them, and the
// state button at the far right. The flag daily has no effect on the look; it selects the claim
// method. The y is the row's centre below the page's top.
MissionList* MissionRow(dv::Transform& page, const MissionData& mission, float y, bool daily) {
    const Vec2 size{980, 185};
    dv::Image* row = Panel(page, "Mission " + mission.ID, kTop, {0, y}, size, Color::White(), false);
    dv::Transform& t = row->transform();
    auto* list = row->gameObject().AddComponent<MissionList>();
    list->FixedMission = mission;
    dv::Ref<MissionList> self(list);

    // A warm wash over the row while it can be claimed.
    dv::Image* glow = Panel(t, "Hilight", kCentre, {0, 0}, size, palette::kGold.withAlpha(0.22f), false);
    glow->gameObject().SetActive(false);
    list->RewardableHilightObject = dv::Ref<dv::GameObject>(&glow->gameObject());

    // A mission without an icon name gets the general mission picture.
    list->MissionIconImage = dv::Ref<dv::Image>(
        Icon(t, "Icon", mission.Icon.empty() ? "icon_mission" : mission.Icon, {-400, 0}, {120, 120}));
    list->MissionTitle = dv::Ref<dv::Text>(Label(t, "Title", mission.TItle, 46, {-130, 54}, {400, 56},
                                                 Color::White(), dv::TextAnchor::MiddleLeft));
    list->MissionDescript = dv::Ref<dv::Text>(Label(t, "Descript", mission.Descript, 32, {-130, 10},
                                                    {400, 42}, palette::kText, dv::TextAnchor::MiddleLeft));

    dv::RectTransform* bar = Rect(t, "MissionSlider", kCentre, {-130, -36}, {400, 30});
    // The slider serves as a progress bar: it cannot be dragged and shows no press effect. Its
    // range is 0 to 1, so it must be given the share done, 3 of 10 as 0.3; the counts themselves
    // go into the texts below the bar.
    auto* slider = bar->gameObject().AddComponent<dv::Slider>();
    dv::Image* back =
        UiKit::AddImage(*UiKit::AddStretch(*bar, "Background"), Sprite("bar_bg"), Color::White());
    back->type = dv::Image::Type::Sliced;
    // The inset of 4 keeps the fill inside the background's rim. The slider resizes only the fill
    // rect, within this area.
    dv::RectTransform* fillArea = UiKit::AddStretch(*bar, "Fill Area", {4, 4}, {4, 4});
    dv::RectTransform* fill = UiKit::AddStretch(*fillArea, "Fill");
    dv::Image* fillImage = UiKit::AddImage(*fill, Sprite("bar_fill"), Color::White());
    fillImage->type = dv::Image::Type::Sliced;
    slider->fillRect = dv::Ref<dv::RectTransform>(fill);
    slider->interactable = false;
    slider->transition = dv::Selectable::Transition::None;
    slider->minValue = 0;
    slider->maxValue = 1;
    // Sets the start value without running any value listeners.
    slider->SetValueWithoutNotify(0);
    list->MissionSlider = dv::Ref<dv::Slider>(slider);
    list->SliderCurrentText = dv::Ref<dv::Text>(
        Label(t, "Current", "0", 30, {-190, -68}, {170, 36}, palette::kMint, dv::TextAnchor::MiddleRight));
    Label(t, "Slash", "/", 30, {-95, -68}, {20, 36}, palette::kText);
    list->SliderTargetText = dv::Ref<dv::Text>(
        Label(t, "Target", "0", 30, {0, -68}, {170, 36}, palette::kText, dv::TextAnchor::MiddleLeft));

    // The three widgets are built for each row whatever the mission pays, one above the other at
    // steps of 50, so each reward has a fixed line.
    list->GoldRewards =
        dv::Ref<dv::GameObject>(RewardWidget(t, "GoldRewards", "icon_coin", {170, 50}, palette::kGold));
    list->GemRewards =
        dv::Ref<dv::GameObject>(RewardWidget(t, "GemRewards", "icon_gem", {170, 0}, palette::kGem));
    list->BookRewards =
        dv::Ref<dv::GameObject>(RewardWidget(t, "BookRewards", "icon_book", {170, -50}, palette::kBook));

    const Vec2 at{365, 0};
    const Vec2 buttonSize{210, 110};
    ButtonBase* going = Pill(t, "Button InProgress", "Go", at, buttonSize, kGrey, {});
    going->interactable = false;
    // The page type is captured when the row is built, and daily and campaign claims go to
    // separate methods of the list. A row must therefore not be moved from one page to the other.
    ButtonBase* claim = Pill(t, "Button Claim", "Claim", at, buttonSize, palette::kMint, [self, daily] {
        if (!self) return;
        if (daily) {
            self->MissionRewardGet();
        } else {
            self->CampaignMissionRewardGet();
        }
    });
    ButtonBase* done = Pill(t, "Button Claimed", "Done", at, buttonSize, kCard, {});
    done->interactable = false;
    Icon(done->transform(), "Check", "icon_check", {-70, 0}, {50, 50});
    // The position in this list stands for the state: in progress, claimable, claimed. The three
    // pills lie on top of each other, so ButtonSet has to run after this assignment to leave the
    // row in one state.
    list->Buttons = {dv::Ref<dv::GameObject>(&going->gameObject()),
                     dv::Ref<dv::GameObject>(&claim->gameObject()),
                     dv::Ref<dv::GameObject>(&done->gameObject())};
    list->ButtonSet(MissionList::kInProgress);
    return list;
}

}  // namespace

// Two pages share one panel, with a tab for each. The rows are made once here from the mission
// catalogue; the panel keeps them in two lists, in the catalogue's order.
MissionPanel* PlaceMissionPanel(dv::RectTransform& canvas) {
    dv::RectTransform* root = nullptr;
    auto* panel = PanelRoot<MissionPanel>(canvas, "MissionPanel", "Missions", &root);
    dv::Ref<MissionPanel> self(panel);
    Pill(
        *root, "Tab Daily", "Daily", {-230, -420}, {420, 120}, palette::kTeal,
        [self] {
            if (self) self->DailyMissionOpen();
        },
        kTop);
    Pill(
        *root, "Tab Campaign", "Campaign", {230, -420}, {420, 120}, palette::kTeal,
        [self] {
            if (self) self->CampaignMissionOpen();
        },
        kTop);
    // The top 500 are kept free for the heading and the tabs: a tab is centred 420 down and 120
    // high, so it ends at 480.
    dv::RectTransform* daily = UiKit::AddStretch(*root, "dailyMissionPanel", {0, 0}, {0, 500});
    dv::RectTransform* campaign = UiKit::AddStretch(*root, "campaignMissionPanel", {0, 0}, {0, 500});
    panel->dailyMissionPanel = dv::Ref<dv::GameObject>(&daily->gameObject());
    panel->campaignMissionPanel = dv::Ref<dv::GameObject>(&campaign->gameObject());
    // Without a catalogue the panel still opens, with both pages empty.
    if (const MissionCatalogue* missions = MissionCatalogue::Asset()) {
        // Rows are 185 high, so a step of 200 leaves 15 between them. Their centres lie at -100,
        // -300, -500 and so on; the pages do not scroll, so the number of missions must fit the
        // height.
        constexpr float kRowStep = 200;
        float y = -100;
        for (const MissionData& mission : missions->dailyMissions) {
            panel->dailyMissions.emplace_back(MissionRow(*daily, mission, y, true));
            y -= kRowStep;
        }
        y = -100;
        for (const MissionData& mission : missions->campaignMissions) {
            panel->campaignMissions.emplace_back(MissionRow(*campaign, mission, y, false));
            y -= kRowStep;
        }
    }
    // The panel starts on the daily page; the tabs' open methods do the switching.
    campaign->gameObject().SetActive(false);
    return panel;
}

// --- the daily gift ----------------------------------------------------------------------------------

DailyRewardSystem* PlaceDailyRewardSystem(dv::Scene& scene) {
    // The calendar has its own canvas and sorting order, so it is not tied to the home's panel
    // layer. Closing is a call to the component on the canvas, while the shade beneath it is the
    // part that shows and hides.
    dv::RectTransform* canvas = SceneKit::AddCanvas(scene, "Canvas DailyReward", kCalendarSortingOrder);
    auto* calendar = canvas->gameObject().AddComponent<DailyRewardSystem>();
    dv::Ref<DailyRewardSystem> self(calendar);
    dv::Image* shade = Shade(*canvas, "panel");
    calendar->panel = dv::Ref<dv::GameObject>(&shade->gameObject());
    dv::Image* card = Panel(shade->transform(), "Card", kCentre, {0, 0}, {1000, 1360});
    dv::Transform& t = card->transform();
    dv::Text* heading = Label(t, "Heading", "Daily Gift", 90, {0, 570}, {800, 120}, palette::kGold);
    UiKit::Outline(*heading);
    Label(t, "Subtitle", "Come back every day for a new gift", 40, {0, 480}, {880, 60}, palette::kText);
    ButtonBase* close = Pill(t, "Button Close", "", {420, 590}, {110, 110}, kGrey, [self] {
        if (self) self->Close();
    });
    Icon(close->transform(), "Icon", "icon_close", {0, 0}, {64, 64});

    const Vec2 itemSize{220, 290};
    for (int d = 1; d <= DailyRewardSystem::kDays; ++d) {
        const DailyRewardSystem::Gift gift = DailyRewardSystem::GiftOf(d);
        // Days 1 to 4 fill the upper row and 5 to 7 the lower, each centred: day 1 is at (1 - 2.5)
        // x 235 = -352.5 and day 4 at 352.5, while days 5, 6 and 7 are at -235, 0 and 235. The
        // split is made for seven days, so another kDays needs a new layout.
        const bool firstRow = d <= 4;
        const float x =
            firstRow ? (static_cast<float>(d) - 2.5f) * 235 : (static_cast<float>(d - 4) - 2) * 235;
        const float y = firstRow ? 270.0f : -50.0f;
        dv::Image* item = Panel(t, "Day " + std::to_string(d), kCentre, {x, y}, itemSize,
                                d == 7 ? palette::kGold : kCard, false);
        dv::Transform& it = item->transform();
        // Children in order: the four parts of the day, then its stamp, next-day mark and claimed mark.
        Label(it, "Day", "Day " + std::to_string(d), 40, {0, 112}, {200, 56}, Color::White());
        // The egg is tested first because it takes precedence over whatever item the gift names;
        // coins are the fallback for the remaining item types. The amount text below makes the
        // same distinction.
        const char* icon = gift.epicEgg                     ? "icon_egg_Epic"
                           : gift.item == ItemGetType::Gem  ? "icon_gem"
                           : gift.item == ItemGetType::Book ? "icon_book"
                                                            : "icon_coin";
        Icon(it, "Icon", icon, {0, 10}, {120, 120});
        Label(it, "Amount", gift.epicEgg ? "Epic Egg" : Utility::ChangeThousandsSeparator(gift.amount), 40,
              {0, -95}, {200, 56}, Color::White());
        // An empty rect that holds the fourth place. With it the children are Day 0, Icon 1,
        // Amount 2, Spare 3, Stamp 4, Next 5 and Claimed 6; removing it would shift the three
        // marks down by one index.
        Rect(it, "Spare", kCentre, {0, 0}, {0, 0});
        dv::Image* stamp = Icon(it, "Stamp", "icon_check", {40, -20}, {150, 150});
        stamp->setColor(palette::kMint);
        stamp->gameObject().SetActive(false);
        dv::Image* next = Panel(it, "Next", kCentre, {0, -150}, {200, 54}, palette::kTeal, false);
        Label(next->transform(), "Text", "Tomorrow", 32, {0, 0}, {190, 48});
        next->gameObject().SetActive(false);
        // Last of the children, so it dims everything else in the tile when it is shown.
        dv::Image* claimed =
            Panel(it, "Claimed", kCentre, {0, 0}, itemSize, palette::kDeep.withAlpha(0.75f), false);
        Icon(claimed->transform(), "Check", "icon_check", {0, 0}, {120, 120});
        claimed->gameObject().SetActive(false);
        // Days count from 1 and the array from 0, so day 7 is stored at index 6.
        calendar->DayLists[static_cast<std::size_t>(d - 1)] = dv::Ref<dv::GameObject>(&item->gameObject());
    }

    // Today's gift, on offer until taken.
    dv::Image* window = Panel(t, "RewardWindow", kCentre, {0, -420}, {880, 400}, kCard, false);
    dv::Transform& w = window->transform();
    Label(w, "Caption", "Today's gift", 48, {0, 140}, {700, 70}, palette::kText);
    // The order is coin, gem, book, and the icons lie on the same spot. Code that picks one by
    // index must hide the other two.
    calendar->rewardIcons = {
        dv::Ref<dv::GameObject>(&Icon(w, "Coin", "icon_coin", {-120, 40}, {110, 110})->gameObject()),
        dv::Ref<dv::GameObject>(&Icon(w, "Gem", "icon_gem", {-120, 40}, {110, 110})->gameObject()),
        dv::Ref<dv::GameObject>(&Icon(w, "Book", "icon_book", {-120, 40}, {110, 110})->gameObject())};
    calendar->rewardAmountText = dv::Ref<dv::Text>(
        Label(w, "Amount", "0", 80, {60, 40}, {260, 110}, Color::White(), dv::TextAnchor::MiddleLeft));
    UiKit::Outline(*calendar->rewardAmountText);
    Pill(w, "Button Take", "Take", {-200, -110}, {360, 130}, palette::kMint, [self] {
        if (self) self->RewardGet();
    });
    // The second way to take the gift, through a video for double the amount; it is kept as a
    // field so that it can be hidden separately from Take.
    ButtonBase* ad = Pill(w, "AdButton", "", {200, -110}, {360, 130}, palette::kGold, [self] {
        if (self) self->RewardAdGet();
    });
    Icon(ad->transform(), "Ad", "icon_ad", {-90, 0}, {80, 66});
    Label(ad->transform(), "Text", "x2", 60, {40, 0}, {140, 100});
    calendar->AdButton = dv::Ref<dv::GameObject>(&ad->gameObject());
    // The window is hidden on its own besides the shade, so the calendar can also be shown with no
    // gift on offer.
    window->gameObject().SetActive(false);
    calendar->rewardWindow = dv::Ref<dv::GameObject>(&window->gameObject());
    shade->gameObject().SetActive(false);
    return calendar;
}

// --- the home screen's side ----------------------------------------------------------------------------

void AddOpenButton(dv::Transform& widgets, const std::string& name, const std::string& label,
                   const std::string& icon, Vec2 position, PanelBase* panel) {
    // Accepts a null panel: the button is still made, and pressing it does nothing.
    dv::Ref<PanelBase> target(panel);
    ButtonBase* button = Pill(
        widgets, name, "", position, {300, 200}, palette::kTeal,
        [target] {
            if (!target) return;
            // The panel is filled before it is opened, so that it does not appear with old
            // contents.
            target->SetData();
            target->Open();
        },
        kBottom);
    Icon(button->transform(), "Icon", icon, {0, 30}, {100, 100});
    dv::Text* text = Label(button->transform(), "Text", label, 44, {0, -60}, {260, 60});
    UiKit::Outline(*text);
}

// The layout's home and panels pointers are used without a test and must be set. The buttons
// collected in the returned Controls belong to the scene and are valid only as long as it is.
Controls PlaceAll(dv::Scene& scene, HomeLayout& layout) {
    Controls controls;
    CtrHome& home = *layout.home;
    dv::RectTransform& panels = *layout.panels;
    PanelBallSkin* eggShop = PlacePanelBallSkin(panels, &controls);
    // The home controller gets the egg shop as a field because the Eggs tile opens it through
    // Click_Ball; the other two tiles address their panels directly.
    home.panelBallSkin = dv::Ref<PanelBase>(eggShop);
    PanelCharacters* roster = PlacePanelCharacters(panels, &controls);
    MissionPanel* missions = PlaceMissionPanel(panels);
    PlaceCharacterGetSystem(scene);

    // The home's tiles, in a column down the right edge: the dock along the bottom is full.
    dv::Ref<CtrHome> owner(&home);
    dv::Ref<PanelBase> rosterPanel(roster);
    dv::Ref<PanelBase> missionPanel(missions);
    // Makes a click handler from a panel. The reference is passed and captured by value, so the
    // handler does not depend on this function's locals, which are gone when the tile is pressed.
    auto open = [](dv::Ref<PanelBase> panel) {
        return [panel] {
            if (!panel) return;
            panel->SetData();
            panel->Open();
        };
    };
    struct Tile {
        const char* name;
        const char* caption;
        const char* icon;
        std::function<void()> onClick;
        // Where the finished button is stored. It is written without a test, so a tile with no
        // field in Controls points to a local variable, as the missions tile does.
        ButtonBase** made;
    };
    ButtonBase* missionsTile = nullptr;
    const Tile tiles[] = {
        {"Button Eggs", "Eggs", "icon_egg_Rare",
         [owner] {
             if (owner) owner->Click_Ball();
         },
         &controls.eggsTile},
        {"Button Dragons", "Dragons", "icon_ball", open(rosterPanel), &controls.dragonsTile},
        {"Button Missions", "Missions", "icon_mission", open(missionPanel), &missionsTile},
    };
    float y = kSideTilesTop;
    for (const Tile& tile : tiles) {
        // AddDockButton places its tile in the dock of the layout it is given. The copy has its
        // dock replaced by a small rect at the side, one for each tile, and the caller's layout
        // keeps the real dock.
        HomeLayout column = layout;
        // Anchored to the middle of the right edge, so the column follows that edge at other
        // screen widths.
        column.dock = Rect(*layout.widgets, std::string("Side ") + tile.caption, {1, 0.5f},
                           {-kSideTilesInset, y}, kSideTileSize);
        *tile.made = AddDockButton(column, tile.name, tile.caption, tile.icon, tile.onClick);
        // The centres come out at 250, 40 and -170.
        y -= kSideTileSize.y + kSideTileGap;
    }

    // The tour leads in its homes; the calendar would open over it.
    if (layout.options.tutorial) return controls;
    dv::Ref<DailyRewardSystem> calendar(PlaceDailyRewardSystem(scene));
    // The home receives a plain function, so it does not need to know the calendar's type.
    home.dailyReward = [calendar] {
        if (calendar) calendar->Open();
    };
    return controls;
}

}  // namespace HomeCollection
