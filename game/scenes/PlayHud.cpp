/*
 * Builds the play scene's HUD and stores the parts that change during play in the fields of CtrUI.
 * BuildPlayHud creates the CtrUI first, because the top bar and the return-ball button bind their
 * presses to it and write their labels and objects into it. The banners hang under the same HUD
 * root and are held by a ComboEffectText, but its confetti sits under the camera and the ball
 * count is a plain world object. The small helpers build on one another: place a centred rect,
 * then put an image or a text on it.
 */
#include "game/scenes/PlayHud.hpp"

#include "engine/anim/BannerAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/TiltCamera.hpp"
#include "game/play/ui/ComboBadgeArt.hpp"
#include "game/play/ui/ComboEffectText.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using dv::Color;
using dv::Vec2;

using UiKit::Art;
using UiKit::kGold;
using UiKit::kMint;
using UiKit::kPanel;
using UiKit::kRim;
using UiKit::kTextOnDark;
using UiKit::Look;
constexpr Color kPink = palette::kBook;

// Anchors are fractions of the parent with (0, 0) at the bottom left, so offsets from a top anchor
// go down with a negative y and offsets from a right anchor go inwards with a negative x.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomRight{1, 0};

// The top bar: its centre line below the top edge, and the height of its panels.
constexpr float kTopBarY = -100;
// Centred 100 below the edge, a panel covers 36 to 164, which stays inside the 180 units the HUD
// keeps for its top.
constexpr float kTopPanelHeight = 128;
// The return-ball button mirrors the rocket button in the other bottom corner (the rocket's layout
// puts its centre 130 units in and 190 up): centre above the bottom edge, inset from the side, size.
constexpr float kBottomButtonY = 190;
constexpr float kBottomButtonInset = 130;
// The fast-forward button is placed by its own numbers against these. This button reaches 130 + 85
// = 215 units in from the right, and the other starts at 330 - 70 = 260, leaving a gap of 45.
// Moving or growing one means checking the other.
constexpr float kBottomButtonSize = 170;
constexpr float kPauseButtonInset = 90;

// Above the blocks (10 and up) and the balls (20 and up), so the count stays readable over both;
// the confetti goes over the count in turn.
constexpr int kBallCountSortingOrder = 40;
constexpr int kFxShotSortingOrder = 70;

// Centred on `position` from the `anchor` point of its parent.
dv::RectTransform* MakeRect(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
    return UiKit::AddRect(parent, name, anchor, kCentre, position, size);
}

// Touches pass through unless asked for, so decoration doesn't take presses meant for the button
// or field beneath it.
dv::Image* AddImage(dv::RectTransform& rect, Look look, bool catchesTouches = false) {
    dv::Image* image = UiKit::AddImage(rect, look.sprite, look.tint, catchesTouches);
    if (look.sprite && look.sprite->sliced()) {
        // Round ends stay round at any height.
        if (rect.size().y > 0 && rect.size().y < look.sprite->rect.h) {
            // A sliced sprite 256 high on a 128-high plate gets 256 / 128 = 2, which halves its
            // corners. The test above keeps a zero height out of the division and leaves taller
            // rects at the default.
            image->pixelsPerUnitMultiplier = static_cast<float>(look.sprite->rect.h) / rect.size().y;
        }
    } else {
        image->preserveAspect = look.sprite != nullptr;
    }
    return image;
}

// Lets a long line run past its box instead of wrapping; FitNumber reverses that for numbers, so
// it has to run after this.
dv::Text* AddText(dv::RectTransform& rect, std::string text, float size, Color color, bool outline = true) {
    dv::Text* label = UiKit::AddText(rect, std::move(text), size, color);
    label->horizontalOverflow = dv::HorizontalWrapMode::Overflow;
    if (outline) UiKit::Outline(*label);
    return label;
}

dv::Text* AddLabel(dv::Transform& parent, std::string_view name, std::string text, float size, Vec2 position,
                   Vec2 box, Color color, bool outline = true) {
    return AddText(*MakeRect(parent, name, kCentre, position, box), std::move(text), size, color, outline);
}

// A number that must never spill out of its panel: it shrinks to fit instead.
void FitNumber(dv::Text& label, float size) {
    // Best fit needs a width to fit into, hence Wrap in place of Overflow. The text shrinks no
    // further than half size: 60 goes down to 30.
    label.bestFit = true;
    label.bestFitMaxSize = size;
    label.bestFitMinSize = size * 0.5f;
    label.horizontalOverflow = dv::HorizontalWrapMode::Wrap;
}

// A dark rounded panel with its rim, the look of every HUD plate.
dv::Image* AddPlate(dv::RectTransform& rect) {
    return AddImage(rect, Art("panel_dark", "panel", kPanel));
}

