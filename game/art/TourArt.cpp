/*
 * Paints the tour's two sprites and registers them with the sprite atlas. Register hands the atlas
 * a name, a size and a painter function for each; the painters draw in the pixel coordinates of
 * their own 128 x 128 canvas, so a changed size constant must be checked against the fixed numbers
 * in them.
 */
#include "game/art/TourArt.hpp"

#include "engine/render/Canvas32.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "game/art/Palette.hpp"

#include <vector>

namespace {

constexpr int kSize = 128;

// A fat arrow pointing down: gold with a darker foot, a deep outline so it reads over any panel.
void PaintPointer(dv::Canvas32& canvas) {
    // Builds the same seven-point arrow at two sizes. An inset of 7 moves the shaft's left side
    // from 43.5 to 50.5, while the slanted head moves by 1.6 times as much, its tip rising from
    // about 120.3 to 109.1.
    auto arrow = [](float inset) {
        const float s = static_cast<float>(kSize);
        return std::vector<dv::Vec2>{
            {s * 0.34f + inset, s * 0.06f + inset}, {s * 0.66f - inset, s * 0.06f + inset},
            {s * 0.66f - inset, s * 0.48f},         {s * 0.90f - inset * 1.6f, s * 0.48f},
            {s * 0.50f, s * 0.94f - inset * 1.6f},  {s * 0.10f + inset * 1.6f, s * 0.48f},
            {s * 0.34f + inset, s * 0.48f}};
    };
    // The full-size arrow goes down first; what the smaller gold one leaves uncovered is the
    // outline.
    canvas.FillPolygon(arrow(0), palette::kDeep);
    canvas.FillPolygon(arrow(7), dv::Paint::Linear({0, 0}, {0, static_cast<float>(kSize)}, palette::kGold,
                                                   dv::Color::Hex(0xff9f1c)));
}

constexpr int kFrameSize = 128;

void PaintFrame(dv::Canvas32& canvas) {
    const float s = static_cast<float>(kFrameSize);
    canvas.StrokeRoundedRect({10, 10, s - 20, s - 20}, 30, 14, palette::kMint.withAlpha(0.35f));
    // Moving the rectangle in by 4 and cutting the radius by 4 keeps both strokes' corners centred
    // on the same point, 40 in from each edge (10 + 30 and 14 + 26). That is also kFrameBorder, so
    // the curves stay inside the slice corners.
    canvas.StrokeRoundedRect({14, 14, s - 28, s - 28}, 26, 7, palette::kMint);
}

}  // namespace

namespace TourArt {

void Register() {
    // The Has checks make a repeated call skip a sprite that is already registered.
    if (!dv::SpriteAtlas::Has(kPointer)) dv::SpriteAtlas::Register(kPointer, kSize, kSize, &PaintPointer);
    if (!dv::SpriteAtlas::Has(kFrame)) {
        dv::SpriteAtlas::Register(kFrame, kFrameSize, kFrameSize, &PaintFrame, 100, {0.5f, 0.5f},
                                  {kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder});
    }
}

}  // namespace TourArt
