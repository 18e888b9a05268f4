/*
 * Creates the shared scene pieces and returns pointers to them, so that a builder can adjust or
 * wire them further. AddRect is the base for everything inside a canvas: panels, labels and
 * buttons each start from its element and add their component to it. AddTitleCard in turn combines
 * a panel with two labels.
 */
#include "game/scenes/SceneKit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"

namespace SceneKit {

namespace {
// AddButton takes no size, so every button it makes has this one.
constexpr dv::Vec2 kButtonSize{620, 170};
// The pill sprite's ends are 32 pixels round; drawn at half the button's height they close the pill.
constexpr float kPillEndPixels = 32;
constexpr float kButtonFontSize = 68;
constexpr dv::Vec2 kCardSize{940, 360};
// Measured from the parent's top to the card's centre, not to its edge: a 360-high card starts 180
// units below the top.
constexpr float kCardTopMargin = 360;
}  // namespace

dv::Camera* AddMainCamera(dv::Scene& scene, float orthographicSize) {
    dv::GameObject* object = scene.CreateGameObject("Main Camera");
    object->setTag("MainCamera");
    auto* camera = object->AddComponent<dv::Camera>();
    // The orthographic size is half the view's height, so the default of 5 shows ten world units.
    camera->orthographicSize = orthographicSize;
    return camera;
}

dv::RectTransform* AddCanvas(dv::Scene& scene, std::string_view name, int sortingOrder) {
    // Creating the object with a RectTransform is what makes the cast at the end valid.
    dv::GameObject* object = scene.CreateGameObject<dv::RectTransform>(name);
    object->AddComponent<dv::CanvasScaler>();
    object->AddComponent<dv::Canvas>()->sortingOrder = sortingOrder;
    return static_cast<dv::RectTransform*>(&object->transform());
}

dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 position,
                           dv::Vec2 size) {
    return UiKit::AddRect(parent, name, anchor, kCentre, position, size);
}

dv::Image* AddPanel(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 position,
                    dv::Vec2 size) {
    dv::RectTransform* rect = AddRect(parent, name, anchor, position, size);
    auto* image = rect->gameObject().AddComponent<dv::Image>();
    image->sprite = dv::SpriteAtlas::Get("panel");
    // Slicing keeps the rounded corners undistorted whatever size the panel is given.
    image->type = dv::Image::Type::Sliced;
    return image;
}

dv::Text* AddLabel(dv::Transform& parent, std::string_view name, std::string text, float fontSize,
                   dv::Vec2 position, dv::Vec2 size, dv::Color color) {
    dv::RectTransform* rect = AddRect(parent, name, kCentre, position, size);
    return UiKit::AddText(*rect, std::move(text), fontSize, color);
}

ButtonBase* AddButton(dv::Transform& parent, std::string_view name, std::string label, dv::Vec2 anchor,
                      dv::Vec2 position, dv::Color face, std::function<void()> onClick) {
    dv::RectTransform* rect = AddRect(parent, name, anchor, position, kButtonSize);
    auto* image = rect->gameObject().AddComponent<dv::Image>();
    image->sprite = dv::SpriteAtlas::Get("pill");
    image->type = dv::Image::Type::Sliced;
    // 32 / 85 is about 0.38, which draws the 32-pixel ends 85 units round, half the button's
    // height.
    image->pixelsPerUnitMultiplier = kPillEndPixels / (kButtonSize.y / 2);
    image->setColor(face);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->onClick.AddListener(std::move(onClick));
    // The label box is 560 by 150, which keeps the text off the rounded ends.
    dv::Text* text = AddLabel(*rect, "Label", std::move(label), kButtonFontSize, {0, 0},
                              {kButtonSize.x - 60, kButtonSize.y - 20});
    UiKit::Outline(*text);
    return button;
}

// The card's pieces are returned so that a scene can resize or move them afterwards, as the result
// screen does.
TitleCard AddTitleCard(dv::Transform& parent, std::string heading, std::string subtitle) {
    TitleCard card;
    card.panel = AddPanel(parent, "Title Card", kTop, {0, -kCardTopMargin}, kCardSize);
    dv::Transform& panel = card.panel->transform();
    card.heading = AddLabel(panel, "Heading", std::move(heading), 104, {0, 50}, {kCardSize.x - 80, 150});
    card.subtitle =
        AddLabel(panel, "Subtitle", std::move(subtitle), 46, {0, -85}, {kCardSize.x - 80, 80}, kTextOnDark);
    return card;
}

}  // namespace SceneKit
