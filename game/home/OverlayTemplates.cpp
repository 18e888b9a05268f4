/*
 * Builds the overlay objects in code: the common UI with currency bar, toast and fly-in, the exit
 * popup, the loading cover and the purchase popup. RegisterOverlayTemplates hands the first three
 * to dv::Resources as templates, while MakePopupBuy builds its popup directly under a given
 * parent. The builders share small helpers for images, pills and buttons, and their main work is
 * wiring: they store the objects they make in the fields of the components that later drive them.
 * Sibling order matters, as later siblings are drawn over earlier ones.
 */
#include "game/home/OverlayTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Canvas32.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CoverArt.hpp"
#include "game/home/GetItem.hpp"
#include "game/home/GetItemObject.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/home/LoadingAnimation.hpp"
#include "game/home/LoadingCover.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupExit.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

using dv::Color;
using dv::Vec2;

using UiKit::AddRect;
using UiKit::AddStretch;
using UiKit::AddText;
using UiKit::Art;
using UiKit::kDanger;
using UiKit::kDeep;
using UiKit::kGold;
using UiKit::kMint;
using UiKit::kPanel;
using UiKit::kRim;
using UiKit::kTextOnDark;
using UiKit::Look;
using UiKit::Outline;
using UiKit::PlayEffect;

constexpr Color kGemBlue = palette::kGem;
constexpr Color kBookPink = palette::kBook;

// A game sprite when the art has one by that name, else an engine shape in the role's colour.

Look GreyButton() {
    return Art("btn_pill_grey", "pill", kRim);
}

// Touches pass through unless asked for, so shadows, icons and badges do not block the buttons and
// dims that need them.
dv::Image* AddImage(dv::RectTransform& rect, Look look, bool catchesTouches = false) {
    return UiKit::AddImage(rect, look.sprite, look.tint, catchesTouches);
}

dv::Image* AddColor(dv::RectTransform& rect, Color color, bool catchesTouches = false) {
    return AddImage(rect, {nullptr, color}, catchesTouches);
}

// Scales a pill's sliced ends to the rect's height, so they stay fully round at any height.
dv::Image* AddPill(dv::RectTransform& rect, Look look, bool catchesTouches = false) {
    dv::Image* image = AddImage(rect, look, catchesTouches);
    // A sprite 128 high on a rect 64 high gives 2, which halves its ends. The height is read once
    // here, so a rect resized afterwards keeps the old value; an empty rect is skipped as its
    // height is the divisor.
    if (look.sprite && rect.size().y > 0) {
        image->pixelsPerUnitMultiplier = static_cast<float>(look.sprite->rect.h) / rect.size().y;
    }
    return image;
}

dv::Image* AddPill(dv::RectTransform& rect, Color color, bool catchesTouches = false) {
    return AddPill(rect, {dv::SpriteAtlas::Get("pill"), color}, catchesTouches);
}

dv::GameObject* MakeCanvas(dv::GameObject& object, int sortingOrder) {
    object.AddComponent<dv::CanvasScaler>();
    object.AddComponent<dv::Canvas>()->sortingOrder = sortingOrder;
    return &object;
}

dv::RectTransform* MakeSpinner(dv::Transform& parent, Vec2 position, float radius, float dot, Color color) {
    return CoverArt::AddSpinner(parent, position, radius, dot, color);
}

// Position is the offset of the button's centre from the parent's centre. The tree is button,
// Body, then Shadow and Face, with the caption inside Face. ButtonBase sits on the outer object,
// while only Face takes touches.
ButtonBase* MakeButton(dv::Transform& parent, std::string_view name, Vec2 position, Vec2 size, Look look,
                       std::string label) {
    dv::RectTransform* rect = AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    // The shadow under the pill, then the pill: pressing scales both together.
    dv::RectTransform* body = AddStretch(*rect, "Body");
    dv::RectTransform* shadow = AddStretch(*body, "Shadow", {0, -8}, {0, 8});
    AddPill(*shadow, Color(0, 0, 0, 0.35f));
    dv::RectTransform* face = AddStretch(*body, "Face");
    AddPill(*face, look, true);
    dv::RectTransform* text = AddStretch(*face, "Text");
    dv::Text* caption = AddText(*text, std::move(label), 50, Color::White());
    Outline(*caption, 3);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    return button;
}

