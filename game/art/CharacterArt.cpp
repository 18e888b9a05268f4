/*
 * Registers the sprites that show a character: a dragon for each id, a filled and an empty star, a
 * pill-shaped label plate for each rarity and one more plate in plain greys. RegisterCharacterArt
 * gives Add a name, a size and a painter for each sprite. Dragons are drawn by PaintDragon with
 * the look for their id, stars and plates by the local painters here.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/DragonPainter.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/Palette.hpp"
#include "game/progression/CharacterClass.hpp"

#include <string>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

// kDragonFrame repeats this 224 by hand, so change both together. At scale 0.92 the drawing is
// about 206 wide, which leaves 9 pixels free on both sides.
constexpr int kDragonSize = 224;
// A small margin so wing tips and halos never touch the sprite's edge.
constexpr ArtFrame kDragonFrame{{224 * 0.04f, 224 * 0.03f}, 0.92f};

struct Plate {
    Color top, bottom, rim;
};

// Label plates by rarity, in the hues the roster tints its labels with; the black of God gets a gold
// rim so it still reads as the best.
constexpr Plate kRarityPlates[kCharacterClassCount] = {
    {Color::Hex(0xf4f1fa), Color::Hex(0xbdb5cf), Color::Hex(0x8a82a0)},  // basic
    {Color::Hex(0x9dff6a), Color::Hex(0x3fc21a), Color::Hex(0x237a10)},  // Normal
    {Color::Hex(0x6a9dff), Color::Hex(0x1f45e8), Color::Hex(0x14287a)},  // Rare
    {Color::Hex(0xf08cff), Color::Hex(0xb21fd6), Color::Hex(0x5e1070)},  // Epic
    {Color::Hex(0xffec80), Color::Hex(0xffb300), Color::Hex(0x9a5c00)},  // Legendary
    {Color::Hex(0xff8a6a), Color::Hex(0xe8200a), Color::Hex(0x7a1008)},  // Infinity
    {Color::Hex(0x4a4458), Color::Hex(0x0e0b16), Color::Hex(0xffc83d)},  // God
};

// The box leaves 4 pixels free at the left, top and right of a 192 by 64 sprite and 8 below, where
// the shadow falls. Radius 26 is half the height, so the ends are full half circles.
void paintPlate(ArtCanvas& c, const Plate& p) {
    dv::Rect box{4, 4, 184, 52};
    ArtShape plate = art::RoundBox(box, 26);
    art::Shadow(c, plate, {0, 3}, 3, art::kInk.withAlpha(0.4f));
    art::Fill(c, plate, p.rim);
    ArtShape inner = art::Grow(plate, -3.5f);
    art::Fill(c, inner, Paint::Linear({0, 8}, {0, 52}, p.top, p.bottom));
    art::FillClipped(c, art::RoundBox({14, 9, 164, 18}, 9), inner,
                     Paint::Linear({0, 9}, {0, 27}, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.05f)));
}

// Growing rounds the points, and the polygon starts 3 smaller to keep its reach: radius 28 puts
// the points at 25 and grows them back to 28.
ArtShape starShape(Vec2 centre, float radius) {
    return art::Grow(art::Polygon(art::StarPoints(centre, radius - 3, (radius - 3) * 0.48f, 5)), 3);
}

void paintStar(ArtCanvas& c) {
    ArtShape star = starShape({32, 33}, 28);
    art::Shadow(c, star, {0, 2}, 3, art::kInk.withAlpha(0.35f));
    art::Fill(c, art::Grow(star, 2.5f), Color::Hex(0xa86400));
    art::Fill(c, star, Paint::Linear({0, 6}, {0, 60}, Color::Hex(0xfff09a), Color::Hex(0xffb000)));
    art::Crescent(c, star, {0, -4}, 2, Color::Hex(0xe08a00).withAlpha(0.6f));
    art::Fill(c, art::Ellipse({26, 24}, {5, 3.5f}), Color(1, 1, 1, 0.85f));
}

// Shares its centre and radius with paintStar, so the two sprites line up when one replaces the
// other.
void paintEmptyStar(ArtCanvas& c) {
    ArtShape star = starShape({32, 33}, 28);
    art::Fill(c, art::Grow(star, 2.5f), palette::kDeep);
    art::Fill(c, star, Paint::Linear({0, 6}, {0, 60}, palette::kPanel, Color::Hex(0x2c2544)));
    art::Crescent(c, star, {0, 3}, 2, palette::kPanelRim.withAlpha(0.8f));
}

}  // namespace

namespace art {

void RegisterCharacterArt(SpriteNameList& names) {
    for (int id = 0; id < GameArt::kDragonCount; ++id) {
        Add(
            names, "dragon_" + std::to_string(id), kDragonSize, kDragonSize,
            [id](ArtCanvas& c) { PaintDragon(c, kDragonFrame, DragonLookOf(id)); }, kDragonSize);
    }
    Add(names, "star", 64, 64, paintStar, 64);
    Add(names, "star_empty", 64, 64, paintEmptyStar, 64);
    // The class value is also the row in kRarityPlates, so both must keep the same order.
    for (int i = 0; i < kCharacterClassCount; ++i) {
        std::string name = "rarity_" + std::string(CharacterClassName(static_cast<CharacterClass>(i)));
        Add(names, name, 192, 64, [plate = kRarityPlates[i]](ArtCanvas& c) { paintPlate(c, plate); }, 100,
            {0.5f, 0.5f}, {30, 30, 30, 30});
    }
    Add(names, "label_rarity", 192, 64,
        [](ArtCanvas& c) {
            // White and greys carry no hue, so a multiplying tint sets the colour and keeps the
            // shading.
            paintPlate(c, {Color::White(), Color::Hex(0xd8d8d8), Color::Hex(0xa8a8a8)});
        },
        100, {0.5f, 0.5f}, {30, 30, 30, 30});
}

}  // namespace art
