/*
 * Paints the interface icons, the round profile pictures and the flags, and registers them with
 * the atlas. White button glyphs go through glyph, coloured objects mostly through object with
 * gloss on top, and the flags share one card layout. Painters work in fixed pixels with y growing
 * downwards, and later fills cover earlier ones. RegisterIconArt pairs names with painters, which
 * run only when the atlas asks for the pixels, so whatever a painter needs must be captured by
 * value or be constant. It also brings in the egg art at its end.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/DragonPainter.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/MonsterPainter.hpp"
#include "game/art/Palette.hpp"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

constexpr int kIcon = 112;
constexpr Color kWhite = Color::White();

// White glyphs sit on coloured buttons: a soft dark drop keeps them readable on any of them.
void glyph(ArtCanvas& c, const ArtShape& shape) {
    art::Shadow(c, shape, {0, 3}, 3, art::kInk.withAlpha(0.35f));
    art::Fill(c, shape, kWhite);
}

// A coloured object icon: soft shadow, dark outline, gradient body.
void object(ArtCanvas& c, const ArtShape& shape, Color top, Color bottom, Color outline,
            float outlineWidth = 4) {
    // The gradient below runs over the shape's own bounds, so an icon of any height starts at the
    // top colour and ends at the bottom one.
    art::Shadow(c, shape, {0, 4}, 4, art::kInk.withAlpha(0.35f));
    art::FillOutlined(
        c, shape, Paint::Linear({0, shape.bounds.y}, {0, shape.bounds.y + shape.bounds.height}, top, bottom),
        outline, outlineWidth);
}

// The ellipse turns about its own centre and is cut to the shape. It is half transparent and
// lightens whatever lies beneath, so call it after the details it should shine over.
void gloss(ArtCanvas& c, const ArtShape& within, Vec2 at, Vec2 radii, float turn = -30) {
    art::FillClipped(c, art::Rotate(art::Ellipse(at, radii), at, turn), within, Color(1, 1, 1, 0.55f));
}

void paintCoin(ArtCanvas& c) {
    // Centred 2 px above the middle and ending at y 98, the coin leaves room below for its outline
    // and dropped shadow.
    ArtShape coin = art::Circle({56, 54}, 44);
    object(c, coin, Color::Hex(0xffe27a), Color::Hex(0xf0a818), Color::Hex(0x9a5c00));
    art::Fill(c, art::Band(art::Circle({56, 54}, 34), 4), Color::Hex(0xe09a10));
    ArtShape star = art::Grow(art::Polygon(art::StarPoints({56, 55}, 18, 8, 5)), 2);
    // The same star 2 px lower in a darker colour looks like a raised edge under the bright one.
    art::Fill(c, art::Translate(star, {0, 2}), Color::Hex(0xc07a00));
    art::Fill(c, star, Paint::Linear({0, 36}, {0, 74}, Color::Hex(0xfff6c8), palette::kGold));
    gloss(c, coin, {38, 32}, {14, 7});
}

void paintGem(ArtCanvas& c) {
    // The facets below reuse these corners, so moving one means moving the facets that touch it.
    // The body is grown by 2 px, which leaves a rim of its gradient around them.
    std::vector<Vec2> outline = {{30, 30}, {82, 30}, {102, 50}, {56, 100}, {10, 50}};
    ArtShape gem = art::Grow(art::Polygon(outline), 2);
    object(c, gem, Color::Hex(0xbff4ff), Color::Hex(0x2fa8e8), Color::Hex(0x1e4a78));
    // The facets meet along y 50, the widest line, and at the tip (56, 100). The upper right one
    // is not filled and shows the body's gradient.
    art::Fill(c, art::Polygon({{40, 30}, {72, 30}, {80, 50}, {32, 50}}), Color::Hex(0xe6fbff));
    art::Fill(c, art::Polygon({{10, 50}, {32, 50}, {56, 100}}), Color::Hex(0x7fdcff));
    art::Fill(c, art::Polygon({{80, 50}, {102, 50}, {56, 100}}), Color::Hex(0x2a8fd8));
    art::Fill(c, art::Polygon({{32, 50}, {80, 50}, {56, 100}}), palette::kGem);
    art::Fill(c, art::Polygon({{30, 30}, {40, 30}, {32, 50}, {10, 50}}), Color::Hex(0xa8ecff));
    art::Fill(c, art::Polygon({{36, 56}, {46, 56}, {54, 84}}), Color(1, 1, 1, 0.5f));
    art::Fill(c, art::Polygon(art::StarPoints({80, 24}, 9, 2.5f, 4)), kWhite);
}

void paintBook(ArtCanvas& c) {
    ArtShape pages = art::RoundBox({28, 22, 62, 76}, 8);
    ArtShape cover = art::RoundBox({22, 16, 62, 78}, 10);
    // Pages and cover are outlined as one shape, so no dark line runs between them; the cover is
    // then filled again on top.
    object(c, art::Union(pages, cover), Color::Hex(0xffb0d6), Color::Hex(0xe0457b), Color::Hex(0x7a1f4a));
    // The cover painted next hides this strip down to y 94 and across to x 84, leaving a thin edge
    // of paper at the lower right.
    art::Fill(c, art::RoundBox({34, 84, 54, 12}, 4), Color::Hex(0xfff6f0));
    art::Fill(c, cover, Paint::Linear({0, 16}, {0, 94}, Color::Hex(0xff9ccf), Color::Hex(0xe8508f)));
    art::Fill(c, art::RoundBox({22, 16, 14, 78}, 6), Color::Hex(0xc23a72));
    // Two circles make the lobes and a triangle the point. The copy grown by 3 px goes first as a
    // pale border.
    ArtShape heart = art::Union(art::Union(art::Circle({54, 48}, 9), art::Circle({70, 48}, 9)),
                                art::Polygon({{46, 52}, {78, 52}, {62, 70}}));
    art::Fill(c, art::Grow(heart, 3), Color::Hex(0xffe0ee));
    art::Fill(c, heart, palette::kBook);
    // The ribbon starts at y 94, the cover's lower edge, and its middle point at y 103 cuts the
    // notch.
    art::Fill(c, art::Polygon({{72, 94}, {82, 94}, {82, 108}, {77, 103}, {72, 108}}), palette::kGold);
    gloss(c, cover, {44, 26}, {14, 5}, -10);
}

void paintExp(ArtCanvas& c) {
    // The first corner is at -90 degrees, straight up since y grows downwards; growing by 4 px
    // rounds the corners.
    ArtShape badge = art::Grow(art::Polygon(art::RegularPoints({56, 56}, 40, 6, -90)), 4);
    object(c, badge, Color::Hex(0xd2a8ff), Color::Hex(0x7c52f0), Color::Hex(0x3a2480));
    ArtShape star = art::Grow(art::Polygon(art::StarPoints({56, 58}, 22, 10, 5)), 2);
    art::Fill(c, art::Translate(star, {0, 2}), Color::Hex(0x4a2fa8));
    art::Fill(c, star, Paint::Linear({0, 34}, {0, 80}, kWhite, Color::Hex(0xfff0a0)));
    gloss(c, badge, {40, 30}, {12, 6});
}

// Samples a closed heart curve at 48 points; the last stops short of a full turn, which would
// repeat the first. The curve is 16 wide to either side, so size is the half width: 42 gives a
// heart 84 px across. Its tip lies 17 curve units below centre, here 44.6 px.
ArtShape heartShape(Vec2 centre, float size) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 48; ++i) {
        float t = i * 2 * dv::kPi / 48;
        // The power is a whole number, so a negative sine stays negative and forms the left half.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y grows upwards and the canvas's downwards, hence the minus; without it the
        // heart would stand on its lobes.
        pts.push_back({centre.x + x * size / 16, centre.y - y * size / 16});
    }
    return art::Polygon(pts);
}

// A play costs one heart of the allowance.
void paintEnergy(ArtCanvas& c) {
    ArtShape heart = heartShape({56, 58}, 42);
    object(c, heart, Color::Hex(0xff8a9a), Color::Hex(0xe8304f), Color::Hex(0x7a1028));
    art::Crescent(c, heart, {-6, -7}, 5, Color::Hex(0xb81a3a).withAlpha(0.5f));
    gloss(c, heart, {36, 38}, {12, 7}, -35);
    art::Fill(c, art::Circle({56, 36}, 3.5f), Color(1, 1, 1, 0.7f));
}

void paintRocketIcon(ArtCanvas& c) {
    // The offset puts the rocket's axis, x 48 in its design, on the icon's middle: 30.08 + 25.92 =
    // 56. At 0.54 the 192 high design takes 103.68 px, so it ends at y 107.68 of 112.
    art::PaintRocket(c, ArtFrame{{56 - 48 * 0.54f, 4}, 0.54f});
}

void paintPause(ArtCanvas& c) {
    // The bars are joined into one shape before glyph draws them, so the shadow of one cannot fall
    // on the other. The other glyphs do the same.
    glyph(c, art::Union(art::RoundBox({30, 24, 18, 64}, 6), art::RoundBox({64, 24, 18, 64}, 6)));
}

void paintSettings(ArtCanvas& c) {
    ArtShape gear = art::Circle({56, 56}, 30);
    for (int i = 0; i < 8; ++i) {
        // A tooth reaches from y 12 to 32 and the disc starts at y 26, so they overlap and leave
        // no gap when turned in steps of 45 degrees.
        gear = art::Union(gear, art::Rotate(art::RoundBox({48, 12, 16, 20}, 4), {56, 56}, i * 45.0f));
    }
    // The hole is cut out of the shape and not painted, so the button's own colour shows through
    // it.
    glyph(c, art::Subtract(gear, art::Circle({56, 56}, 13)));
}

void paintHome(ArtCanvas& c) {
    ArtShape roof = art::Grow(art::Polygon({{56, 20}, {96, 56}, {16, 56}}), 5);
    ArtShape house = art::Union(roof, art::RoundBox({26, 48, 60, 44}, 6));
    // The door ends at y 92 like the wall, which leaves it open at the bottom.
    glyph(c, art::Subtract(house, art::RoundBox({48, 66, 16, 26}, 5)));
}

void paintRetry(ArtCanvas& c) {
    // The arc covers 275 degrees and leaves 85 open at the top. Its end at -40 degrees lies near
    // (79, 39), where the arrowhead covers it.
    ArtShape arc = art::Arc({56, 58}, 30, -40, 235, 12);
    ArtShape head = art::Grow(art::Polygon({{64, 16}, {92, 36}, {62, 46}}), 2);
    glyph(c, art::Union(arc, head));
}

void paintClose(ArtCanvas& c) {
    glyph(c, art::Union(art::Capsule({30, 30}, {82, 82}, 8, 8), art::Capsule({82, 30}, {30, 82}, 8, 8)));
}

void paintCheck(ArtCanvas& c) {
    // Both strokes share the point (46, 80) and the same radius, which gives the tick a smooth
    // round corner.
    glyph(c, art::Union(art::Capsule({24, 58}, {46, 80}, 8, 8), art::Capsule({46, 80}, {88, 34}, 8, 8)));
}

void paintPlus(ArtCanvas& c) {
    glyph(c, art::Union(art::Capsule({56, 24}, {56, 88}, 9, 9), art::Capsule({24, 56}, {88, 56}, 9, 9)));
}

void paintSound(ArtCanvas& c) {
    ArtShape speaker =
        art::Grow(art::Polygon({{20, 44}, {36, 44}, {58, 24}, {58, 88}, {36, 68}, {20, 68}}), 3);
    // Both waves are centred on the speaker's front edge at x 58. Their radii are 14 apart and
    // they are 7 wide, so the gap between them equals their width.
    ArtShape waves = art::Union(art::Arc({58, 56}, 18, -50, 50, 7), art::Arc({58, 56}, 32, -50, 50, 7));
    glyph(c, art::Union(speaker, waves));
}

void paintMusic(ArtCanvas& c) {
    ArtShape note = art::Union(art::Ellipse({36, 82}, {13, 10}), art::Ellipse({78, 74}, {13, 10}));
    // The stems overlap the note heads and run up to the beam, so the union is one piece. The
    // right half stands 8 px higher than the left, and the beam slopes to match.
    note = art::Union(note, art::RoundBox({43, 26, 8, 58}, 3));
    note = art::Union(note, art::RoundBox({85, 18, 8, 58}, 3));
    note = art::Union(note, art::Polygon({{43, 26}, {93, 16}, {93, 32}, {43, 42}}));
    glyph(c, note);
}

void paintAd(ArtCanvas& c) {
    ArtShape screen = art::RoundBox({12, 22, 88, 68}, 16);
    object(c, screen, Color::Hex(0xff8a8e), Color::Hex(0xe8404a), Color::Hex(0x7a1020));
    // The triangle's box is centred on x 60, but its centre of area is near x 55, so it looks
    // centred on the screen.
    ArtShape play = art::Grow(art::Polygon({{46, 38}, {74, 56}, {46, 74}}), 4);
    art::Fill(c, art::Translate(play, {0, 2}), Color::Hex(0xa81a28));
    art::Fill(c, play, kWhite);
    gloss(c, screen, {34, 32}, {16, 6}, -8);
}

void paintLock(ArtCanvas& c) {
    ArtShape shackle = art::Band(art::RoundBox({32, 14, 48, 56}, 24), 10);
    // Cuts the ring at y 50. The body starts at y 46 and is painted afterwards, so it hides the
    // cut ends and their outline.
    shackle = art::Intersect(shackle, art::RoundBox({0, 0, 112, 50}, 0));
    object(c, shackle, Color::Hex(0xe8e4f0), Color::Hex(0xa8a0bc), art::kInk);
    ArtShape body = art::RoundBox({20, 46, 72, 56}, 14);
    object(c, body, Color::Hex(0xffe27a), Color::Hex(0xf0a818), Color::Hex(0x8a5200));
    art::Fill(c, art::Union(art::Circle({56, 68}, 8), art::RoundBox({52, 68, 8, 20}, 3)),
              Color::Hex(0x7a4a00));
    gloss(c, body, {38, 56}, {12, 5}, -10);
}

void paintShop(ArtCanvas& c) {
    art::Shadow(c, art::Band(art::Circle({56, 38}, 20), 7), {0, 3}, 3, art::kInk.withAlpha(0.3f));
    art::FillOutlined(
        c, art::Intersect(art::Band(art::Circle({56, 40}, 20), 7), art::RoundBox({0, 0, 112, 46}, 0)),
        Color::Hex(0x16958e), Color::Hex(0x0b4a46), 3.5f);
    ArtShape bag = art::Grow(art::Polygon({{22, 40}, {90, 40}, {96, 96}, {16, 96}}), 4);
    object(c, bag, Color::Hex(0x6ff2cf), palette::kMint, Color::Hex(0x0b5a4e));
    art::Fill(c, art::Circle({40, 52}, 5), Color::Hex(0x0b5a4e));
    art::Fill(c, art::Circle({72, 52}, 5), Color::Hex(0x0b5a4e));
    art::Fill(c, art::Grow(art::Polygon(art::StarPoints({56, 74}, 13, 6, 5)), 1.5f), kWhite);
    gloss(c, bag, {32, 48}, {10, 5}, -10);
}

void paintGift(ArtCanvas& c) {
    ArtShape box = art::RoundBox({18, 46, 76, 54}, 8);
    ArtShape lid = art::RoundBox({12, 34, 88, 20}, 6);
    // The two loops mirror each other about x 56, with centres at 39 and 73 and opposite turns.
    // They come before the lid, which hides their lower ends.
    for (float side : {-1.0f, 1.0f}) {
        ArtShape loop = art::Rotate(art::Band(art::Ellipse({56 + side * 17, 24}, {16, 10}), 7),
                                    {56 + side * 17, 24}, side * -20);
        art::FillOutlined(c, loop, palette::kGold, Color::Hex(0x8a5200), 3.5f);
    }
    object(c, box, Color::Hex(0xff8a8e), Color::Hex(0xe8404a), Color::Hex(0x7a1020));
    object(c, lid, Color::Hex(0xffa0a4), Color::Hex(0xf0505a), Color::Hex(0x7a1020));
    // The ribbon runs a little past the gift at both ends and is clipped to box and lid together,
    // so it crosses both as one band.
    art::FillClipped(c, art::RoundBox({47, 30, 18, 72}, 0), art::Union(box, lid),
                     Paint::Linear({0, 30}, {0, 100}, Color::Hex(0xfff0a0), palette::kGold));
    art::Fill(c, art::Circle({56, 32}, 8), palette::kGold);
    gloss(c, lid, {30, 40}, {12, 4}, -5);
}

void paintTrophy(ArtCanvas& c) {
    // The handles are whole rings painted first; the cup then covers their inner sides.
    for (float side : {-1.0f, 1.0f}) {
        art::FillOutlined(c, art::Band(art::Circle({56 + side * 30, 40}, 14), 7), palette::kGold,
                          Color::Hex(0x8a5200), 3.5f);
    }
    // Only the part of the tall ellipse below y 18 is kept, which gives a bowl with a flat top.
    // The bar added next, from y 16 to 26, covers that cut with a rounded rim.
    ArtShape cup = art::Intersect(art::Ellipse({56, 28}, {32, 48}), art::RoundBox({0, 18, 112, 60}, 0));
    cup = art::Union(cup, art::RoundBox({22, 16, 68, 10}, 5));
    ArtShape stem = art::RoundBox({48, 72, 16, 14}, 3);
    ArtShape base = art::RoundBox({30, 84, 52, 16}, 6);
    // Cup, stem and base overlap one another, so their union gets a single outline.
    object(c, art::Union(art::Union(cup, stem), base), Color::Hex(0xfff0a0), Color::Hex(0xf0a818),
           Color::Hex(0x8a5200));
    art::Fill(c, art::Grow(art::Polygon(art::StarPoints({56, 44}, 12, 5, 5)), 1), Color::Hex(0xfff6c8));
    gloss(c, cup, {38, 30}, {7, 14}, 10);
}

void paintMission(ArtCanvas& c) {
    ArtShape board = art::RoundBox({20, 18, 72, 86}, 12);
    object(c, board, Color::Hex(0xc4a0ff), Color::Hex(0x7c52f0), Color::Hex(0x3a2480));
    art::Fill(c, art::RoundBox({28, 30, 56, 66}, 6), Color::Hex(0xfff8ee));
    art::FillOutlined(c, art::RoundBox({40, 10, 32, 16}, 6), Color::Hex(0xe8e4f0), art::kInk, 3);
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y 44, 62 and 80, within the paper that ends at y 96. Tick and line are
        // both placed from this y.
        float y = 44 + i * 18;
        art::Fill(c,
                  art::Union(art::Capsule({34, y}, {39, y + 5}, 2.5f, 2.5f),
                             art::Capsule({39, y + 5}, {47, y - 4}, 2.5f, 2.5f)),
                  palette::kMint);
        art::Fill(c, art::Capsule({54, y}, {76, y}, 3, 3), Color::Hex(0xb8b0c8));
    }
}

void paintBallIcon(ArtCanvas& c) {
    ArtShape ball = art::Circle({56, 56}, 38);
    object(c, ball, kWhite, Color::Hex(0xd8d4e4), Color::Hex(0x6b6185));
    art::Crescent(c, ball, {-6, -7}, 5, Color::Hex(0xb8b0c8).withAlpha(0.7f));
    art::Fill(c, art::Ellipse({42, 40}, {11, 7}), kWhite);
}

// Needs n from 0 to GameArt::kProfileCount - 1, since it indexes the tables directly.
void paintProfile(ArtCanvas& c, int n) {
    static const Color kBackdrops[GameArt::kProfileCount] = {
        Color::Hex(0x29d2af), Color::Hex(0xffb547), Color::Hex(0x5ac8ff), Color::Hex(0xff7ab8),
        Color::Hex(0x9dff6a), Color::Hex(0xb58cff), Color::Hex(0xff9580), Color::Hex(0x7ddcff),
        Color::Hex(0xffe066), Color::Hex(0x6ae0c8), Color::Hex(0xff6f91), Color::Hex(0x8fa8ff),
        Color::Hex(0xc6f36b), Color::Hex(0xffa95e), Color::Hex(0xd9a6ff), Color::Hex(0x66d9ff),
    };
    // Dragons and monsters take turns in blocks of four, so neighbours in the carousel differ.
    static const int kDragons[8] = {0, 1, 2, 4, 6, 8, 11, 15};
    // These are monster kinds, so they must stay below the count PaintMonster knows; the same goes
    // for the dragon numbers and DragonLookOf.
    static const int kMonsters[8] = {0, 3, 2, 7, 5, 9, 10, 11};
    Color back = kBackdrops[n];
    ArtShape disc = art::Circle({64, 64}, 58);
    art::Shadow(c, disc, {0, 3}, 4, art::kInk.withAlpha(0.4f));
    art::Fill(c, art::Grow(disc, 4), kWhite);
    art::Fill(c, disc, Paint::Radial({50, 40}, 80, art::Lighter(back, 0.45f), art::Darker(back, 0.15f)));
    // The figure gets a canvas of its own so that it can be cut to the disc as a whole; painted
    // straight onto the picture it could cross the white ring.
    ArtCanvas portrait(128, 128);
    const int block = n / 4;
    // Even blocks take a dragon and odd ones a monster, and a slot counts within its own table.
    // For n 9, block is 2 and slot 5, which picks dragon 8; for n 6, block is 1 and slot 2, which
    // picks monster 2.
    const int slot = (block / 2) * 4 + n % 4;
    if (block % 2 == 0) {
        art::PaintDragon(portrait, ArtFrame{{10, 18}, 0.48f}, DragonLookOf(kDragons[slot]));
    } else {
        art::PaintMonster(portrait, ArtFrame{{8, 12}, 0.5f}, kMonsters[slot]);
    }
    art::BlitClipped(c, portrait, {0, 0}, disc);
    art::Crescent(c, disc, {0, 4}, 3, Color(1, 1, 1, 0.35f));
}

// A flag of plain bands: `count` colours across (vertical) or down (horizontal), on the shared card.
void paintBandFlag(ArtCanvas& c, const std::vector<Color>& bands, bool vertical) {
    // The other flag painters place their details on this card, 88 x 56 px with its centre at (48,
    // 32).
    ArtShape flag = art::RoundBox({4, 4, 88, 56}, 8);
    art::Shadow(c, flag, {0, 2}, 3, art::kInk.withAlpha(0.4f));
    const float n = static_cast<float>(bands.size());
    int i = 0;
    for (Color band : bands) {
        const float at = static_cast<float>(i++);
        // The extra half pixel lets a band run under the next one, so no light seam shows between
        // them; the clip trims what the last one has too much. Three upright bands start at x 4,
        // 33.33 and 62.67.
        ArtShape part = vertical ? art::RoundBox({4 + 88 * at / n, 4, 88 / n + 0.5f, 56}, 0)
                                 : art::RoundBox({4, 4 + 56 * at / n, 88, 56 / n + 0.5f}, 0);
        art::FillClipped(c, part, flag, band);
    }
    art::FillClipped(c, art::RoundBox({4, 4, 88, 22}, 0), flag, Color(1, 1, 1, 0.14f));
    art::Fill(c, art::Band(flag, 2), art::kInk.withAlpha(0.35f));
}

void paintFlagJp(ArtCanvas& c) {
    // A single band gives a plain ground. The call comes first because it paints the entire card,
    // which would cover the disc.
    paintBandFlag(c, {kWhite}, false);
    art::Fill(c, art::Circle({48, 32}, 15), Color::Hex(0xd8283c));
}

void paintFlagBr(ArtCanvas& c) {
    paintBandFlag(c, {Color::Hex(0x1f9d55)}, false);
    // The corners lie 36 px to the sides and 22 px above and below the card's centre, so the
    // yellow stays clear of the edges.
    art::Fill(c, art::Polygon({{48, 10}, {84, 32}, {48, 54}, {12, 32}}), Color::Hex(0xffd43b));
    art::Fill(c, art::Circle({48, 32}, 12), Color::Hex(0x1e3a8a));
}

void paintFlagCa(ArtCanvas& c) {
    // Bands are equally wide, so repeating a colour widens it: the two whites make the middle 44
    // px wide between reds of 22.
    paintBandFlag(c, {Color::Hex(0xd8283c), kWhite, kWhite, Color::Hex(0xd8283c)}, true);
    art::Fill(c, art::Polygon(art::StarPoints({48, 32}, 13, 6, 5)), Color::Hex(0xd8283c));
}

// The flag of a code without a painted flag: a plain card with a globe.
void paintFlagDefault(ArtCanvas& c) {
    paintBandFlag(c, {Color::Hex(0x6b6185)}, false);
    art::Fill(c, art::Circle({48, 32}, 16), Color::Hex(0xdbd5e4));
    art::Fill(c, art::Circle({48, 32}, 13), Color::Hex(0x5ad1ff));
    // The lines are 30 px long and the blue disc 26 across, so their ends run into the rim of the
    // same colour.
    art::Fill(c, art::RoundBox({33, 31, 30, 2.4f}, 1), Color::Hex(0xdbd5e4));
    art::Fill(c, art::RoundBox({46.8f, 17, 2.4f, 30}, 1), Color::Hex(0xdbd5e4));
}

void paintFlagUs(ArtCanvas& c) {
    ArtShape flag = art::RoundBox({4, 4, 88, 56}, 8);
    art::Shadow(c, flag, {0, 2}, 3, art::kInk.withAlpha(0.4f));
    art::Fill(c, flag, kWhite);
    for (int i = 0; i < 7; ++i) {
        // Thirteen stripes share 56 px, 4.3 each, so the red ones start 8.615 apart. The seventh
        // starts at y 55.69 and ends on the card's lower edge; the white ones are the ground
        // showing through.
        art::FillClipped(c, art::RoundBox({0, 4 + i * 8.615f, 96, 4.3f}, 0), flag, Color::Hex(0xd8283c));
    }
    ArtShape canton = art::RoundBox({4, 4, 40, 30}, 0);
    art::FillClipped(c, canton, flag, Color::Hex(0x2a3a8a));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Odd rows move right by 3.7 px, about half the column step, which staggers the dots.
            art::Fill(c, art::Circle({9 + col * 7.5f + (row % 2) * 3.7f, 9 + row * 6.5f}, 1.5f), kWhite);
        }
    }
    art::FillClipped(c, art::RoundBox({4, 4, 88, 22}, 0), flag, Color(1, 1, 1, 0.18f));
    art::Fill(c, art::Band(flag, 2), art::kInk.withAlpha(0.35f));
}

void paintFlagKr(ArtCanvas& c) {
    ArtShape flag = art::RoundBox({4, 4, 88, 56}, 8);
    art::Shadow(c, flag, {0, 2}, 3, art::kInk.withAlpha(0.4f));
    art::Fill(c, flag, kWhite);
    const Vec2 centre{48, 32};
    const float tilt = 33.7f;
    // The taegeuk: red above, blue below, swirled by two half-size discs.
    ArtShape disc = art::Circle(centre, 15);
    // The upper half of the disc, cut at the centre line and then turned. The pieces below use the
    // same centre and tilt, or the swirl would come apart.
    ArtShape top = art::Rotate(art::Intersect(disc, art::RoundBox({30, 10, 36, 22}, 0)), centre, tilt);
    art::Fill(c, disc, Color::Hex(0x1a4fa8));
    art::Fill(c, top, Color::Hex(0xd8283c));
    // The small discs have half the radius and sit on either side of the centre along the dividing
    // line. Painted over both halves, they bend the straight border into an S, so they have to
    // come last.
    art::Fill(c, art::Rotate(art::Circle({centre.x - 7.5f, centre.y}, 7.5f), centre, tilt),
              Color::Hex(0xd8283c));
    art::Fill(c, art::Rotate(art::Circle({centre.x + 7.5f, centre.y}, 7.5f), centre, tilt),
              Color::Hex(0x1a4fa8));
    // Four trigrams, three bars each, on the diagonals.
    const float angles[4] = {-tilt, tilt, 180 - tilt, 180 + tilt};
    for (float a : angles) {
        float rad = a * dv::kDeg2Rad;
        Vec2 dir{std::cos(rad), std::sin(rad)};
        for (int bar = 0; bar < 3; ++bar) {
            // The bars lie 25, 29 and 33 px from the centre. At 2.6 px thick they keep 1.4 px
            // between them.
            Vec2 at = centre + dir * (25 + bar * 4.0f);
            ArtShape b = art::RoundBox({at.x - 7, at.y - 1.3f, 14, 2.6f}, 1);
            // The extra 90 degrees lays the bar across the line from the centre and not along it.
            art::Fill(c, art::Rotate(b, at, a + 90), art::kInk);
        }
    }
    art::FillClipped(c, art::RoundBox({4, 4, 88, 22}, 0), flag, Color(1, 1, 1, 0.12f));
    art::Fill(c, art::Band(flag, 2), art::kInk.withAlpha(0.35f));
}

}  // namespace

namespace art {

void RegisterIconArt(SpriteNameList& names) {
    const std::pair<const char*, void (*)(ArtCanvas&)> icons[] = {
        {"icon_coin", paintCoin},   {"icon_gem", paintGem},           {"icon_book", paintBook},
        {"icon_exp", paintExp},     {"icon_play", paintEnergy},       {"icon_rocket", paintRocketIcon},
        {"icon_pause", paintPause}, {"icon_settings", paintSettings}, {"icon_home", paintHome},
        {"icon_retry", paintRetry}, {"icon_close", paintClose},       {"icon_ad", paintAd},
        {"icon_lock", paintLock},   {"icon_check", paintCheck},       {"icon_shop", paintShop},
        {"icon_gift", paintGift},   {"icon_trophy", paintTrophy},     {"icon_mission", paintMission},
        {"icon_sound", paintSound}, {"icon_music", paintMusic},       {"icon_ball", paintBallIcon},
        {"icon_plus", paintPlus},
    };
    // No scale, pivot or border is given, so the icons get Add's defaults: 100 pixels per unit, a
    // centred pivot and no slicing.
    for (const auto& [name, paint] : icons) Add(names, name, kIcon, kIcon, paint);

    for (int n = 0; n < GameArt::kProfileCount; ++n) {
        // The number is captured by value because the painter runs after the loop is over.
        Add(names, "profile_" + std::to_string(n), 128, 128, [n](ArtCanvas& c) { paintProfile(c, n); });
    }
    Add(names, "flag_us", 96, 64, paintFlagUs);
    Add(names, "flag_kr", 96, 64, paintFlagKr);
    Add(names, "flag_jp", 96, 64, paintFlagJp);
    Add(names, "flag_br", 96, 64, paintFlagBr);
    Add(names, "flag_ca", 96, 64, paintFlagCa);
    const Color red = Color::Hex(0xd8283c);
    const Color blue = Color::Hex(0x1e4fa8);
    const Color yellow = Color::Hex(0xffcf33);
    const Color green = Color::Hex(0x1f9d55);
    // Bands are listed from the top down, or from left to right where the last value is true. A
    // repeated colour makes a wider stripe, as in paintBandFlag's other uses.
    const std::tuple<const char*, std::vector<Color>, bool> bandFlags[] = {
        {"flag_de", {Color::Hex(0x22202a), red, yellow}, false},
        {"flag_fr", {blue, kWhite, red}, true},
        {"flag_it", {green, kWhite, red}, true},
        {"flag_es", {red, yellow, yellow, red}, false},
        {"flag_ru", {kWhite, blue, red}, false},
        {"flag_nl", {red, kWhite, blue}, false},
        {"flag_id", {red, kWhite}, false},
        {"flag_th", {red, kWhite, blue, blue, kWhite, red}, false},
    };
    for (const auto& [name, bands, vertical] : bandFlags) {
        // The painter keeps its own copy of the colours: bandFlags is local and gone by the time
        // the atlas asks for the flag, so a reference would dangle.
        Add(names, name, 96, 64, [bands, vertical](ArtCanvas& c) { paintBandFlag(c, bands, vertical); });
    }
    Add(names, "flag_default", 96, 64, paintFlagDefault);
    RegisterEggArt(names);
}

}  // namespace art