// A round button: a disc, an icon, a 0.95 press scale.
ButtonBase* AddRoundButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position,
                           float size, Look face, Look icon, float iconSize, std::function<void()> onClick) {
    dv::RectTransform* rect = MakeRect(parent, name, anchor, position, {size, size});
    // Only the disc catches touches. The icon lies over it and would otherwise be the thing
    // pressed.
    AddImage(*rect, face, true);
    dv::RectTransform* iconRect = MakeRect(*rect, "Icon", kCentre, {0, 4}, {iconSize, iconSize});
    AddImage(*iconRect, icon);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A caption over a number on a plate: the turn and the score.
dv::Text* AddCounter(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, float width,
                     std::string caption, std::string value) {
    dv::RectTransform* plate = MakeRect(parent, name, anchor, position, {width, kTopPanelHeight});
    AddPlate(*plate);
    AddLabel(*plate, "Caption", std::move(caption), 28, {0, 34}, {width - 40, 36}, kTextOnDark, false);
    // Returns the number, not the plate, because the caller keeps it to change its text. On the
    // 420-wide score plate the number's box is 384 wide, which leaves 18 on each side.
    dv::Text* number =
        AddLabel(*plate, "Value", std::move(value), 60, {0, -14}, {width - 36, 72}, Color::White());
    FitNumber(*number, 60);
    return number;
}

// Turns a method into a press listener. The Ref is tested at each press, so a press that comes
// after the target is gone does nothing instead of calling into a dead object.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    dv::Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

// On the 1080-wide canvas the pause button covers 30 to 150, the score 330 to 750 and the turn 820
// to 1040, so there is room between them.
void BuildTopBar(dv::Transform& root, CtrUI& ui) {
    AddRoundButton(root, "Button Pause", kTopLeft, {kPauseButtonInset, kTopBarY}, 120,
                   {dv::SpriteAtlas::Get("circle"), kRim}, Art("icon_pause", "pill", kTextOnDark), 62,
                   Call(&ui, &CtrUI::Click_Pause));
    ui.textScore = AddCounter(root, "Score", kTop, {0, kTopBarY}, 420, "SCORE", "0");
    ui.textTurn = AddCounter(root, "Turn", kTopRight, {-150, kTopBarY}, 220, "TURN", "1");
}

void BuildReturnBallButton(dv::Transform& root, CtrUI& ui) {
    ButtonBase* button =
        AddRoundButton(root, "Button ReturnBall", kBottomRight, {-kBottomButtonInset, kBottomButtonY},
                       kBottomButtonSize, Art("btn_round", "circle", kMint),
                       Art("icon_ball", "circle", Color::White()), 84, Call(&ui, &CtrUI::Click_ReturnBall));
    // Says what the ball icon does: every ball comes home now.
    dv::Text* caption =
        AddLabel(button->transform(), "Caption", "RECALL", 32, {0, -106}, {220, 44}, Color::White());
    caption->outlineWidth = 3;
    // Must be set before BuildPlayHud returns: the play scene's builder dereferences it straight
    // away to hang the highlight on the button.
    ui.btnReturnBall = &button->gameObject();
}

// A banner: its body, and the label whose text the skins may change.
dv::BannerAnimation* AddBanner(dv::Transform& parent, std::string_view name, Vec2 position, Vec2 size,
                               Look body, std::string label, float labelSize) {
    dv::RectTransform* rect = MakeRect(parent, name, kCentre, position, size);
    dv::Image* image = AddImage(*rect, body);
    auto* banner = rect->gameObject().AddComponent<dv::BannerAnimation>();
    banner->AddSlot(*image, dv::BannerSlotRole::Body);
    // The label's box leaves 100 free at each end for the body's shape: the 820 by 220 banner
    // gives it 620 by 180.
    dv::Text* text = AddLabel(*rect, "Label", std::move(label), labelSize, {0, 8},
                              {size.x - 200, size.y - 40}, Color::White());
    text->outlineWidth = 6;
    banner->AddSlot(*text, dv::BannerSlotRole::Label);
    return banner;
}

dv::ParticleSystem* AddConfetti(dv::Camera& camera) {
    dv::GameObject* object = dv::GameObject::Create("FxShot", &camera.transform());
    // As a child of the camera the burst keeps its place on the screen, 2.2 units above the view's
    // centre, even when the camera moves.
    object->transform().setLocalPosition({0, 2.2f, 0});
    auto* fx = object->AddComponent<dv::ParticleSystem>();
    // Nothing plays until the effect is started, and each start gives a single burst.
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.2f;
    fx->bursts = {{0, 48}};
    fx->shape = dv::ParticleShape::Circle;
    fx->radius = 1.2f;
    fx->startSpeed = {2.5f, 6};
    fx->startLifetime = {0.7f, 1.2f};
    fx->startSize = {0.12f, 0.24f};
    fx->gravityModifier = 0.35f;
    dv::Gradient colours;
    colours.SetKeys({{kGold, 0}, {kPink, 0.35f}, {kMint, 0.7f}, {Color::White(), 1}}, {});
    fx->startColor = colours;
    fx->sizeOverLifetimeEnabled = true;
    fx->sizeStartMultiplier = 1;
    fx->sizeEndMultiplier = 0.3f;
    fx->sprite = dv::SpriteAtlas::Has("fx_sparkle") ? dv::SpriteAtlas::Get("fx_sparkle") : nullptr;
    fx->sortingOrder = kFxShotSortingOrder;
    return fx;
}

// Everything shown here starts inactive, so whoever plays a banner has to activate its object
// first.
ComboEffectText* BuildBanners(dv::Transform& root, dv::Camera& camera) {
    dv::RectTransform* group = UiKit::AddStretch(root, "ComboEffectText");
    auto* banners = group->gameObject().AddComponent<ComboEffectText>();

    dv::BannerAnimation* lucky =
        AddBanner(*group, "Lucky", {0, 420}, {820, 220}, Art("btn_pill_gold", "pill", kGold), "LUCKY!", 104);
    lucky->gameObject().SetActive(false);
    banners->animLucky = lucky;
    dv::RectTransform* bonus = MakeRect(*group, "LuckyBonus", kCentre, {0, 250}, {520, 110});
    AddImage(*bonus, Art("panel_dark", "panel", kPanel));
    AddLabel(*bonus, "Text", "BONUS +200", 56, {0, 2}, {480, 80}, kGold);
    // The group covers the plate and its text together, so one alpha fades both.
    banners->imageLucky = bonus->gameObject().AddComponent<dv::CanvasGroup>();
    bonus->gameObject().SetActive(false);

    dv::BannerAnimation* allClear =
        AddBanner(*group, "AllClear", {0, -60}, {960, 250}, Art("banner", "pill", kPink), "ALL CLEAR!", 96);
    allClear->AddSkin({ComboEffectText::kSkinNone, Color::White(), Color::White(), nullptr, ""});
    // The streak's banner burns warmer and says so.
    allClear->AddSkin(
        {ComboEffectText::kSkinDouble, Color(1, 0.82f, 0.42f), Color::White(), nullptr, "ALL CLEAR x2"});
    allClear->gameObject().SetActive(false);
    banners->animAllClear = allClear;
    dv::RectTransform* pop = MakeRect(*group, "AllClearScore", kCentre, {0, -240}, {520, 120});
    banners->textAllClear = AddLabel(*pop, "Text", "+100", 92, {0, 0}, {500, 120}, kGold);
    banners->textAllClear->outlineWidth = 6;
    // Only the label is hidden. Its parent rect has no image and stays active, so activating the
    // label is enough to show the score.
    banners->textAllClear->gameObject().SetActive(false);

    banners->fxShot = AddConfetti(camera);
    return banners;
}

}  // namespace

