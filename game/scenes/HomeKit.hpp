#pragma once

#include "engine/core/Math.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/UiKit.hpp"

#include <functional>
#include <string>
#include <string_view>

class ButtonBase;

namespace dv {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
struct Sprite;
class Text;
class Transform;
}  // namespace dv

// The bricks of the home screen and its panels, in the game's look. Positions and sizes are canvas
// units (1080 wide); every element is centred on its position from the anchor point of its parent.
namespace HomeKit {

using dv::Color;
using dv::Vec2;

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kRight{1, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};

constexpr Color kGemBlue = palette::kGem;
constexpr Color kBookPink = palette::kBook;

using UiKit::Art;
using UiKit::Look;

Look Shape(std::string_view engineSprite, Color tint);

dv::RectTransform* Rect(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size);
dv::RectTransform* Stretch(dv::Transform& parent, std::string_view name, Vec2 insetMin = {},
                           Vec2 insetMax = {});
// Sliced sprites keep round ends at any height; other sprites keep their aspect.
dv::Image* Picture(dv::RectTransform& rect, Look look, bool catchesTouches = false);
dv::Text* Label(dv::Transform& parent, std::string_view name, std::string text, float size, Vec2 position,
                Vec2 box, Color color = Color::White(), bool outline = true);
// The same, placed from the `anchor` point of its parent.
dv::Text* LabelAt(dv::Transform& parent, std::string_view name, Vec2 anchor, std::string text, float size,
                  Vec2 position, Vec2 box, Color color = Color::White(), bool outline = true);
// A rounded dark panel with its rim.
dv::Image* Plate(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size);
// A lighter card inside a panel.
dv::Image* Card(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size);

// A pill button with a drop shadow and a bold label; the press scales face and shadow together.
// `label` receives the caption when asked for.
ButtonBase* PillButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view pill, std::string caption, float fontSize,
                       std::function<void()> onClick, dv::Text** label = nullptr, dv::Image** face = nullptr);
// A round icon button (a disc with an icon).
ButtonBase* RoundButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, float size,
                        std::string_view icon, std::function<void()> onClick);
// A square tile with an icon over a caption, the look of the home's menu buttons.
ButtonBase* TileButton(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view icon, std::string caption, std::function<void()> onClick);
// A price on a pill: an icon and a number. Answers the number's label.
dv::Text* Price(dv::Transform& parent, std::string_view name, Vec2 position, Vec2 size, std::string_view icon,
                std::string value, float fontSize);
// A bar slider (0..1, not draggable) in the bar art.
dv::Slider* Bar(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size);
// A full-screen dimmer that takes every press.
dv::Image* Dim(dv::Transform& parent, std::string_view name, float alpha = 0.72f);

// A menu panel's frame: full-screen, with the home backdrop, a heading plate under the currency bar
// and a close button. `body` is the area below the heading.
struct PanelFrame {
    dv::RectTransform* root = nullptr;
    dv::CanvasGroup* group = nullptr;
    dv::RectTransform* body = nullptr;
    ButtonBase* close = nullptr;
    dv::Text* title = nullptr;
};
// `headingTop`: how far below the top edge the heading plate starts (leaves room for the bar).
PanelFrame MenuPanel(dv::Transform& canvas, std::string_view name, std::string title, std::string_view icon,
                     float headingTop);

}  // namespace HomeKit