// ---------------------------------------------------------------- fly-in icons

dv::PrefabRef MakeIconTemplate(std::string name, Look icon, Color glow) {
    // The look and glow are captured by value because the builder may run after this function has
    // returned.
    return dv::Prefab::Make(std::move(name), [icon, glow](dv::GameObject& root) {
        // Drawn over the canvases by GetItem, which also sizes them on screen; disabled so the world
        // pass does not draw them too.
        auto* halo = root.AddComponent<dv::SpriteRenderer>();
        // The halo must be on the root: DrawIcons treats the sprite on the icon's own object as
        // the glow and enlarges it by kHaloToIcon.
        halo->sprite = dv::SpriteAtlas::Get("particle_soft");
        halo->color = glow.withAlpha(0.6f);
        halo->size = Vec2{1.3f, 1.3f};
        halo->setEnabled(false);
        // The picture goes on a child, so DrawIcons gives it the plain icon size. The sizes set
        // here last only until DrawIcons replaces them before drawing.
        dv::GameObject* body = root.scene().CreateGameObject("Icon", &root.transform());
        auto* sprite = body->AddComponent<dv::SpriteRenderer>();
        sprite->sprite = icon.sprite;
        sprite->color = icon.tint;
        sprite->size = Vec2{0.8f, 0.8f};
        sprite->setEnabled(false);
    });
}

// One template per kind for the whole run: the pools key on the template.
const dv::PrefabRef& IconTemplate(ItemGetType kind) {
    // All three are built on the first call, whichever kind it asks for, and every later call
    // returns the same objects.
    static const dv::PrefabRef coin =
        MakeIconTemplate("GetItem_Coin", Art("icon_coin", "circle", kGold), kGold);
    static const dv::PrefabRef gem =
        MakeIconTemplate("GetItem_Gem", Art("icon_gem", "circle", kGemBlue), kGemBlue);
    static const dv::PrefabRef book =
        MakeIconTemplate("GetItem_Book", Art("icon_book", "rounded_rect", kBookPink), kBookPink);
    switch (kind) {
        case ItemGetType::Gem:
            return gem;
        case ItemGetType::Book:
            return book;
        // Exp has no picture of its own and falls back to the coin.
        default:
            return coin;
    }
}

// ---------------------------------------------------------------- CommonUI

struct BarFigure {
    // The parts of a figure needed by others: the text goes to CoinGem and the icon to GetItem as
    // a landing point.
    dv::Text* text;
    dv::RectTransform* icon;
};

