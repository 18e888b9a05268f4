/*
 * Builds the result screen and hands its controller the parts that change at run time.
 * PlaceResultScreen creates the CtrResult first, because each section then placed on the canvas
 * writes its labels, objects or slider into that controller's fields. Control runs the other way
 * through the buttons, whose handlers hold a reference to the controller and call its methods.
 * Optional parts such as the popups, the bonus button and the gem and book rows are created
 * inactive. The controller is registered after the sections have filled it.
 */
#include "game/scenes/ResultLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/RewardGetSystemLayout.hpp"
#include "game/results/CtrResult.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/services/AdmobManager.hpp"

#include <functional>
#include <string>

using namespace SceneKit;

namespace {

constexpr dv::Color kWhite = dv::Color::Hex(0xffffff);
// At 72% opacity the screen behind a popup stays faintly visible.
constexpr dv::Color kDim = dv::Color(0.06f, 0.05f, 0.1f, 0.72f);
// The pill sprite's ends are 44 pixels round; drawn at half a button's height they close the pill.
constexpr float kPillEndPixels = 44;

// The position is that of the element's centre, measured from the anchor point with y growing
// upwards, since SceneKit fixes the pivot at the centre.
dv::RectTransform* Rect(dv::Transform& parent, const char* name, dv::Vec2 anchor, dv::Vec2 position,
                        dv::Vec2 size) {
    return SceneKit::AddRect(parent, name, anchor, position, size);
}

// The box is centred on a position measured from the parent's centre, so a label moves with its
// panel, badge or button.
dv::Text* Label(dv::Transform& parent, const char* name, std::string text, float size, dv::Vec2 position,
                dv::Vec2 box, dv::Color colour = kWhite, bool outline = false) {
    dv::Text* label =
        UiKit::AddText(*Rect(parent, name, kCentre, position, box), std::move(text), size, colour);
    if (outline) UiKit::Outline(*label);
    return label;
}

// The aspect ratio is kept, so `size` is the most the sprite may fill rather than its exact shape.
// The object is returned for callers that switch the picture on and off.
dv::GameObject* Picture(dv::Transform& parent, const char* name, const char* sprite, dv::Vec2 position,
                        dv::Vec2 size) {
    dv::RectTransform* rect = Rect(parent, name, kCentre, position, size);
    UiKit::AddImage(*rect, dv::SpriteAtlas::Get(sprite), kWhite)->preserveAspect = true;
    return &rect->gameObject();
}

// Builds a button whose font, icon and rounded ends all scale with its height. A null `icon` gives
// a centred label with no picture.
ButtonBase* Pill(dv::Transform& parent, const char* name, std::string label, dv::Vec2 anchor,
                 dv::Vec2 position, dv::Vec2 size, const char* sprite, const char* icon,
                 std::function<void()> onClick) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    dv::Image* face = UiKit::AddImage(*rect, dv::SpriteAtlas::Get(sprite), kWhite, true);
    // At a height of 150 the multiplier is 44 / 75, about 0.59, which draws the 44-pixel ends 75
    // units round. A fixed multiplier would fit one height alone.
    face->pixelsPerUnitMultiplier = kPillEndPixels / (size.y / 2);
    // With an icon the label moves right and narrows by twice the shift, which keeps its right
    // edge in place. A 620-wide pill gets a 430-wide label spanning -170 to 260, while a 150-high
    // pill's icon ends near -184, clear of the text.
    const float shift = icon ? 45.0f : 0.0f;
    Label(*rect, "Label", std::move(label), size.y * 0.38f, {shift, 4},
          {size.x - 100 - 2 * shift, size.y - 30}, kWhite, true);
    if (icon) Picture(*rect, "Icon", icon, {-size.x / 2 + 85, 4}, {size.y * 0.55f, size.y * 0.55f});
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A full-screen popup: the dim that catches every touch, and its card.
dv::RectTransform* Popup(dv::Transform& canvas, const char* name, dv::Vec2 cardSize, dv::GameObject** root) {
    // The root spans the whole canvas and carries both dim and card, so switching this one object
    // shows or hides the popup.
    dv::RectTransform* popup = UiKit::AddStretch(canvas, name);
    // The dim gets no click handler here, so a tap beside the card does not close the popup.
    UiKit::AddImage(*UiKit::AddStretch(*popup, "Dim"), nullptr, kDim, true);
    dv::Image* card = AddPanel(*popup, "Card", kCentre, {0, 0}, cardSize);
    card->raycastTarget = true;
    // The popup starts hidden. Callers still add their contents to the returned card while it is
    // inactive.
    popup->gameObject().SetActive(false);
    *root = &popup->gameObject();
    // The cast holds because AddPanel puts its image on an element made by AddRect.
    return static_cast<dv::RectTransform*>(&card->transform());
}

// Reuses the shared title card with an empty subtitle and puts the stage row where that line would
// stand.
void PlaceStageCard(dv::Transform& canvas, CtrResult& result) {
    const TitleCard card = AddTitleCard(canvas, "RESULT", "");
    card.panel->transform().setLocalScale({1, 1, 1});
    auto& panel = static_cast<dv::RectTransform&>(card.panel->transform());
    // The card shrinks from 360 to 300 high about its centre, so its top and bottom edges each
    // move in by 30.
    panel.setSizeDelta({940, 300});
    card.heading->transform().setLocalPosition({0, 55, 0});
    Label(panel, "StageCaption", "STAGE", 48, {-230, -75}, {240, 80}, kTextOnDark);
    result.textStage = Label(panel, "textStage", "1", 84, {-50, -72}, {200, 110}, kGold, true);
    result.BossStageIcon = Picture(panel, "BossStageIcon", "boss_0", {360, 60}, {170, 170});
    // The boss icon starts inactive, whereas BonusText below stays active and merely has no text
    // yet.
    result.BossStageIcon->SetActive(false);
    result.BonusText = Label(panel, "BonusText", "", 50, {250, -75}, {380, 80}, kDanger, true);
}

void PlaceScorePanel(dv::Transform& canvas, CtrResult& result) {
    dv::Image* panel = AddPanel(canvas, "ScorePanel", kCentre, {0, 190}, {940, 460});
    dv::Transform& p = panel->transform();
    Label(p, "ScoreCaption", "SCORE", 50, {0, 170}, {600, 80}, kTextOnDark);
    result.textScore = Label(p, "textScore", "0", 150, {0, 60}, {880, 170}, kWhite, true);
    // Centred at 200 in a panel that reaches up to 230, the ribbon spans 115 to 285. It lies
    // across the SCORE caption and rises 55 units over the panel's edge.
    dv::RectTransform* ribbon = Rect(p, "objRibon", kCentre, {0, 200}, {620, 170});
    UiKit::AddImage(*ribbon, dv::SpriteAtlas::Get("banner"), kWhite);
    Label(*ribbon, "Text", "NEW RECORD!", 62, {0, 8}, {540, 110}, kWhite, true);
    result.objRibon = &ribbon->gameObject();
    Picture(p, "Trophy", "icon_trophy", {-240, -85}, {90, 90});
    Label(p, "BestCaption", "BEST", 44, {-70, -85}, {160, 70}, kTextOnDark);
    result.textBestScore = Label(p, "textBestScore", "0", 72, {130, -85}, {360, 100}, kGold, true);
    result.textTurn = Label(p, "textTurn", "Turn 0", 48, {0, -175}, {600, 70}, kTextOnDark);
}

// Places the level badge and a slider used purely as a progress bar, with the level-up text above
// it.
void PlaceLevelBar(dv::Transform& canvas, CtrResult& result) {
    dv::Image* panel = AddPanel(canvas, "LevelPanel", kCentre, {0, -150}, {940, 200});
    dv::Transform& p = panel->transform();
    dv::RectTransform* badge = Rect(p, "LevelBadge", kCentre, {-360, 0}, {150, 150});
    UiKit::AddImage(*badge, dv::SpriteAtlas::Get("btn_round"), kWhite);
    Label(*badge, "Caption", "LV", 30, {0, 42}, {120, 44}, kWhite, true);
    result.textLv = Label(*badge, "textLv", "1", 60, {0, -18}, {140, 76}, kWhite, true);

    dv::RectTransform* bar = Rect(p, "slideExpBar", kCentre, {90, -25}, {640, 56});
    auto* slider = bar->gameObject().AddComponent<dv::Slider>();
    UiKit::AddImage(*UiKit::AddStretch(*bar, "Background"), dv::SpriteAtlas::Get("bar_bg"), kWhite);
    // The fill lives in its own inset area, so the background still shows as a rim around a full
    // bar.
    dv::RectTransform* fillArea = UiKit::AddStretch(*bar, "Fill Area", {6, 6}, {6, 6});
    dv::RectTransform* fill = UiKit::AddStretch(*fillArea, "Fill");
    UiKit::AddImage(*fill, dv::SpriteAtlas::Get("bar_fill"), kWhite);
    slider->fillRect = fill;
    // It shows the experience; the finger must not set it.
    slider->interactable = false;
    // Without a transition, being non-interactable does not change how the bar looks.
    slider->transition = dv::Selectable::Transition::None;
    // Sets the starting value without raising the slider's change event.
    slider->SetValueWithoutNotify(0);
    result.slideExpBar = slider;
    Picture(p, "ExpIcon", "icon_exp", {-200, 40}, {70, 70});
    Label(p, "ExpCaption", "EXP", 40, {-120, 40}, {120, 60}, kTextOnDark);
    result.levelupText = Label(p, "levelupText", "LEVEL UP!", 56, {170, 42}, {420, 80}, kGold, true);
    result.levelupText->gameObject().SetActive(false);
}

// Returns the row's object and writes its number into `label`, so the controller can hide icon and
// number together yet change the number alone.
dv::GameObject* RewardRow(dv::Transform& parent, const char* name, const char* icon, float x,
                          dv::Color colour, dv::Ref<dv::Text>& label) {
    dv::RectTransform* row = Rect(parent, name, kCentre, {x, -335}, {290, 120});
    Picture(*row, "Icon", icon, {-85, 0}, {96, 96});
    label = Label(*row, "Text", "0", 60, {55, 0}, {190, 100}, colour, true);
    return &row->gameObject();
}

// The rows are 290 wide and 310 apart, which leaves 20 units between neighbours. Coins start
// visible; gems and books start hidden.
void PlaceRewards(dv::Transform& canvas, CtrResult& result) {
    result.coinObject = RewardRow(canvas, "coinObject", "icon_coin", -310, kGold, result.textCoin);
    result.gemObject = RewardRow(canvas, "gemObject", "icon_gem", 0, palette::kGem, result.textGem);
    result.bookObject = RewardRow(canvas, "bookObject", "icon_book", 310, palette::kBook, result.textBook);
    result.gemObject->SetActive(false);
    result.bookObject->SetActive(false);
}

void PlaceButtons(dv::Transform& canvas, CtrResult& result, bool isTutorial) {
    // The handlers keep a reference and test it before each call, so a click does nothing once the
    // controller is gone.
    dv::Ref<CtrResult> self(&result);
    ButtonBase* bonus = Pill(canvas, "AdditionalRewardButton", "Bonus", kCentre, {0, -515}, {620, 150},
                             "btn_pill_gold", "icon_ad", [self] {
                                 if (self) self->AddRewardButton();
                             });
    result.AdditionalRewardButton = &bonus->gameObject();
    // The bonus starts hidden, and its place above the bottom buttons stays empty until it is
    // activated.
    bonus->gameObject().SetActive(false);

    const dv::Vec2 size{440, 170};
    // The tutorial gets a single centred Home with its own handler. The early return leaves
    // buttonPlay unassigned here, so code that uses that field must allow for a result screen
    // without it.
    if (isTutorial) {
        result.buttonHome =
            &Pill(canvas, "Button Home", "Home", kBottom, {0, 200}, size, "btn_pill_mint", "icon_home",
                  [self] {
                      if (self) self->Click_TutoHome();
                  })
                 ->gameObject();
        return;
    }
    // Two 440-wide buttons at -250 and 250 leave a gap of 60. They hang from the bottom edge,
    // unlike the centred panels, so their distance to that edge stays the same on taller screens.
    result.buttonHome =
        &Pill(canvas, "Button Home", "Home", kBottom, {-250, 200}, size, "btn_pill_teal", "icon_home",
              [self] {
                  if (self) self->Click_Home();
              })
             ->gameObject();
    result.buttonPlay =
        &Pill(canvas, "Button Next", "Next", kBottom, {250, 200}, size, "btn_pill_mint", "icon_play", [self] {
             if (self) self->Click_Play();
         })->gameObject();
}

void PlaceRatingPanel(dv::Transform& canvas, CtrResult& result) {
    dv::GameObject* root = nullptr;
    dv::RectTransform* card = Popup(canvas, "giveRatingPanel", {880, 720}, &root);
    // The controller gets the root, not the card, so that activating it brings up the dim as well.
    result.giveRatingPanel = root;
    Label(*card, "Heading", "Enjoying the game?", 66, {0, 260}, {800, 100}, kWhite, true);
    Label(*card, "Text", "Five stars on the store help us a lot!", 42, {0, 170}, {800, 70}, kTextOnDark);
    for (int i = 0; i < 5; ++i) {
        // Centres run from -260 to 260 in steps of 130, with the third star at 0. The stars are
        // plain pictures without handlers; the choice is made with the pills below.
        Picture(*card, "Star", "star", {static_cast<float>(i - 2) * 130, 55}, {110, 110});
    }
    dv::Ref<CtrResult> self(&result);
    Pill(*card, "ButtonRate", "Rate", kCentre, {0, -105}, {560, 150}, "btn_pill_mint", "star", [self] {
        if (self) self->GiveStartReview();
    });
    Pill(*card, "ButtonLater", "Later", kCentre, {0, -265}, {560, 130}, "btn_pill_grey", nullptr, [self] {
        if (self) self->CloseRatingPanel();
    });
}

void PlaceRechargePopup(dv::Transform& canvas, CtrResult& result) {
    dv::GameObject* root = nullptr;
    dv::RectTransform* card = Popup(canvas, "PlayCountRechargePopUp", {880, 860}, &root);
    result.PlayCountRechargePopUp = root;
    Label(*card, "Heading", "Out of plays", 70, {0, 330}, {800, 100}, kWhite, true);
    Picture(*card, "Heart", "icon_play", {0, 190}, {150, 150});
    Label(*card, "Caption", "Next play in", 44, {0, 80}, {600, 70}, kTextOnDark);
    // The controller keeps this text so that it can write the remaining time into it.
    result.RechargeTimeText = Label(*card, "RechargeTimeText", "00:00", 84, {0, 5}, {500, 110}, kGold, true);
    dv::Ref<CtrResult> self(&result);
    Pill(*card, "ButtonRefillByBook", "Use 1", kCentre, {0, -135}, {560, 150}, "btn_pill_mint", "icon_book",
         [self] {
             if (self) self->BuyPlayCountByGem();
         });
    // This pill is stored so the controller can switch it separately; the book pill above has no
    // such field.
    result.AdPlayGetButton =
        &Pill(*card, "AdPlayGetButton", "Refill", kCentre, {0, -305}, {560, 150}, "btn_pill_gold", "icon_ad",
              [self] {
                  if (self) self->BuyPlayCountByAd();
              })
             ->gameObject();
    // Built by hand because Pill always adds a text label. At 130 units square it ends 5 units
    // inside the card's top right corner.
    dv::RectTransform* close = Rect(*card, "ButtonClose", kCentre, {370, 360}, {130, 130});
    UiKit::AddImage(*close, dv::SpriteAtlas::Get("btn_round"), kWhite, true);
    Picture(*close, "Icon", "icon_close", {0, 0}, {70, 70});
    close->gameObject().AddComponent<ButtonBase>()->onClick.AddListener([self] {
        if (self) self->CloseRechargePopUp();
    });
}

}  // namespace

CtrResult* PlaceResultScreen(dv::Scene& scene, bool isTutorial) {
    AddMainCamera(scene);
    AdmobManager::Create(scene);
    // The controller must exist before the sections below, which all write into it.
    auto* result = scene.CreateGameObject("CtrResult")->AddComponent<CtrResult>();
    result->isTutorial = isTutorial;

    dv::RectTransform* canvas = AddCanvas(scene);
    PlaceStageCard(*canvas, *result);
    PlaceScorePanel(*canvas, *result);
    PlaceLevelBar(*canvas, *result);
    PlaceRewards(*canvas, *result);
    PlaceButtons(*canvas, *result, isTutorial);
    PlaceRatingPanel(*canvas, *result);
    PlaceRechargePopup(*canvas, *result);
    // The reward window is placed on the scene itself, not on this canvas.
    PlaceRewardGetSystem(scene);
    // Registering last means that code finding the controller through the registry meets it with
    // its parts already wired.
    SceneRegistry::Register(*result);
    return result;
}
