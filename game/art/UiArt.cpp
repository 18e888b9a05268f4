/*
 * Paints the interface sprites: buttons, panels, bars, the combo badge, the banner, the toast and
 * a dimmer. RegisterUiArt pairs each name with a canvas size, a painter and, for stretchable
 * sprites, slice borders. The painters work in fixed coordinates of that canvas and layer from
 * back to front, so the order of the fills matters. A change to a painter's margins or corner
 * radius has to be matched by the size and borders in its registration.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/Palette.hpp"

#include <vector>

using dv::Color;
using dv::Paint;
using dv::Rect;
using dv::Vec2;

namespace {

// The face runs from top to bottom as a gradient; lip is the flat colour of the edge showing below
// it.
struct PillLook {
    Color top, bottom, lip;
};

// A pill with a darker lip under it, so it reads as a button that can be pressed.
void paintPill(ArtCanvas& c, const PillLook& look) {
    Rect face{4, 4, 120, 80};
    // A radius of 40 is half the face's height of 80, so both ends are full half circles.
    ArtShape body = art::RoundBox(face, 40);
    // The lip is the face moved down by 7, ending at y 91 of the 96 available. Only the strip from
    // 84 to 91 shows along the straight part once the face is painted over it.
    ArtShape lip = art::Translate(body, {0, 7});
    art::Shadow(c, lip, {0, 2}, 3, art::kInk.withAlpha(0.4f));
    art::Fill(c, lip, look.lip);
    art::Fill(c, body, Paint::Linear({0, 4}, {0, 84}, look.top, look.bottom));
    art::Crescent(c, body, {0, 3}, 1.5f, Color(1, 1, 1, 0.45f));
    art::FillClipped(c, art::RoundBox({18, 10, 92, 26}, 13), body,
                     Paint::Linear({0, 10}, {0, 36}, Color(1, 1, 1, 0.4f), Color(1, 1, 1, 0.06f)));
}

void paintRoundButton(ArtCanvas& c) {
    // The circle spans y 6 to 98, the same range as the face gradient below; the lip under it
    // reaches 104 of the canvas's 112.
    ArtShape body = art::Circle({56, 52}, 46);
    art::Shadow(c, art::Translate(body, {0, 6}), {0, 2}, 3, art::kInk.withAlpha(0.4f));
    art::Fill(c, art::Translate(body, {0, 6}), Color::Hex(0x13876f));
    art::Fill(c, body, Paint::Linear({0, 6}, {0, 98}, Color::Hex(0x6ff2cf), palette::kMint));
    art::Crescent(c, body, {0, 3}, 1.5f, Color(1, 1, 1, 0.45f));
    art::FillClipped(c, art::Ellipse({56, 28}, {34, 16}), body,
                     Paint::Linear({0, 12}, {0, 44}, Color(1, 1, 1, 0.4f), Color(1, 1, 1, 0.04f)));
}

void paintPanel(ArtCanvas& c) {
    ArtShape panel = art::RoundBox({0, 0, 96, 96}, 24);
    art::Fill(c, panel, palette::kPanelRim);
    // Shrinking by 4 leaves the first fill visible as a rim 4 wide.
    ArtShape inner = art::Grow(panel, -4);
    art::Fill(c, inner, Paint::Linear({0, 4}, {0, 92}, Color::Hex(0x443a60), palette::kPanel));
    art::Crescent(c, inner, {0, 3}, 2, Color(1, 1, 1, 0.08f));
}

void paintCard(ArtCanvas& c) {
    ArtShape card = art::RoundBox({2, 2, 92, 92}, 20);
    art::Fill(c, card, Color::Hex(0x8a80a8));
    ArtShape inner = art::Grow(card, -3);
    art::Fill(c, inner, Paint::Linear({0, 4}, {0, 92}, Color::Hex(0x584e7a), Color::Hex(0x453b63)));
    art::Crescent(c, inner, {0, 3}, 2, Color(1, 1, 1, 0.15f));
    // This offset points the opposite way to the light crescent's, so the shade falls on the
    // opposite edge.
    art::Crescent(c, inner, {0, -4}, 3, art::kInk.withAlpha(0.3f));
}

void paintBarBack(ArtCanvas& c) {
    // The radius is half the height, which makes the ends round; the 22-wide side borders in the
    // registration contain them.
    ArtShape bar = art::RoundBox({0, 0, 96, 40}, 20);
    art::Fill(c, bar, palette::kPanelRim);
    ArtShape inner = art::Grow(bar, -2.5f);
    art::Fill(c, inner, palette::kDeep.withAlpha(0.95f));
    art::Crescent(c, inner, {0, -5}, 3, Color(0, 0, 0, 0.35f));
}

void paintBarFill(ArtCanvas& c, Color top, Color bottom) {
    // Starts 4 in from the canvas edge, while the inner area of paintBarBack starts at 2.5. Laid
    // over each other at the same size, the two leave a gap of 1.5 around the fill. Both are
    // registered at 96 x 40 with equal borders, so they stretch alike.
    ArtShape fill = art::RoundBox({4, 4, 88, 32}, 16);
    art::Fill(c, fill, Paint::Linear({0, 4}, {0, 36}, top, bottom));
    art::Crescent(c, fill, {0, -4}, 2, art::Darker(bottom, 0.2f).withAlpha(0.5f));
    art::FillClipped(c, art::RoundBox({10, 7, 76, 10}, 5), fill, Color(1, 1, 1, 0.45f));
}

void paintComboBadge(ArtCanvas& c) {
    ArtShape burst = art::Grow(art::Flower({80, 80}, 58, 16, 11, -90, true), 2);
    art::Shadow(c, burst, {0, 4}, 5, art::kInk.withAlpha(0.45f));
    // The white shape is 3 larger than the burst painted next, which leaves a white outline. The
    // core below gets its darker ring in the same way.
    art::Fill(c, art::Grow(burst, 3), Color::White());
    art::Fill(c, burst, Paint::Radial({80, 64}, 80, Color::Hex(0xffe680), Color::Hex(0xff7a2f)));
    ArtShape core = art::Circle({80, 80}, 44);
    art::Fill(c, art::Grow(core, 3), Color::Hex(0xe05a1e));
    art::Fill(c, core, Paint::Linear({0, 36}, {0, 124}, Color::Hex(0xff9a4a), Color::Hex(0xff5a2f)));
    art::FillClipped(c, art::Ellipse({80, 56}, {34, 18}), core, Color(1, 1, 1, 0.3f));
}

void paintBanner(ArtCanvas& c) {
    const Color face = Color::Hex(0xff7ab8), dark = Color::Hex(0xc23a72), fold = Color::Hex(0x8a1f4a);
    // The tails are painted before the band so that it hides their inner ends: they run to x 72,
    // and the band starts at 56.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> tail = {{8, 40}, {72, 40}, {72, 98}, {8, 98}, {26, 69}};
        // Mirrors about x 192, the middle of the 384-wide canvas, so the tail's outer edge at 8
        // lands at 376.
        if (side > 0) tail = art::MirroredX(tail, 192);
        ArtShape t = art::Grow(art::Polygon(tail), 2);
        art::Shadow(c, t, {0, 3}, 3, art::kInk.withAlpha(0.35f));
        art::Fill(c, t, Paint::Linear({0, 40}, {0, 98}, dark, art::Darker(dark, 0.2f)));
        // The fold's top edge at y 84 lies 2 above the band's bottom at 86, so the band overlaps
        // it and no gap shows between them.
        std::vector<Vec2> tuck = {{56, 84}, {72, 84}, {72, 98}};
        if (side > 0) tuck = art::MirroredX(tuck, 192);
        art::Fill(c, art::Polygon(tuck), fold);
    }
    ArtShape band = art::RoundBox({56, 16, 272, 70}, 10);
    art::Shadow(c, band, {0, 4}, 4, art::kInk.withAlpha(0.4f));
    art::Fill(c, band, Paint::Linear({0, 16}, {0, 86}, art::Lighter(face, 0.25f), face));
    art::Fill(c, art::Band(art::Grow(band, -6), 2.5f), Color(1, 1, 1, 0.55f));
    // This highlight has square corners; clipping it to the band gives it the band's rounded ones.
    art::FillClipped(c, art::RoundBox({56, 16, 272, 22}, 0), band, Color(1, 1, 1, 0.22f));
}

void paintToast(ArtCanvas& c) {
    // The rounded ends finish at x 32 (2 + 30), exactly the side border given in the registration.
    ArtShape toast = art::RoundBox({2, 2, 124, 60}, 30);
    art::Fill(c, toast, palette::kPanelRim.withAlpha(0.85f));
    art::Fill(c, art::Grow(toast, -2), Color::Hex(0x1a1530, 0.9f));
}

}  // namespace

namespace art {

void RegisterUiArt(SpriteNameList& names) {
    // To add a pill colour, add a row here; the loop below gives every row the same painter, size
    // and borders.
    const std::pair<const char*, PillLook> pills[] = {
        {"btn_pill_mint", {Color::Hex(0x6ff2cf), palette::kMint, Color::Hex(0x13876f)}},
        {"btn_pill_teal", {Color::Hex(0x3ec4b8), palette::kTeal, Color::Hex(0x0b5a56)}},
        {"btn_pill_gold", {Color::Hex(0xffe27a), palette::kGold, Color::Hex(0xc27a00)}},
        {"btn_pill_danger", {Color::Hex(0xff9094), palette::kDanger, Color::Hex(0xb02a38)}},
        {"btn_pill_grey", {Color::Hex(0xb8b0c8), Color::Hex(0x8a82a0), Color::Hex(0x5a5270)}},
    };
    // The straight middle of a pill stretches; its round ends and its lip stay as painted.
    for (const auto& [name, look] : pills) {
        // The look is captured by value because the pills array ends with this function, and the
        // painter must not depend on it. The side borders of 44 are the face's margin of 4 plus
        // its radius of 40, leaving 40 of the 128 columns to stretch.
        Add(names, name, 128, 96, [look](ArtCanvas& c) { paintPill(c, look); }, 100, {0.5f, 0.5f},
            {44, 44, 44, 42});
    }
    Add(names, "btn_round", 112, 112, paintRoundButton);
    Add(names, "panel_dark", 96, 96, paintPanel, 100, {0.5f, 0.5f}, {32, 32, 32, 32});
    Add(names, "panel_card", 96, 96, paintCard, 100, {0.5f, 0.5f}, {30, 30, 30, 30});
    Add(names, "bar_bg", 96, 40, paintBarBack, 100, {0.5f, 0.5f}, {22, 19, 22, 19});
    Add(names, "bar_fill", 96, 40,
        [](ArtCanvas& c) { paintBarFill(c, Color::Hex(0x7ff5d6), Color::Hex(0x1fbf98)); }, 100, {0.5f, 0.5f},
        {22, 19, 22, 19});
    Add(names, "bar_fill_hp", 96, 40,
        [](ArtCanvas& c) { paintBarFill(c, Color::Hex(0xff9aa0), Color::Hex(0xe8304f)); }, 100, {0.5f, 0.5f},
        {22, 19, 22, 19});
    Add(names, "badge_combo", 160, 160, paintComboBadge);
    // The side borders of 96 take in the tails, the folds and the band's rounded corners, so only
    // plain band between x 96 and 288 stretches sideways.
    Add(names, "banner", 384, 112, paintBanner, 100, {0.5f, 0.5f}, {96, 44, 96, 44});
    Add(names, "toast_bg", 128, 64, paintToast, 100, {0.5f, 0.5f}, {32, 30, 32, 30});
    // A dimmer that is translucent by itself, for sheets whose image fades to a full alpha.
    Add(names, "dim_soft", 8, 8, [](ArtCanvas& c) {
        // The loop bounds repeat the 8 x 8 size registered above; change them together, or part of
        // the sprite is left unpainted.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) c.SetPixel(x, y, Color(0.05f, 0.03f, 0.1f, 0.6f));
    });
}

}  // namespace art
