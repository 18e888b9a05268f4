/*
 * Builds ready-made home-screen widgets out of rects, images, texts and sliders, so callers pass
 * positions, sizes and captions instead of assembling child objects. The smallest helpers make a
 * rect and put a sprite or fitted text on it; buttons, price tags and bars nest those, and the
 * full menu panel is put together from the larger pieces. Nothing is kept here between calls:
 * results go back as raw pointers into the scene hierarchy. Children are added back to front, so
 * shadows and backdrops must come before what lies on them.
 */
#include "game/scenes/HomeKit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"

#include <utility>

namespace HomeKit {

Look Shape(std::string_view engineSprite, Color tint) {
    return {dv::SpriteAtlas::Get(engineSprite), tint};
}

// The pivot is fixed at the centre, so `position` places the middle of the rect relative to the
// anchor. With a right-hand anchor, x = -80 and a width of 110, the right edge ends up 25 units
// inside the parent.
dv::RectTransform* Rect(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    return UiKit::AddRect(parent, name, anchor, kCentre, position, size);
}

// Insets count inwards from the parent's edges, `insetMin` for left and bottom, `insetMax` for
// right and top. A negative value pushes that edge outside the parent.
dv::RectTransform* Stretch(dv::Transform& parent, std::string_view name, Vec2 insetMin, Vec2 insetMax) {
    return UiKit::AddStretch(parent, name, insetMin, insetMax);
}

// The rect must have its final height before this call: the scale for sliced sprites is worked out
// once from the current size and does not follow later resizing.
dv::Image* Picture(dv::RectTransform& rect, Look look, bool catchesTouches) {
    dv::Image* image = UiKit::AddImage(rect, look.sprite, look.tint, catchesTouches);
    if (look.sprite && look.sprite->sliced()) {
        // Round ends stay round at any height below the sprite's own.
        const float h = rect.size().y;
        // A zero height would divide by zero below. Rects at least as tall as the sprite keep the
        // image's existing multiplier.
        if (h > 0 && h < static_cast<float>(look.sprite->rect.h)) {
            // A sprite 120 high on a rect 48 high gets 120 / 48 = 2.5, which shrinks its borders
            // to match.
            image->pixelsPerUnitMultiplier = static_cast<float>(look.sprite->rect.h) / h;
        }
    } else {
        // Unsliced art keeps its proportions inside the rect, while a look with no sprite has none
        // to keep and fills the whole rect with its tint.
        image->preserveAspect = look.sprite != nullptr;
    }
    return image;
}

dv::Text* Label(dv::Transform& parent, std::string_view name, std::string text, float size, Vec2 position,
                Vec2 box, Color color, bool outline) {
    return LabelAt(parent, name, kCentre, std::move(text), size, position, box, color, outline);
}

dv::Text* LabelAt(dv::Transform& parent, std::string_view name, Vec2 anchor, std::string text, float size,
                  Vec2 position, Vec2 box, Color color, bool outline) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, box);
    dv::Text* label = UiKit::AddText(*rect, std::move(text), size, color);
    // Long text shrinks to fit the box, down to half the requested size: a size of 34 may drop to
    // 17 but never grows past 34.
    label->bestFit = true;
    label->bestFitMaxSize = size;
    label->bestFitMinSize = size * 0.5f;
    if (outline) UiKit::Outline(*label, 3);
    return label;
}

dv::Image* Plate(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    return Picture(*Rect(parent, name, anchor, position, size), Art("panel_dark", "panel", Color::White()),
                   true);
}

dv::Image* Card(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    return Picture(*Rect(parent, name, anchor, position, size),
                   Art("panel_card", "rounded_rect", palette::kPanelRim));
}

// The button component sits on the outer rect and the visuals hang under "Body". `label` and
// `face` are optional outputs for callers that change the caption or picture later; they are left
// untouched when null.
ButtonBase* PillButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view pill, std::string caption, float fontSize,
                       std::function<void()> onClick, dv::Text** label, dv::Image** face) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    dv::RectTransform* body = Stretch(*rect, "Body");
    // Equal and opposite vertical insets move the shadow down 8 units without changing its height.
    Picture(*Stretch(*body, "Shadow", {0, -8}, {0, 8}), Shape("pill", Color(0, 0, 0, 0.35f)));
    dv::RectTransform* faceRect = Stretch(*body, "Face");
    dv::Image* faceImage = Picture(*faceRect, Art(pill, "pill", palette::kMint), true);
    dv::RectTransform* textRect = Stretch(*faceRect, "Text", {24, 6}, {24, 6});
    dv::Text* text = UiKit::AddText(*textRect, std::move(caption), fontSize, Color::White());
    text->bestFit = true;
    text->bestFitMaxSize = fontSize;
    text->bestFitMinSize = fontSize * 0.5f;
    UiKit::Outline(*text, 3);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    // An empty function is not registered, since calling an empty std::function throws. Callers
    // can pass nullptr and add a listener to the returned button afterwards.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (label) *label = text;
    if (face) *face = faceImage;
    return button;
}

ButtonBase* RoundButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, float size,
                        std::string_view icon, std::function<void()> onClick) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, {size, size});
    dv::RectTransform* body = Stretch(*rect, "Body");
    Picture(*Stretch(*body, "Shadow", {0, -6}, {0, 6}), Shape("circle", Color(0, 0, 0, 0.35f)));
    Picture(*Stretch(*body, "Face"), Art("btn_round", "circle", palette::kMint), true);
    // A fifth of the size is left free on each side, so a button of 110 has margins of 22 and an
    // icon of 66.
    Picture(*Stretch(*body, "Icon", {size * 0.2f, size * 0.2f}, {size * 0.2f, size * 0.2f}),
            Art(icon, "circle"));
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

