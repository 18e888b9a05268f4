/*
 * Draws the eggs of four rarities and registers each at two sizes. RegisterEggArt pairs a name
 * with an EggLook and hands Add a painter that calls paintEgg, once at scale 1 for the icon and
 * once at kLargeScale for the large egg. paintEgg works in layers: glow and shadow, outlined
 * shell, a pattern chosen by kind and clipped to the shell, then shading and a highlight over
 * everything.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/Palette.hpp"

#include <string>
#include <tuple>
#include <vector>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

// The egg painters are written on a 112 x 128 design; the frame scales them to the icon and to the
// hatching overlay's large egg alike.
constexpr float kDesignWidth = 112;
constexpr float kDesignHeight = 128;
// Makes the large egg 336 by 384 pixels.
constexpr float kLargeScale = 3;

// The kind selects the pattern: 0 spots, 1 a band, 2 stars, and any other value flames. For
// flames, the pattern colour is used at their tips.
struct EggLook {
    Color top, bottom, outline, pattern;
    int kind;
};

void paintEgg(ArtCanvas& c, const ArtFrame& f, const EggLook& look) {
    // Centred at (56, 68) with radii 40 and 54, the egg spans about x 16 to 96 and y 14 to 122,
    // which leaves room for the outline, shadow and glow.
    ArtShape egg = art::Egg(f(56, 68), {f(40), f(54)}, 0.16f);
    if (look.kind == 3) art::Glow(c, egg, f(12), palette::kGold.withAlpha(0.55f));
    art::Shadow(c, egg, {0, f(4)}, f(4), art::kInk.withAlpha(0.35f));
    // The gradient ends come from the egg's bounds, which are already on the canvas, so they must
    // not go through f again.
    art::FillOutlined(
        c, egg,
        Paint::Linear({0, egg.bounds.y}, {0, egg.bounds.y + egg.bounds.height}, look.top, look.bottom),
        look.outline, f(4.5f));
    switch (look.kind) {
        case 0:  // spots
            for (auto [x, y, r] : {std::tuple{40.0f, 50.0f, 9.0f},
                                   {70.0f, 40.0f, 6.0f},
                                   {76.0f, 82.0f, 10.0f},
                                   {44.0f, 96.0f, 7.0f},
                                   {58.0f, 70.0f, 5.0f}}) {
                art::FillClipped(c, art::Circle(f(x, y), f(r)), egg, look.pattern);
            }
            break;
        case 1: {  // a zig-zag band
            std::vector<Vec2> band;
            for (int i = 0; i <= 8; ++i) band.push_back(f(8 + i * 12.0f, i % 2 == 0 ? 62.0f : 74.0f));
            // The lower edge is walked backwards so the outline closes without crossing itself. It
            // runs 16 below the upper edge, 78 under 62 and 90 under 74, and both reach past the
            // egg's sides, where the clip trims them.
            for (int i = 8; i >= 0; --i) band.push_back(f(8 + i * 12.0f, i % 2 == 0 ? 78.0f : 90.0f));
            art::FillClipped(c, art::Polygon(band), egg, look.pattern);
            break;
        }
        case 2:  // stars
            for (auto [x, y, r] : {std::tuple{42.0f, 54.0f, 10.0f},
                                   {72.0f, 76.0f, 12.0f},
                                   {50.0f, 96.0f, 7.0f},
                                   {70.0f, 36.0f, 6.0f}}) {
                art::FillClipped(
                    c, art::Grow(art::Polygon(art::StarPoints(f(x, y), f(r), f(r * 0.45f), 5)), f(1)), egg,
                    look.pattern);
            }
            break;
        default: {  // flames rising from the bottom
            ArtShape flames = art::RoundBox(f(dv::Rect{0, 96, 112, 40}), 0);
            // Tongues stand at x = 20, 38, 56, 74 and 92, with tips at 78 and 66 in turn. Their
            // bases are 22 wide but only 18 apart, so neighbours merge.
            for (int i = 0; i < 5; ++i) {
                float x = 20 + i * 18;
                flames =
                    art::Union(flames, art::Capsule(f(x, 104), f(x + 2, i % 2 ? 66.0f : 78.0f), f(11), f(2)));
            }
            art::FillClipped(c, flames, egg,
                             Paint::Linear(f(0, 120), f(0, 66), Color::Hex(0xff5a2f), look.pattern));
            // The sparkles are not clipped, so they can stick out past the egg's edge.
            art::Fill(c, art::Polygon(art::StarPoints(f(80, 28), f(10), f(2.5f), 4)), Color::White());
            art::Fill(c, art::Polygon(art::StarPoints(f(26, 46), f(7), f(2), 4)), Color::White());
            break;
        }
    }
    // Painted after the pattern, so the pattern is shaded along with the shell.
    art::Crescent(c, egg, {f(-7), f(-6)}, f(6), art::Darker(look.bottom, 0.25f).withAlpha(0.45f));
    const Vec2 at = f(38, 36);
    art::FillClipped(c, art::Rotate(art::Ellipse(at, {f(9), f(14)}), at, 20), egg, Color(1, 1, 1, 0.55f));
}

}  // namespace

namespace art {

void RegisterEggArt(SpriteNameList& names) {
    const std::pair<const char*, EggLook> eggs[] = {
        {"Normal",
         {Color::Hex(0xfffaf0), Color::Hex(0xe8dcc0), Color::Hex(0x7a6a50), Color::Hex(0x8fd64a), 0}},
        {"Rare", {Color::Hex(0xa8c8ff), Color::Hex(0x4a7cf0), Color::Hex(0x1a2f7a), Color::Hex(0xe6f0ff), 1}},
        {"Epic", {Color::Hex(0xe8b8ff), Color::Hex(0xa05ae8), Color::Hex(0x4a1a7a), Color::Hex(0xfff0a0), 2}},
        {"Legendry",
         {Color::Hex(0xfff0a0), Color::Hex(0xffb300), Color::Hex(0x8a4a00), Color::Hex(0xffe680), 3}},
    };
    // The look is copied into the painter, which therefore does not depend on the local array.
    for (const auto& [name, look] : eggs) {
        Add(names, std::string("icon_egg_") + name, static_cast<int>(kDesignWidth),
            static_cast<int>(kDesignHeight), [look](ArtCanvas& c) {
                paintEgg(c, ArtFrame{{0, 0}, 1}, look);
            });
    }
    // The large eggs are painted afresh at their own scale, not enlarged from the icons, so their
    // edges stay sharp.
    for (const auto& [name, look] : eggs) {
        Add(names, std::string("egg_") + name, static_cast<int>(kDesignWidth * kLargeScale),
            static_cast<int>(kDesignHeight * kLargeScale), [look](ArtCanvas& c) {
                paintEgg(c, ArtFrame{{0, 0}, kLargeScale}, look);
            });
    }
}

}  // namespace art
