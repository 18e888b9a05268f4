#pragma once

#include "engine/core/Math.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"

#include <string>
#include <string_view>

namespace dv {
class Image;
class RectTransform;
struct Sprite;
class Transform;
}  // namespace dv

// The bricks every screen's layout is built from, in the game's palette. Sizes are canvas units.
namespace UiKit {

constexpr dv::Color kDeep = palette::kDeep;
constexpr dv::Color kPanel = palette::kPanel;
constexpr dv::Color kRim = palette::kPanelRim;
constexpr dv::Color kTextOnDark = palette::kText;
constexpr dv::Color kMint = palette::kMint;
constexpr dv::Color kGold = palette::kGold;
constexpr dv::Color kDanger = palette::kDanger;

// A bare rect transform under `parent`, to be placed by the caller.
dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name);
// An element of `size` whose `pivot` sits at `position` from the `anchor` point of its parent.
dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 pivot,
                           dv::Vec2 position, dv::Vec2 size);
// Fills the parent, pulled in by `insetMin` at the bottom left and `insetMax` at the top right.
dv::RectTransform* AddStretch(dv::Transform& parent, std::string_view name, dv::Vec2 insetMin = {},
                              dv::Vec2 insetMax = {});

// Sliced sprites are drawn sliced. Only images that catch touches stop them reaching what lies below.
dv::Image* AddImage(dv::RectTransform& rect, const dv::Sprite* sprite, dv::Color tint,
                    bool catchesTouches = false);
// Labels never swallow a touch meant for the button under them.
dv::Text* AddText(dv::RectTransform& rect, std::string text, float size, dv::Color color,
                  dv::TextAnchor alignment = dv::TextAnchor::MiddleCenter);
// The dark rim that keeps light text readable over bright art.
void Outline(dv::Text& label, float width = 4);

// A game sprite with the tint it is drawn in: the painted sprite in white, or an engine shape tinted
// in the role's colour where the art lacks it.
struct Look {
    const dv::Sprite* sprite = nullptr;
    dv::Color tint = dv::Color::White();
};
Look Art(std::string_view name, std::string_view fallback = "rounded_rect", dv::Color fallbackTint = kRim);

// A sound effect, when the sound manager is up (layouts are also built in tests without one).
void PlayEffect(const std::string& name);

}  // namespace UiKit