ButtonBase* TileButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view icon, std::string caption, std::function<void()> onClick) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    dv::RectTransform* body = Stretch(*rect, "Body");
    Picture(*Stretch(*body, "Shadow", {0, -8}, {0, 8}), Shape("rounded_rect", Color(0, 0, 0, 0.35f)));
    Picture(*Stretch(*body, "Face"), Art("panel_card", "rounded_rect", palette::kPanelRim), true);
    // The icon scales with the tile's width, but its offset and the caption's scale with the
    // height. A 200 by 240 tile gets a 112 icon centred 28.8 above the middle and a caption 79.2
    // below it, so a wide, low tile can make the two overlap.
    const float iconSize = size.x * 0.56f;
    Picture(*Rect(*body, "Icon", kCentre, {0, size.y * 0.12f}, {iconSize, iconSize}), Art(icon, "circle"));
    Label(*body, "Caption", std::move(caption), 34, {0, -size.y * 0.33f}, {size.x - 16, 48});
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

dv::Text* Price(dv::Transform& parent, std::string_view name, Vec2 position, Vec2 size, std::string_view icon,
                std::string value, float fontSize) {
    dv::RectTransform* rect = Rect(parent, name, kCentre, position, size);
    Picture(*rect, Shape("pill", palette::kDeep.withAlpha(0.85f)));
    // Icon and text are laid out from the height alone. At a height of 60 the icon is 57 across
    // and centred 33 from the left, ending at 61.5; the value starts at 63 and stops 18 short of
    // the right end.
    Picture(*Rect(*rect, "Icon", kLeft, {size.y * 0.55f, 0}, {size.y * 0.95f, size.y * 0.95f}),
            Art(icon, "circle"));
    dv::RectTransform* textRect = Stretch(*rect, "Value", {size.y * 1.05f, 0}, {size.y * 0.3f, 0});
    dv::Text* text = UiKit::AddText(*textRect, std::move(value), fontSize, Color::White());
    text->bestFit = true;
    text->bestFitMaxSize = fontSize;
    text->bestFitMinSize = fontSize * 0.5f;
    UiKit::Outline(*text, 3);
    return text;
}

dv::Slider* Bar(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    dv::RectTransform* rect = Rect(parent, name, anchor, position, size);
    auto* slider = rect->gameObject().AddComponent<dv::Slider>();
    // The bar displays progress and takes no input; callers move it through the returned slider.
    slider->interactable = false;
    Picture(*Stretch(*rect, "Background"), Art("bar_bg", "pill", palette::kDeep));
    // The slider sizes the fill within this inset area, so even a full bar leaves a 6 unit rim of
    // background showing.
    dv::RectTransform* area = Stretch(*rect, "Fill Area", {6, 6}, {6, 6});
    dv::RectTransform* fill = Stretch(*area, "Fill");
    Picture(*fill, Art("bar_fill", "pill", palette::kMint));
    slider->fillRect = fill;
    return slider;
}

dv::Image* Dim(dv::Transform& parent, std::string_view name, float alpha) {
    // With no sprite this is a flat colour over the whole parent, and it catches touches so that
    // they don't reach controls underneath.
    return UiKit::AddImage(*Stretch(parent, name), nullptr, Color(0.05f, 0.03f, 0.1f, alpha), true);
}

// Lays out a full-screen panel and hands its parts back in the frame, with `headingTop` as the gap
// above the heading. Callers put their content under `frame.body`.
PanelFrame MenuPanel(dv::Transform& canvas, std::string_view name, std::string title, std::string_view icon,
                     float headingTop) {
    PanelFrame frame;
    frame.root = Stretch(canvas, name);
    // Being on the root, the group covers the backdrop, heading and body together.
    frame.group = frame.root->gameObject().AddComponent<dv::CanvasGroup>();
    UiKit::AddImage(*Stretch(*frame.root, "Backdrop"), dv::SpriteAtlas::Get("bg_home"), Color::White(), true);
    UiKit::AddImage(*Stretch(*frame.root, "Shade"), nullptr, palette::kDeep.withAlpha(0.45f));

    constexpr float kHeadingHeight = 150;
    // The plate is placed by its centre, hence the half height. A `headingTop` of 40 puts the
    // centre 115 below the top, so the plate spans 40 to 190.
    dv::Image* heading =
        Plate(*frame.root, "Heading", kTop, {0, -headingTop - kHeadingHeight / 2}, {1020, kHeadingHeight});
    dv::Transform& plate = heading->transform();
    Picture(*Rect(plate, "Icon", kLeft, {90, 0}, {100, 100}), Art(icon, "circle"));
    // The 620 wide title is centred on the 1020 plate and spans 200 to 820, clear of the icon
    // ending at 140 and the close button starting at 885. Widening any of them uses up that room.
    frame.title = Label(plate, "Title", std::move(title), 72, {0, 0}, {620, 110});
    // No action is attached here, so the button does nothing until the caller adds a listener to
    // `frame.close`.
    frame.close = RoundButton(plate, "ButtonClose", kRight, {-80, 0}, 110, "icon_close", nullptr);
    // The top inset follows the heading down with a gap of 20: for a `headingTop` of 40 the body
    // starts at 210.
    frame.body = Stretch(*frame.root, "Body", {30, 40}, {30, headingTop + kHeadingHeight + 20});
    return frame;
}

}  // namespace HomeKit
