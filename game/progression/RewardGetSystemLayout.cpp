/*
 * Builds the reward window as a tree of UI objects and returns the RewardGetSystem component that
 * drives it. PlaceRewardGetSystem makes the root canvas, then a stretched panel with the dim and
 * the card, and hangs the banner, caption, amounts and buttons on the card through the local
 * helpers. What the component must switch later is handed to it through its public fields, while
 * the button handlers reach back to it through a dv::Ref. Objects that start hidden are switched
 * off only once their children and references are in place.
 */
#include "game/progression/RewardGetSystemLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/RewardGetSystem.hpp"

#include <functional>
#include <string>

namespace {

constexpr dv::Vec2 kCentre{0.5f, 0.5f};
constexpr dv::Vec2 kCardSize{900, 980};
constexpr dv::Vec2 kAmountSize{240, 300};
// With amounts 240 wide, a step of 270 leaves gaps of 30, and the outer edges at 390 from the
// middle stay inside the card's half width of 450.
constexpr float kAmountStep = 270;
constexpr dv::Vec2 kButtonSize{560, 150};
// The pill sprite's ends are 44 pixels round; drawn at half the button's height they close the pill.
constexpr float kPillEndPixels = 44;
constexpr dv::Color kWhite = dv::Color::Hex(0xffffff);
constexpr dv::Color kDim = dv::Color(0.06f, 0.05f, 0.1f, 0.72f);

dv::RectTransform* Rect(dv::Transform& parent, const char* name, dv::Vec2 position, dv::Vec2 size) {
    return UiKit::AddRect(parent, name, kCentre, kCentre, position, size);
}

ButtonBase* Pill(dv::Transform& parent, const char* name, const char* sprite, dv::Vec2 position,
                 std::string label, const char* icon, std::function<void()> onClick) {
    dv::RectTransform* rect = Rect(parent, name, position, kButtonSize);
    dv::Image* face = UiKit::AddImage(*rect, dv::SpriteAtlas::Get(sprite), kWhite, true);
    // Here 44 / (150 / 2) is about 0.587, which stretches the sprite's 44 pixel ends over 75
    // units. A change of kButtonSize.y carries through by itself.
    face->pixelsPerUnitMultiplier = kPillEndPixels / (kButtonSize.y / 2);
    // A pill with an icon moves its label 40 to the right, because the icon is centred at -560 / 2
    // + 90 = -190.
    const float textShift = icon ? 40.0f : 0.0f;
    dv::Text* text = UiKit::AddText(*Rect(*rect, "Label", {textShift, 4}, {kButtonSize.x - 120, 110}),
                                    std::move(label), 60, kWhite);
    UiKit::Outline(*text);
    if (icon) {
        dv::Image* image = UiKit::AddImage(*Rect(*rect, "Icon", {-kButtonSize.x / 2 + 90, 4}, {90, 90}),
                                           dv::SpriteAtlas::Get(icon), kWhite);
        image->preserveAspect = true;
    }
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// One amount: its label is the first child, as the window expects; the icon sits above it.
dv::GameObject* Amount(dv::Transform& parent, const char* name, const char* icon, float x, dv::Color colour) {
    dv::RectTransform* rect = Rect(parent, name, {x, 60}, kAmountSize);
    dv::Text* label = UiKit::AddText(*Rect(*rect, "Amount", {0, -95}, {kAmountSize.x, 90}), "0", 64, colour);
    UiKit::Outline(*label);
    // The plate goes in before the icon that shares its centre, so the icon lies over it.
    UiKit::AddImage(*Rect(*rect, "Plate", {0, 40}, {200, 200}), dv::SpriteAtlas::Get("panel_card"), kWhite);
    dv::Image* image =
        UiKit::AddImage(*Rect(*rect, "Icon", {0, 40}, {150, 150}), dv::SpriteAtlas::Get(icon), kWhite);
    image->preserveAspect = true;
    rect->gameObject().SetActive(false);
    return &rect->gameObject();
}

}  // namespace

RewardGetSystem* PlaceRewardGetSystem(dv::Scene& scene) {
    dv::GameObject* root = scene.CreateGameObject<dv::RectTransform>("RewardGetSystem");
    root->AddComponent<dv::CanvasScaler>();
    root->AddComponent<dv::Canvas>()->sortingOrder = kRewardWindowSortingOrder;
    auto* window = root->AddComponent<RewardGetSystem>();
    SceneRegistry::Register(*window);
    // The cast holds because the root was created with a dv::RectTransform as its transform.
    auto& canvas = static_cast<dv::RectTransform&>(root->transform());

    // Opening and closing switch this panel, not the root, so the component on the root stays
    // active while the window is closed.
    dv::RectTransform* panel = UiKit::AddStretch(canvas, "RewardPanel");
    // The dim catches every touch, so nothing under the window is pressed while it is open.
    UiKit::AddImage(*UiKit::AddStretch(*panel, "Dim"), nullptr, kDim, true);
    dv::RectTransform* card = Rect(*panel, "Card", {0, 0}, kCardSize);
    UiKit::AddImage(*card, dv::SpriteAtlas::Get("panel_dark"), kWhite, true);
    // The centre lies at 980 / 2 - 10 = 480, so the banner, 170 tall, stands 75 above the card's
    // top edge at 490.
    dv::RectTransform* banner = Rect(*card, "Banner", {0, kCardSize.y / 2 - 10}, {640, 170});
    UiKit::AddImage(*banner, dv::SpriteAtlas::Get("banner"), kWhite);
    dv::Text* heading = UiKit::AddText(*Rect(*banner, "Heading", {0, 8}, {560, 110}), "REWARD", 76, kWhite);
    UiKit::Outline(*heading, 5);
    UiKit::AddText(*Rect(*card, "Caption", {0, 300}, {800, 80}), "Take your rewards!", 48,
                   UiKit::kTextOnDark);

    window->GoldReward = Amount(*card, "GoldReward", "icon_coin", -kAmountStep, UiKit::kGold);
    window->GemReward = Amount(*card, "GemReward", "icon_gem", 0, palette::kGem);
    window->BookReward = Amount(*card, "BookReward", "icon_book", kAmountStep, palette::kBook);

    // The handlers hold a reference they can test, so a press after the window is gone does
    // nothing.
    dv::Ref<RewardGetSystem> self(window);
    Pill(*card, "ButtonTake", "btn_pill_mint", {0, -200}, "Take", nullptr, [self] {
        if (self) self->RewardGet();
    });
    ButtonBase* ad = Pill(*card, "AdButton", "btn_pill_gold", {0, -370}, "Double", "icon_ad", [self] {
        if (self) self->RewardAdGet();
    });
    window->AdButton = &ad->gameObject();
    ad->gameObject().SetActive(false);

    window->panel = &panel->gameObject();
    panel->gameObject().SetActive(false);
    return window;
}