PlayHud BuildPlayHud(dv::Scene& scene, dv::RectTransform& canvas, dv::Camera& camera,
                     const PlayHudOptions& options) {
    PlayHud hud;
    // Reuses a TiltCamera already on the camera, since a second one would drive the same
    // transform.
    hud.tiltCamera = camera.gameObject().GetComponent<TiltCamera>();
    if (!hud.tiltCamera) hud.tiltCamera = camera.gameObject().AddComponent<TiltCamera>();

    auto* ui = scene.CreateGameObject("CtrUI")->AddComponent<CtrUI>();
    SceneRegistry::Register(*ui);
    hud.ui = ui;
    ui->mainCamera = &camera;
    ui->is8Line = options.is8Line;
    ui->spriteCombo = ComboBadgeSprites();

    // Later siblings draw over earlier ones, so the banners, built last, cover the top bar and the
    // return-ball button.
    hud.root = UiKit::AddStretch(canvas, "HUD");
    BuildTopBar(*hud.root, *ui);
    BuildReturnBallButton(*hud.root, *ui);
    hud.banners = BuildBanners(*hud.root, camera);
    ui->_ComboEffectText = hud.banners;

    // A world object rather than a child of the canvas, so it can follow the launcher. Its font
    // size and outline are therefore in world units, 0.4 and 0.05, not canvas units.
    dv::GameObject* ballCount = scene.CreateGameObject("TextBallCount");
    ballCount->transform().setPosition(options.ballCountPosition);
    auto* label = ballCount->AddComponent<dv::TextMesh>();
    label->text = "x1";
    label->fontSize = 0.4f;
    label->outline = true;
    label->outlineWidth = 0.05f;
    label->outlineColor = palette::kDeep;
    label->sortingOrder = kBallCountSortingOrder;
    ui->textBallCount = label;
    hud.ballCount = label;
    return hud;
}
