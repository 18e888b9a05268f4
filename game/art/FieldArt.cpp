/*
 * Paints the sprites of the play field (blocks and their overlays, balls, the rocket, the launcher
 * pad, aim and effect bits) and registers them with the atlas. The painters build shapes in pixel
 * coordinates with y growing downwards and lay them on from back to front, so the order of the
 * fills decides what stays visible. RegisterFieldArt only hands the painters to Add; they run
 * later and possibly on several threads, so they must not write to shared state. PaintRocket works
 * through an ArtFrame instead of fixed pixels, which lets the rocket's icon reuse it at another
 * scale.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/Palette.hpp"

#include <algorithm>
#include <string>

using dv::Color;
using dv::Paint;
using dv::Rect;
using dv::Vec2;

namespace {

constexpr int kBlockSize = 128;
// The body spans x 8 to 120 and y 6 to 118. Lowered by kBlockLip, its lip ends at y 124, still 4
// px inside the 128 px canvas.
constexpr Rect kBlockBody{8, 6, 112, 112};
constexpr float kBlockRadius = 24;
constexpr float kBlockLip = 6;

// The bottom colour also gives the lip and the lower bevel their darker shades, so changing it
// recolours all three.
struct BlockLook {
    Color top, bottom;
};

// Bright, clearly different hues; white numbers with a dark outline read on all of them.
constexpr BlockLook kBlockLooks[GameArt::kBlockLookCount] = {
    {Color::Hex(0xff9ccf), Color::Hex(0xf0508f)}, {Color::Hex(0xffc266), Color::Hex(0xff7b2e)},
    {Color::Hex(0xffe36e), Color::Hex(0xffa81f)}, {Color::Hex(0x6ff2cf), Color::Hex(0x1fbf98)},
    {Color::Hex(0x7ddcff), Color::Hex(0x3a8bff)}, {Color::Hex(0xc4a0ff), Color::Hex(0x7c52f0)},
    {Color::Hex(0xff9580), Color::Hex(0xff4f63)}, {Color::Hex(0xc7f36a), Color::Hex(0x54c03a)},
};

void paintBlock(ArtCanvas& c, const BlockLook& look) {
    ArtShape body = art::RoundBox(kBlockBody, kBlockRadius);
    ArtShape lip = art::Translate(body, {0, kBlockLip});
    // The lip goes down before the body, which then covers all of it but the 6 px that stick out
    // below and read as the block's thickness.
    art::Fill(c, lip, art::Darker(look.bottom, 0.35f));
    art::Fill(c, body,
              Paint::Linear({0, kBlockBody.y}, {0, kBlockBody.y + kBlockBody.height}, look.top, look.bottom));
    // Bevel: a darker band along the bottom edge, a light one along the top.
    art::Crescent(c, body, {0, -7}, 3, art::Darker(look.bottom, 0.15f).withAlpha(0.55f));
    art::Crescent(c, body, {0, 4}, 1.5f, Color(1, 1, 1, 0.5f));
    // Gloss over the upper third.
    ArtShape gloss = art::RoundBox({18, 13, 92, 36}, 17);
    // Clipping to the body keeps the gloss from spilling over the block's rounded corners.
    art::FillClipped(c, gloss, body,
                     Paint::Linear({0, 13}, {0, 49}, Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.04f)));
    art::Fill(c, art::Circle({27, 24}, 5), Color(1, 1, 1, 0.85f));
    art::Fill(c, art::Circle({38, 19}, 2.5f), Color(1, 1, 1, 0.7f));
}

// How far inside the block's edge the shadow is left out: more than a hit's 5% squeeze of the block.
constexpr float kShadowHiddenInset = 6;

void paintBlockShadow(ArtCanvas& c) {
    // Body and lip must match the shapes in paintBlock, or the cleared middle would no longer lie
    // under the painted block.
    ArtShape body = art::RoundBox(kBlockBody, kBlockRadius);
    art::Shadow(c, body, {0, kBlockLip + 3}, 8, art::kInk.withAlpha(0.45f));
    // The block covers the shadow's middle. Left clear there, the shadow costs the software renderer
    // only its rim (it passes over clear pixels almost for free), and sixty of them are drawn a frame.
    ArtShape lip = art::Translate(body, {0, kBlockLip});
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The shapes return a signed distance, negative inside, so the smaller of the two
            // treats body and lip as one area. Halfway down the left side, pixel 13 has its centre
            // 5.5 px inside the edge at x 8 and keeps its shadow, while pixel 14 is 6.5 px inside
            // and is cleared.
            if (std::min(body(p), lip(p)) < -kShadowHiddenInset) c.SetPixel(x, y, Color::Clear());
        }
    }
}

void paintSparkle(ArtCanvas& c, Vec2 at, float size, Color color) {
    // The inner radius is 0.22 of the outer one, which makes the four points thin: at size 26 the
    // notches sit 5.72 px from the centre.
    ArtShape star = art::Polygon(art::StarPoints(at, size, size * 0.22f, 4, -90));
    art::Glow(c, star, size * 0.6f, color.withAlpha(0.35f));
    art::Fill(c, star, color);
}

void paintBlockSpecial(ArtCanvas& c) {
    // This box is centred on (64, 62) like kBlockBody but is 1 px smaller on every side, so the
    // frame follows the block's edge when laid over it.
    ArtShape frame = art::Band(art::RoundBox({9, 7, 110, 110}, kBlockRadius + 1), 6);
    art::Glow(c, frame, 7, palette::kGold.withAlpha(0.65f));
    // Drawn 1.5 px larger and before the gold, this leaves a thin dark outline on both sides of
    // the frame.
    art::Fill(c, art::Grow(frame, 1.5f), Color::Hex(0xb86e00));
    art::Fill(c, frame, Paint::Linear({0, 4}, {0, 124}, Color::Hex(0xfff2b0), Color::Hex(0xffb300)));
    // The sparkles sit evenly around the block's centre at (64, 62). With a reach of 11 px their
    // points stay on the canvas, from x 3 to 125 and y 1 to 123.
    for (Vec2 at : {Vec2{14, 12}, Vec2{114, 12}, Vec2{14, 112}, Vec2{114, 112}}) {
        paintSparkle(c, at, 11, Color::White());
    }
}

void paintAddBall(ArtCanvas& c) {
    Vec2 centre{64, 64};
    c.SoftCircle(centre, 46, palette::kMint.withAlpha(0.55f), 0.1f);
    ArtShape ring = art::Band(art::Circle(centre, 27), 7);
    // The grown ring goes under the bright one, so 2 px of it remain as an outline inside and
    // outside.
    art::Fill(c, art::Grow(ring, 2), art::Darker(palette::kMint, 0.3f));
    art::Fill(c, ring, Paint::Linear({0, 34}, {0, 94}, Color::Hex(0xe8fff8), Color::Hex(0x7debd3)));
    c.SoftCircle(centre, 20, Color(1, 1, 1, 0.9f), 0.35f);
    art::Fill(c, art::Circle(centre, 10), Paint::Radial({61, 61}, 12, Color::White(), Color::Hex(0xbafff0)));
    art::Fill(c, art::Circle({52, 44}, 3.5f), Color(1, 1, 1, 0.9f));
}

void paintBall(ArtCanvas& c, Color color) {
    Vec2 centre{32, 32};
    // The dark disc of radius 30 goes first; the inner one of radius 27 covers all but a 3 px rim.
    art::Fill(c, art::Circle(centre, 30), art::Darker(color, 0.42f));
    ArtShape inner = art::Circle(centre, 27);
    art::Fill(c, inner, Paint::Radial({25, 23}, 34, art::Lighter(color, 0.55f), color));
    art::Crescent(c, inner, {-4, -5}, 4, art::Darker(color, 0.2f).withAlpha(0.6f));
    art::Fill(c, art::Ellipse({23, 20}, {8, 5.5f}), Color(1, 1, 1, 0.85f));
    art::Fill(c, art::Circle({40, 43}, 2.5f), Color(1, 1, 1, 0.45f));
}

}  // namespace

namespace art {

// Every coordinate and length passes through f, so the 96 x 192 design can be moved and scaled as
// a whole. A plain number here would look right in the play field, where the frame is the default
// one, and wrong in the icon.
void PaintRocket(ArtCanvas& c, const ArtFrame& f) {
    const Color red = Color::Hex(0xff5a5f);
    const Color body = Color::Hex(0xf4f1fa);
    // Flame first, so the nozzle sits over it.
    ArtShape flame = Capsule(f(48, 156), f(48, 186), f(17), f(4));
    Glow(c, flame, f(10), palette::kGold.withAlpha(0.6f));
    Fill(c, flame, Paint::Linear(f(0, 146), f(0, 190), Color::Hex(0xffe680), Color::Hex(0xff7a2f)));
    Fill(c, Capsule(f(48, 154), f(48, 174), f(9), f(3)), Color::Hex(0xfff8d6));

    // The polygon describes the left fin only; Symmetric mirrors it about x 48, the rocket's axis,
    // which is also taken through the frame.
    ArtShape fins = Symmetric(Polygon({f(28, 112), f(8, 146), f(12, 158), f(34, 144)}), f(48, 0).x);
    ArtShape hull =
        Union(Capsule(f(48, 40), f(48, 132), f(10), f(25)), RoundBox(f(dv::Rect{23, 100, 50, 44}), f(16)));
    ArtShape nozzle = RoundBox(f(dv::Rect{34, 140, 28, 14}), f(4));
    // Hull, fins and nozzle are joined before growing, so one dark outline runs round the whole
    // rocket. The parts are then filled on top, with the hull last to cover the inner ends of the
    // fins.
    Fill(c, Grow(Union(Union(hull, fins), nozzle), f(3.5f)), kInk);
    Fill(c, fins, Paint::Linear(f(0, 112), f(0, 158), Lighter(red, 0.2f), Darker(red, 0.2f)));
    Fill(c, nozzle, palette::kPanelRim);
    Fill(c, hull, Paint::Linear(f(23, 0), f(73, 0), Color::White(), body));
    // The shift is a distance and not a position, so its x is scaled alone, without the frame's
    // offset.
    Crescent(c, hull, {f(-8), 0}, f(4), Color::Hex(0xc9c0dd).withAlpha(0.9f));
    // The red nose cone is the hull's top, cut level.
    Fill(c, Intersect(hull, RoundBox(f(dv::Rect{0, 0, 96, 66}), 0)),
         Paint::Linear(f(0, 14), f(0, 66), Lighter(red, 0.25f), red));
    Fill(c, Intersect(hull, RoundBox(f(dv::Rect{0, 118, 96, 8}), 0)), red);
    ArtShape window = Circle(f(48, 88), f(12));
    // The window's rim is a larger disc painted first, of which a ring 4 design units wide stays
    // visible.
    Fill(c, Grow(window, f(4)), palette::kPanelRim);
    Fill(c, window, Paint::Radial(f(44, 84), f(16), Color::Hex(0x9ff0ff), Color::Hex(0x3a8bff)));
    Fill(c, Circle(f(44, 83), f(4)), Color(1, 1, 1, 0.85f));
    Fill(c, Ellipse(f(38, 56), {f(3), f(9)}), Color(1, 1, 1, 0.5f));
}

}  // namespace art

namespace {

void paintArrow(ArtCanvas& c) {
    // The six points mirror about x 48 and the tip is at y 18, so the arrow points up. Growing by
    // 4 rounds its sharp corners.
    ArtShape chevron =
        art::Grow(art::Polygon({{48, 18}, {84, 54}, {70, 68}, {48, 46}, {26, 68}, {12, 54}}), 4);
    art::Glow(c, chevron, 10, Color(1, 1, 1, 0.45f));
    art::Fill(c, chevron, Color::White());
}

void paintTargetColumn(ArtCanvas& c) {
    // The corners end 24 px from the canvas edge (4 of margin plus a radius of 20), inside the 28
    // px border given at registration, so slicing does not stretch them.
    ArtShape column = art::RoundBox({4, 4, 88, 184}, 20);
    art::Fill(
        c, column,
        Paint::Linear({0, 4}, {0, 188}, palette::kMint.withAlpha(0.04f), palette::kMint.withAlpha(0.38f)));
    art::Fill(c, art::Band(art::Grow(column, -1.5f), 3), palette::kMint.withAlpha(0.75f));
}

void paintLauncherBase(ArtCanvas& c) {
    art::Shadow(c, art::Ellipse({128, 64}, {110, 24}), {0, 6}, 10, art::kInk.withAlpha(0.5f));
    art::Fill(c, art::Ellipse({128, 58}, {112, 30}),
              Paint::Linear({0, 30}, {0, 88}, palette::kPanelRim, palette::kPanel));
    // The top reaches down to y 72 and the ellipse under it to y 88; the strip left between them
    // reads as the pad's side.
    ArtShape top = art::Ellipse({128, 48}, {104, 24});
    art::Fill(c, top, Paint::Radial({128, 44}, 104, Color::Hex(0x4f4670), palette::kDeep));
    art::Glow(c, art::Band(art::Ellipse({128, 48}, {86, 17}), 2), 8, palette::kMint.withAlpha(0.6f));
    art::Fill(c, art::Band(art::Ellipse({128, 48}, {86, 17}), 3), palette::kMint);
    art::Crescent(c, top, {0, 3}, 2, Color(1, 1, 1, 0.25f));
}

void paintAimDot(ArtCanvas& c) {
    c.SoftCircle({16, 16}, 16, Color(1, 1, 1, 0.45f), 0.2f);
    art::Fill(c, art::Circle({16, 16}, 9), Color::White());
}

void paintShard(ArtCanvas& c) {
    ArtShape chip = art::RoundBox({6, 6, 20, 20}, 5);
    art::Fill(c, chip, Color::White());
    art::Crescent(c, chip, {-3, -4}, 2, Color(0.72f, 0.72f, 0.78f, 1));
}

}  // namespace

namespace art {

void RegisterFieldArt(SpriteNameList& names) {
    for (int i = 0; i < GameArt::kBlockLookCount; ++i) {
        // The look is captured by value since the painter runs after this loop has ended. Passing
        // kBlockSize as pixels per unit too makes a block one unit across.
        Add(
            names, "block_" + std::to_string(i), kBlockSize, kBlockSize,
            [look = kBlockLooks[i]](ArtCanvas& c) { paintBlock(c, look); }, kBlockSize);
    }
    Add(names, "block_shadow", kBlockSize, kBlockSize, paintBlockShadow, kBlockSize);
    Add(names, "block_special", kBlockSize, kBlockSize, paintBlockSpecial, kBlockSize);
    Add(names, "block_addball", kBlockSize, kBlockSize, paintAddBall, kBlockSize);
    for (int i = 0; i < GameArt::kBallCount; ++i) {
        // palette::kBallColors needs an entry for every index below GameArt::kBallCount.
        Add(
            names, "ball_" + std::to_string(i), 64, 64,
            [color = palette::kBallColors[i]](ArtCanvas& c) { paintBall(c, color); }, 64);
    }
    Add(
        names, "rocket", 96, 192, [](ArtCanvas& c) { PaintRocket(c, ArtFrame{}); }, 128);
    Add(names, "rocket_arrow", 96, 96, paintArrow);
    Add(names, "rocket_target", 96, 192, paintTargetColumn, 100, {0.5f, 0.5f}, {28, 28, 28, 28});
    Add(names, "launcher_base", 256, 96, paintLauncherBase, 128);
    Add(names, "aim_dot", 32, 32, paintAimDot, 32);
    Add(
        names, "fx_sparkle", 64, 64,
        [](ArtCanvas& c) {
            paintSparkle(c, {32, 32}, 26, Color::White());
        },
        64);
    Add(names, "fx_shard", 32, 32, paintShard, 32);
}

}  // namespace art
