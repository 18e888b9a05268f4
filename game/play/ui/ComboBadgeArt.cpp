/*
 * Draws the combo badges in code and hands them to the sprite atlas. Registration gives the atlas
 * a name, a pixel size and a callback for each combo, and the callback paints the badge when the
 * atlas runs it. Asking for the sprites registers them first, so a caller needs no set-up of its
 * own. A fraction t, 0 at combo 1 and 1 at the top combo, drives the depth of the points and the
 * world size.
 */
#include "game/play/ui/ComboBadgeArt.hpp"

#include "engine/render/Canvas32.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "game/art/ArtBrush.hpp"
#include "game/art/Palette.hpp"
#include "game/play/ui/ComboEffect.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

using dv::Canvas32;
using dv::Color;
using dv::Vec2;

namespace {

// Side of the square canvas. The text offsets and the sparkle positions are plain pixel numbers
// laid out for this size, so they must be changed along with it.
constexpr int kPixels = 192;
constexpr float kSmallestUnits = 1.0f;
constexpr float kLargestUnits = 1.35f;

// Cool to hot as the combo climbs; the tenth is the lucky gold.
constexpr Color kComboColors[ComboEffect::kMaxCombo] = {
    palette::kMint, Color::Hex(0x2fc6e8), palette::kGem,        Color::Hex(0x5b8cff), Color::Hex(0x9a6bff),
    palette::kBook, Color::Hex(0xff6f91), Color::Hex(0xff8a3d), palette::kDanger,     palette::kGold,
};

// Alpha sits in the top byte, so the shifts match SDL's ARGB8888 layout and no other.
Color FromArgb(Uint32 argb) {
    return {((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f,
            ((argb >> 24) & 0xff) / 255.0f};
}

// Text drawn by the game font straight into the canvas, centred on `centre`.
void BlitText(Canvas32& canvas, const char* text, int pixelSize, int outline, Vec2 centre, Color fill,
              Color ink) {
    // When the font can't be started the badge is still painted, only without its text.
    if (!dv::Font::Init()) return;
    auto draw = [&](TTF_Font* font, Color colour) {
        if (!font) return;
        auto q = [](float v) { return static_cast<Uint8>(std::lround(dv::math::Clamp01(v) * 255)); };
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, text, {q(colour.r), q(colour.g), q(colour.b), 255});
        if (!glyphs) return;
        // The pixels are read below as 32-bit ARGB, so the glyphs are converted first. The source
        // surface is freed before the null check, so a failed conversion leaks nothing.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) return;
        // The outlined face is wider by the outline on each side; both share one centre.
        const int x0 = static_cast<int>(std::lround(centre.x - argb->w / 2.0f));
        const int y0 = static_cast<int>(std::lround(centre.y - argb->h / 2.0f));
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // The pitch counts bytes and may include padding, so the row is found by byte offset
            // before the cast.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const Color c = FromArgb(row[x]);
                // The glyph's alpha goes in once, as the blend amount. The colour itself is made
                // opaque, or soft edges would be faded twice.
                if (c.a > 0.002f) canvas.BlendPixel(x0 + x, y0 + y, c.withAlpha(1), c.a);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    };
    // The outlined face goes down first and the plain face covers its middle, leaving the ink as a
    // rim.
    if (outline > 0) draw(dv::Font::Get(dv::FontFace::Primary, pixelSize, outline), ink);
    draw(dv::Font::Get(dv::FontFace::Primary, pixelSize), fill);
}

// The combo must be 1 to kMaxCombo, since it indexes the colour table directly.
void PaintBadge(Canvas32& c, int combo) {
    const float t = (combo - 1) / float(ComboEffect::kMaxCombo - 1);
    const Color base = kComboColors[combo - 1];
    const Vec2 centre{kPixels / 2.0f, kPixels / 2.0f};
    const float outer = kPixels * 0.47f;
    // From 9 points at combo 1 to 18 at combo 10, while the inner radius falls from 0.9 to 0.8 of
    // the outer.
    const int points = 8 + combo;
    const float inner = outer * (0.9f - 0.1f * t);

    // The star starts 6 pixels short to leave room for growing: 90.2 - 6 + 5 + 3 puts the ink edge
    // near 92, inside the canvas's half width of 96.
    ArtShape burst = art::Polygon(art::StarPoints(centre, outer - 6, inner - 6, points, -90));
    burst = art::Grow(burst, 5);  // rounds the points
    art::Glow(c, burst, 8, base.withAlpha(0.5f));
    art::Fill(c, art::Grow(burst, 3), art::kInk);
    art::Fill(c, burst,
              dv::Paint::Linear({0, centre.y - outer}, {0, centre.y + outer}, art::Lighter(base, 0.35f),
                                art::Darker(base, 0.2f)));

    const float disc = outer * 0.66f;
    ArtShape face = art::Circle(centre, disc);
    art::Fill(c, art::Grow(face, 4), Color(1, 1, 1, 0.9f));
    art::Fill(c, face,
              dv::Paint::Linear({0, centre.y - disc}, {0, centre.y + disc}, art::Darker(base, 0.05f),
                                art::Darker(base, 0.45f)));
    art::Crescent(c, face, {0, 6}, 2, Color(1, 1, 1, 0.35f));

    const std::string number = std::to_string(combo);
    // Two digits need a smaller face to fit the disc.
    const int numberSize = combo >= 10 ? 58 : 70;
    BlitText(c, number.c_str(), numberSize, 5, {centre.x, centre.y - 10}, Color::White(), art::kInk);
    BlitText(c, "COMBO", 21, 3, {centre.x, centre.y + 34}, palette::kGold, art::kInk);

    if (combo == ComboEffect::kMaxCombo) {
        // The lucky badge sparkles.
        for (Vec2 at : {Vec2{34, 40}, Vec2{160, 52}, Vec2{150, 160}}) {
            ArtShape star = art::Polygon(art::StarPoints(at, 14, 3.5f, 4, -90));
            art::Glow(c, star, 8, Color(1, 1, 1, 0.6f));
            art::Fill(c, star, Color::White());
        }
    }
}

}  // namespace

std::string ComboBadgeName(int combo) {
    return "combo_" + std::to_string(combo);
}

void RegisterComboBadgeArt() {
    // Names are registered in rising order, so the last one being there means that all are.
    if (dv::SpriteAtlas::Has(ComboBadgeName(ComboEffect::kMaxCombo))) return;
    for (int combo = 1; combo <= ComboEffect::kMaxCombo; ++combo) {
        const float t = (combo - 1) / float(ComboEffect::kMaxCombo - 1);
        // The canvas stays 192 pixels for each badge; only the density changes. Combo 10 gets 192
        // / 1.35, about 142 pixels per unit, and so appears 1.35 units wide.
        const float units = kSmallestUnits + (kLargestUnits - kSmallestUnits) * t;
        dv::SpriteAtlas::Register(
            ComboBadgeName(combo), kPixels, kPixels, [combo](Canvas32& canvas) { PaintBadge(canvas, combo); },
            kPixels / units);
    }
}

std::vector<const dv::Sprite*> ComboBadgeSprites() {
    RegisterComboBadgeArt();
    std::vector<const dv::Sprite*> sprites;
    for (int combo = 1; combo <= ComboEffect::kMaxCombo; ++combo)
        sprites.push_back(dv::SpriteAtlas::Get(ComboBadgeName(combo)));
    return sprites;
}