BarFigure MakeBarFigure(dv::Transform& bar, std::string_view name, float x, Look icon) {
    constexpr Vec2 kPill{322, 92};
    dv::RectTransform* pill = AddRect(bar, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, kPill);
    AddPill(*pill, kRim);
    // An inset of 4 on all sides leaves a rim of 4 units around a 314 by 84 fill.
    dv::RectTransform* fill = AddStretch(*pill, "Fill", {4, 4}, {4, 4});
    AddPill(*fill, kPanel);
    // The icon is 108 high on a 92 high pill, so it stands out by 8 above and below. Centred 46
    // from the left edge it ends at 46 + 54 = 100, where the text's left inset begins.
    dv::RectTransform* iconRect = AddRect(*pill, "Icon", {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {108, 108});
    dv::Image* iconImage = AddImage(*iconRect, icon);
    iconImage->preserveAspect = true;
    dv::RectTransform* textRect = AddStretch(*pill, "Text", {100, 0}, {22, 0});
    dv::Text* text = AddText(*textRect, "0", 48, Color::White());
    // Long numbers shrink from 48 down to 28 to stay in the 322 - 100 - 22 = 200 units left for
    // them.
    text->bestFit = true;
    text->bestFitMinSize = 28;
    text->bestFitMaxSize = 48;
    Outline(*text, 3);
    return {text, iconRect};
}

// The bar is built before the fly-in, because GetItem needs its CoinGem and the three icon rects
// as targets.
void BuildCommonUI(dv::GameObject& root) {
    dv::Scene& scene = root.scene();
    auto* common = root.AddComponent<CommonUI>();

    dv::GameObject* canvasObject = scene.CreateGameObject<dv::RectTransform>("Canvas", &root.transform());
    MakeCanvas(*canvasObject, kCommonUISortingOrder);
    dv::Transform& canvas = canvasObject->transform();

    // The currency bar, hanging from the safe top edge.
    dv::RectTransform* safeTop = AddStretch(canvas, "SafeTop");
    common->safeTop = safeTop;
    dv::RectTransform* barRect = AddRect(*safeTop, "CoinGem", {0.5f, 1}, {0.5f, 1}, {0, -28}, {1040, 112});
    auto* bar = barRect->gameObject().AddComponent<CoinGem>();
    bar->canvasGroup = barRect->gameObject().AddComponent<dv::CanvasGroup>();
    // Pills 322 wide at a pitch of 347 leave gaps of 25 and reach 347 + 161 = 508 to either side,
    // inside the bar's half width of 520.
    const BarFigure coin = MakeBarFigure(*barRect, "Coin", -347, Art("icon_coin", "circle", kGold));
    const BarFigure gem = MakeBarFigure(*barRect, "Gem", 0, Art("icon_gem", "circle", kGemBlue));
    const BarFigure book = MakeBarFigure(*barRect, "Book", 347, Art("icon_book", "rounded_rect", kBookPink));
    bar->textCoin = coin.text;
    bar->textGem = gem.text;
    bar->textBook = book.text;
    common->_CoinGem = bar;

    // The toast drops from above the top edge over the bar. Its card reaches above the strip, so
    // Back's overshoot never opens a gap at the top of the screen.
    dv::RectTransform* toast =
        AddRect(canvas, "Toast", {0.5f, 1}, {0.5f, 1}, {0, CommonUI::kToastHidden}, {1080, 200});
    // The negative top inset makes the card 200 - 16 + 80 = 264 high, 80 of it above the strip.
    dv::RectTransform* box = AddStretch(*toast, "Box", {16, 16}, {16, -80});
    dv::RectTransform* boxShadow = AddStretch(*box, "Shadow", {-14, -22}, {-14, 0});
    AddImage(*boxShadow, {dv::SpriteAtlas::Get("shadow_soft"), Color::White()});
    dv::RectTransform* boxFace = AddStretch(*box, "Face");
    AddImage(*boxFace, Art("toast_bg", "panel", Color::White()));
    // Accent and text are laid out in this strip rather than in the taller card, so they stay
    // centred in the part that shows.
    dv::RectTransform* line = AddStretch(*toast, "Visible", {16, 16}, {16, 0});
    dv::RectTransform* accent = AddRect(*line, "Accent", {0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {22, 22});
    AddImage(*accent, {dv::SpriteAtlas::Get("circle"), kMint});
    dv::RectTransform* toastTextRect = AddStretch(*line, "Text", {110, 10}, {80, 10});
    dv::Text* toastText = AddText(*toastTextRect, "", 48, Color::White());
    toastText->bestFit = true;
    toastText->bestFitMinSize = 26;
    toastText->bestFitMaxSize = 48;
    common->toast = toast;
    common->textToast = toastText;

    // The spare spinner of the overlay.
    dv::RectTransform* loadingRect =
        AddRect(canvas, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 240});
    AddImage(*loadingRect, {dv::SpriteAtlas::Get("panel"), Color::White()});
    common->canvasGroupLoading = loadingRect->gameObject().AddComponent<dv::CanvasGroup>();
    // Starts hidden both ways, transparent and inactive, so showing it needs the group active and
    // its alpha raised, as LoadingAnim::SetLoading does.
    common->canvasGroupLoading->setAlpha(0);
    common->loading = MakeSpinner(*loadingRect, {0, 0}, 64, 32, kMint);
    loadingRect->gameObject().SetActive(false);

    // Over everything else of the overlay: the app's opening fade.
    dv::RectTransform* fadeRect = AddStretch(canvas, "Fade");
    // Made last so it covers the toast and bar; while active it also takes the touches meant for
    // them.
    common->fade = AddColor(*fadeRect, Color::Black(), true);
    fadeRect->gameObject().SetActive(false);

    // The fly-in lives in world space, outside the canvas.
    dv::GameObject* getItemObject = scene.CreateGameObject("GetItem", &root.transform());
    auto* getItem = getItemObject->AddComponent<GetItem>();
    // Emitters must be children of the GetItem object, as they look for their GetItem in their
    // parents. The kind picks the icon template here and later the target, sound and count-up.
    auto emitter = [&](std::string_view name, ItemGetType kind) {
        dv::GameObject* go = scene.CreateGameObject(name, &getItemObject->transform());
        auto* item = go->AddComponent<GetItemObject>();
        item->pItem = IconTemplate(kind);
        item->itemGetType = kind;
        return item;
    };
    getItem->_itemCoin = emitter("ItemCoin", ItemGetType::Coin);
    getItem->_itemGem = emitter("ItemGem", ItemGetType::Gem);
    getItem->_itemBook = emitter("ItemBook", ItemGetType::Book);
    // Empty objects used only as positions. UpdateTargets moves them over the bar icons before a
    // burst aims at them.
    getItem->posCoin = &scene.CreateGameObject("PosCoin", &getItemObject->transform())->transform();
    getItem->posGem = &scene.CreateGameObject("PosGem", &getItemObject->transform())->transform();
    getItem->posBook = &scene.CreateGameObject("PosBook", &getItemObject->transform())->transform();
    getItem->bar = bar;
    // Read for the landing points; barCoin's height also sets the size of all flying icons.
    getItem->barCoin = coin.icon;
    getItem->barGem = gem.icon;
    getItem->barBook = book.icon;
    common->_GetItem = getItem;

    common->eventSystem = scene.CreateGameObject("EventSystem", &root.transform());
}

// ---------------------------------------------------------------- exit popup

void BuildPopupExit(dv::GameObject& root) {
    MakeCanvas(root, kPopupExitSortingOrder);
    auto* exit = root.AddComponent<PopupExit>();
    exit->canvasGroup = root.AddComponent<dv::CanvasGroup>();
    // The popup is built transparent with its box at 0.8 of full size; PopupExit holds the
    // references that can bring both to full.
    exit->canvasGroup->setAlpha(0);

    dv::RectTransform* dim = AddStretch(root.transform(), "Dim");
    // Covers the screen and takes touches, so nothing beneath the popup reacts.
    AddColor(*dim, Color(0.05f, 0.03f, 0.1f, 0.72f), true);

    dv::RectTransform* box =
        AddRect(root.transform(), "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 600});
    box->setLocalScale({0.8f, 0.8f, 1});
    exit->popup = box;
    dv::RectTransform* face = AddStretch(*box, "Face");
    AddImage(*face, Art("panel_dark", "panel", Color::White()), true);

    dv::RectTransform* badge = AddRect(*box, "Badge", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    AddImage(*badge, {dv::SpriteAtlas::Get("circle"), kRim});
    dv::RectTransform* badgeFace = AddStretch(*badge, "Face", {10, 10}, {10, 10});
    AddImage(*badgeFace, {dv::SpriteAtlas::Get("circle"), kDanger});
    dv::RectTransform* badgeMark = AddStretch(*badgeFace, "Mark");
    Outline(*AddText(*badgeMark, "!", 84, Color::White()), 3);

    dv::RectTransform* title = AddRect(*box, "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {780, 90});
    Outline(*AddText(*title, "Quit the game?", 64, Color::White()), 3);
    dv::RectTransform* message = AddRect(*box, "Message", {0.5f, 1}, {0.5f, 1}, {0, -210}, {760, 110});
    AddText(*message, "Your dragons and coins are saved.\nCome back soon!", 38, kTextOnDark);

    // The listeners test this reference, so a click after the popup is gone plays the sound and
    // nothing more.
    dv::Ref<PopupExit> self(exit);
    // Centres at -200 and 200 with a width of 330 leave 70 between the buttons and 75 to each side
    // of the 880 box.
    ButtonBase* cancel = MakeButton(*box, "ButtonCancel", {-200, -190}, {330, 124}, GreyButton(), "Cancel");
    cancel->onClick.AddListener([self] {
        PlayEffect(SoundList::sound_common_btn_close);
        if (self) self->Close();
    });
    ButtonBase* okay = MakeButton(*box, "ButtonOK", {200, -190}, {330, 124},
                                  Art("btn_pill_danger", "pill", kDanger), "Quit");
    okay->onClick.AddListener([self] {
        PlayEffect(SoundList::sound_common_btn_in);
        if (self) self->Click_Okay();
    });
}

// ---------------------------------------------------------------- loading cover

dv::GameObject* MakeCover(dv::Transform& parent, std::string_view name, LoadingCover::Kind kind) {
    dv::RectTransform* rect = AddStretch(parent, name);
    dv::GameObject& object = rect->gameObject();
    auto* cover = object.AddComponent<LoadingCover>();
    cover->kind = kind;
    cover->canvasGroup = object.AddComponent<dv::CanvasGroup>();

    CoverArt::AddBackdrop(*rect);
    cover->logo = CoverArt::AddWordmark(*rect);

    if (kind == LoadingCover::Kind::Closing) {
        // The spinner hides its own group when it stops, so the group sits below the spinner's object,
        // which must stay active to start it again the next time the cover closes.
        dv::RectTransform* spinnerRoot =
            AddRect(*rect, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, CoverArt::kSpinnerPosition, {200, 200});
        auto* spinner = spinnerRoot->gameObject().AddComponent<LoadingAnim>();
        dv::RectTransform* spinnerGroup = AddStretch(*spinnerRoot, "Group");
        spinner->canvasGroupLoading = spinnerGroup->gameObject().AddComponent<dv::CanvasGroup>();
        spinner->canvasGroupLoading->setAlpha(0);
        spinner->loading = MakeSpinner(*spinnerGroup, {0, 0}, 56, 30, Color::White());
        // With this set the spinner starts as soon as the cover object is shown, with no call from
        // LoadingCover.
        spinner->startEnable = true;
        dv::RectTransform* caption =
            AddRect(*rect, "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, CoverArt::kCaptionPosition, {800, 70});
        AddText(*caption, "Loading", 44, kTextOnDark);
    }
    // Left inactive, because activating the object is what starts its animation.
    object.SetActive(false);
    return &object;
}

// LoadingAnimation::Awake switches LoadingOn on for the opening; LoadScene switches LoadingOff on
// at a scene change. LoadingOff is the later sibling and so the upper one.
void BuildLoadingAnimation(dv::GameObject& root) {
    MakeCanvas(root, kLoadingCoverSortingOrder);
    auto* animation = root.AddComponent<LoadingAnimation>();
    animation->LoadingOn = MakeCover(root.transform(), "LoadingOn", LoadingCover::Kind::Opening);
    animation->LoadingOff = MakeCover(root.transform(), "LoadingOff", LoadingCover::Kind::Closing);
}

}  // namespace

// The builders are passed on as functions, not called here. The two templates whose root is itself
// a canvas get a RectTransform root; the common UI has its canvas on a child and needs none.
void RegisterOverlayTemplates() {
    CoverArt::RegisterSprites();
    dv::Resources::Register(dv::Prefab::Make(kCommonUITemplate, &BuildCommonUI));
    dv::Resources::Register(dv::Prefab::Make<dv::RectTransform>(kPopupExitTemplate, &BuildPopupExit));
    dv::Resources::Register(
        dv::Prefab::Make<dv::RectTransform>(kLoadingAnimationTemplate, &BuildLoadingAnimation));
}

// The popup has no canvas of its own, so parent must be inside one. Three contents are built for
// the same spot: a coin pack with an amount, an icon and a ball skin. They would overlap if shown
// together, and PopupBuy holds a reference to each.
PopupBuy* MakePopupBuy(dv::Transform& parent) {
    dv::RectTransform* root = AddStretch(parent, "PopupBuy");
    auto* buy = root->gameObject().AddComponent<PopupBuy>();
    buy->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();

    dv::RectTransform* dim = AddStretch(*root, "Dim");
    AddColor(*dim, Color(0.05f, 0.03f, 0.1f, 0.72f), true);
    dv::RectTransform* box = AddRect(*root, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 820});
    buy->popup = box;
    dv::RectTransform* face = AddStretch(*box, "Face");
    AddImage(*face, Art("panel_dark", "panel", Color::White()), true);
    buy->renderTransform = face;

    dv::RectTransform* title = AddRect(*box, "Title", {0.5f, 1}, {0.5f, 1}, {0, -70}, {780, 90});
    buy->textTitle = AddText(*title, "Buy this?", 60, Color::White());
    Outline(*buy->textTitle, 3);

    // The picture sits in a lit well in the middle of the box.
    dv::RectTransform* well = AddRect(*box, "Well", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {420, 300});
    // From the box's centre the well spans -70 to 230, the amount pill -200 to -100 and the
    // buttons -382 to -258, so none of them touch inside the box's -410 to 410.
    AddImage(*well, {dv::SpriteAtlas::Get("rounded_rect"), kDeep.withAlpha(0.8f)});
    dv::RectTransform* light = AddStretch(*well, "Light", {20, 20}, {20, 20});
    AddImage(*light, {dv::SpriteAtlas::Get("particle_soft"), kMint.withAlpha(0.35f)});

    dv::RectTransform* group = AddStretch(*box, "CoinGroup");
    buy->coinGroup = &group->gameObject();
    dv::RectTransform* pack = AddRect(*group, "ImageCoin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {250, 250});
    // No sprite yet; the white tint leaves the colours of one set later unchanged.
    buy->imageCoin = AddImage(*pack, {nullptr, Color::White()});
    buy->imageCoin->preserveAspect = true;
    dv::RectTransform* amount = AddRect(*group, "Amount", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {520, 100});
    AddPill(*amount, kDeep.withAlpha(0.9f));
    dv::RectTransform* coinIcon = AddRect(*amount, "Icon", {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {96, 96});
    AddImage(*coinIcon, Art("icon_coin", "circle", kGold))->preserveAspect = true;
    dv::RectTransform* valueRect = AddStretch(*amount, "Value", {100, 0}, {30, 0});
    buy->textValue = AddText(*valueRect, "0", 56, Color::White());
    Outline(*buy->textValue, 3);

    dv::RectTransform* iconRect = AddRect(*box, "ImageIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {256, 256});
    buy->imageIcon = AddImage(*iconRect, {nullptr, Color::White()});

    dv::RectTransform* skin = AddStretch(*box, "BallSkinGroup");
    buy->ballSkinGroup = &skin->gameObject();
    dv::RectTransform* ball = AddRect(*skin, "ImageBall", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {220, 220});
    buy->imageBall = AddImage(*ball, {nullptr, Color::White()});

    dv::Ref<PopupBuy> self(buy);
    ButtonBase* cancel = MakeButton(*box, "ButtonCancel", {-200, -320}, {330, 124}, GreyButton(), "Cancel");
    cancel->onClick.AddListener([self] {
        PlayEffect(SoundList::sound_common_btn_close);
        if (self) self->Click_Cancel();
    });
    buy->buttonOK =
        MakeButton(*box, "ButtonOK", {200, -320}, {330, 124}, Art("btn_pill_mint", "pill", kMint), "OK");

    // The popup is returned closed: transparent, its box scaled to nothing and the object
    // inactive. All three have to change before it can be seen.
    buy->canvasGroup->setAlpha(0);
    box->setLocalScale({0, 0, 1});
    root->gameObject().SetActive(false);
    return buy;
}
