#pragma once

#include "engine/core/Math.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/UiKit.hpp"

#include <functional>
#include <string>
#include <string_view>

class ButtonBase;

namespace dv {
class Camera;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace dv

// The pieces every scene builder places, in the game's look: the main camera, the UI canvas, rounded
// panels, bold labels and pill buttons. Positions and sizes are canvas units (1080 wide).
namespace SceneKit {

constexpr float kDefaultOrthographicSize = 5.0f;

using UiKit::kDanger;
using UiKit::kGold;
using UiKit::kMint;
using UiKit::kTextOnDark;
constexpr dv::Color kHeading = dv::Color::Hex(0xffffff);
constexpr dv::Color kTeal = palette::kTeal;

// Anchors: where in the parent an element is placed.
constexpr dv::Vec2 kTop{0.5f, 1.0f};
constexpr dv::Vec2 kCentre{0.5f, 0.5f};
constexpr dv::Vec2 kBottom{0.5f, 0.0f};

// The camera tagged "MainCamera" at the origin.
dv::Camera* AddMainCamera(dv::Scene& scene, float orthographicSize = kDefaultOrthographicSize);
// A root canvas scaled against 1080 x 1920, matching the width.
dv::RectTransform* AddCanvas(dv::Scene& scene, std::string_view name = "Canvas", int sortingOrder = 0);
// An element of `size` whose centre sits at `position` from the `anchor` point of its parent.
dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 position,
                           dv::Vec2 size);
// A rounded panel with its rim.
dv::Image* AddPanel(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 position,
                    dv::Vec2 size);
// A centred bold label.
dv::Text* AddLabel(dv::Transform& parent, std::string_view name, std::string text, float fontSize,
                   dv::Vec2 position, dv::Vec2 size, dv::Color color = kHeading);
// A pill button with a label that shrinks under the finger and runs `onClick`.
ButtonBase* AddButton(dv::Transform& parent, std::string_view name, std::string label, dv::Vec2 anchor,
                      dv::Vec2 position, dv::Color face, std::function<void()> onClick);

// A scene's heading card: a panel near the top with a large title and a line under it.
struct TitleCard {
    dv::Image* panel = nullptr;
    dv::Text* heading = nullptr;
    dv::Text* subtitle = nullptr;
};
TitleCard AddTitleCard(dv::Transform& parent, std::string heading, std::string subtitle);

}  // namespace SceneKit
