/*
 * Builds the opening artwork as UI nodes under a given parent, each piece placed from the parent's
 * centre except the stretched background. The backdrop registers its own gradient sprite before
 * asking the atlas for it, so callers need no setup step for that one. Nothing here animates: the
 * wordmark and spinner rects are handed back for the caller to move.
 */
#include "game/home/CoverArt.hpp"

#include "engine/render/Canvas32.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/UiKit.hpp"

#include <cmath>

namespace {

using dv::Color;

constexpr const char* kCoverGradient = "overlay_cover_gradient";

void PaintCoverGradient(dv::Canvas32& canvas) {
    const float h = static_cast<float>(canvas.height());
    canvas.FillRect({0, 0, static_cast<float>(canvas.width()), h},
                    dv::Paint::Linear({0, 0}, {0, h}, UiKit::kDeep, UiKit::kPanel));
}

dv::RectTransform* Centred(dv::Transform& parent, const char* name, dv::Vec2 position, dv::Vec2 size) {
    return UiKit::AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

}  // namespace

namespace CoverArt {

void RegisterSprites() {
    // The check lets each backdrop call this again without registering the gradient twice. The
    // sprite is 4 wide because the colour changes along its height alone.
    if (!dv::SpriteAtlas::Has(kCoverGradient))
        dv::SpriteAtlas::Register(kCoverGradient, 4, 256, &PaintCoverGradient);
}

void AddBackdrop(dv::RectTransform& parent) {
    RegisterSprites();
    dv::RectTransform* background = UiKit::AddStretch(parent, "Background");
    UiKit::AddImage(*background, dv::SpriteAtlas::Get(kCoverGradient), Color::White(), true);
    dv::RectTransform* glowMint = Centred(parent, "GlowMint", {-180, 260}, {900, 900});
    UiKit::AddImage(*glowMint, dv::SpriteAtlas::Get("particle_soft"), UiKit::kMint.withAlpha(0.22f));
    dv::RectTransform* glowPink = Centred(parent, "GlowPink", {240, 20}, {760, 760});
    UiKit::AddImage(*glowPink, dv::SpriteAtlas::Get("particle_soft"), palette::kBook.withAlpha(0.16f));
}

dv::RectTransform* AddWordmark(dv::RectTransform& parent) {
    dv::RectTransform* logo = Centred(parent, "Logo", kWordmarkPosition, {1000, 420});
    const Color balls[] = {UiKit::kGold, UiKit::kMint, palette::kGem, palette::kBook, UiKit::kDanger};
    for (int i = 0; i < 5; ++i) {
        dv::RectTransform* ball =
            Centred(*logo, "Ball", {-160.0f + 80.0f * static_cast<float>(i), 150}, {54, 54});
        UiKit::AddImage(*ball, dv::SpriteAtlas::Get("circle"), balls[i]);
    }
    dv::RectTransform* name1 = Centred(*logo, "Title", {0, 30}, {1000, 150});
    UiKit::Outline(*UiKit::AddText(*name1, "Dragon", 140, Color::White()), 6);
    dv::RectTransform* name2 = Centred(*logo, "Title2", {0, -110}, {1000, 150});
    UiKit::Outline(*UiKit::AddText(*name2, "Volley", 140, UiKit::kMint), 6);
    return logo;
}

dv::RectTransform* AddSpinner(dv::Transform& parent, dv::Vec2 position, float radius, float dot,
                              Color color) {
    dv::RectTransform* spinner = Centred(parent, "Spinner", position, {radius * 2, radius * 2});
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 sits at 90 degrees, the top, and dot 1 at 135, the upper left, so the tail runs
        // counter-clockwise. Size and alpha fall along it: dot 7 has 0.58 of the full size and an
        // alpha of 0.23.
        const float angle = (90.0f + 45.0f * static_cast<float>(i)) * dv::kDeg2Rad;
        const float size = dot * (1.0f - 0.06f * static_cast<float>(i));
        dv::RectTransform* d =
            Centred(*spinner, "Dot", {std::cos(angle) * radius, std::sin(angle) * radius}, {size, size});
        UiKit::AddImage(*d, dv::SpriteAtlas::Get("circle"),
                        color.withAlpha(1.0f - 0.11f * static_cast<float>(i)));
    }
    return spinner;
}

}  // namespace CoverArt
