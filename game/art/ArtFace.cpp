/*
 * Paints a cartoon face from a FaceStyle: blush first, then the eyes, then the mouth, each layer
 * over the last. Positions and sizes are in the face's own units, with y growing downwards, and
 * the ArtFrame turns them into canvas points and lengths just before drawing. Features are sized
 * from eyeSize and mouthSize, so they keep their proportions when those change.
 */
#include "game/art/ArtFace.hpp"

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

constexpr Color kWhite = Color::White();
constexpr Color kMouth = Color::Hex(0x7a2443);
constexpr Color kTongue = Color::Hex(0xff7a93);

void paintEye(ArtCanvas& c, const ArtFrame& f, Vec2 at, const FaceStyle& s, bool left) {
    float rx = s.eyeSize, ry = s.eyeSize * 1.25f;
    switch (s.eyes) {
        case FaceStyle::Eyes::Happy: {
            // A closed, smiling eye: an upward arch.
            art::Fill(c, art::Arc(f(at.x, at.y + ry * 0.35f), f(rx * 0.9f), 200, 340, f(rx * 0.45f)), s.iris);
            return;
        }
        case FaceStyle::Eyes::Sleepy: {
            // The box starts 0.1 ry above the eye's centre and reaches past its bottom, so the
            // upper part of the ellipse is cut off as a lowered lid.
            ArtShape lid = art::Intersect(
                art::Ellipse(f(at), {f(rx), f(ry)}),
                art::RoundBox({f(at.x - rx - 2), f(at.y - ry * 0.1f), f(2 * rx + 4), f(ry * 1.2f)}, 0));
            art::Fill(c, lid, s.iris);
            art::Fill(c, art::Circle(f(at.x - rx * 0.3f, at.y + ry * 0.25f), f(rx * 0.28f)), kWhite);
            return;
        }
        default:
            break;
    }
    ArtShape eye = art::Ellipse(f(at), {f(rx), f(ry)});
    Color lower = s.glowingEyes ? s.iris : art::Mix(s.iris, Color::Hex(0x5b4a8a), 0.45f);
    art::Fill(c, eye,
              Paint::Linear(f(at.x, at.y - ry), f(at.x, at.y + ry), art::Darker(s.iris, 0.35f), lower));
    if (s.glowingEyes) {
        art::Fill(c, art::Ellipse(f(at.x, at.y + ry * 0.1f), {f(rx * 0.45f), f(ry * 0.6f)}),
                  art::Lighter(s.iris, 0.6f));
    }
    // Two highlights, the big one towards the light at the top left.
    art::Fill(c, art::Circle(f(at.x - rx * 0.32f, at.y - ry * 0.38f), f(rx * 0.42f)), kWhite);
    art::Fill(c, art::Circle(f(at.x + rx * 0.36f, at.y + ry * 0.4f), f(rx * 0.2f)), kWhite.withAlpha(0.9f));
    if (s.eyes == FaceStyle::Eyes::Angry) {
        // A cross brow slanting down towards the nose; chunky so it reads when small.
        float dir = left ? 1.0f : -1.0f;
        // The nose is to the right of the left eye, so dir flips the brow for the other one. At
        // eyeSize 10, ry is 12.5: the outer end sits about 16.9 above the eye's centre and the
        // inner about 11.9.
        Vec2 outer = f(at.x - dir * rx * 1.1f, at.y - ry * 1.35f);
        Vec2 inner = f(at.x + dir * rx * 0.9f, at.y - ry * 0.95f);
        art::Fill(c, art::Capsule(outer, inner, f(rx * 0.28f), f(rx * 0.32f)),
                  s.glowingEyes ? art::kInk : s.iris);
    }
}

void paintMouth(ArtCanvas& c, const ArtFrame& f, Vec2 at, const FaceStyle& s) {
    float m = s.mouthSize;
    // The minimum applies after scaling, in canvas pixels, so a small face keeps a visible mouth
    // line.
    float line = std::max(1.6f, f(m * 0.32f));
    switch (s.mouth) {
        case FaceStyle::Mouth::Smile:
            art::Fill(c, art::Arc(f(at.x, at.y - m * 0.55f), f(m), 25, 155, line), s.iris);
            break;
        case FaceStyle::Mouth::Cat:
            // The two arcs meet at at.x, where this one starts at 0 degrees and the next ends at
            // 180; the outer ends stop 10 degrees short.
            art::Fill(c, art::Arc(f(at.x - m * 0.5f, at.y - m * 0.3f), f(m * 0.5f), 0, 170, line), s.iris);
            art::Fill(c, art::Arc(f(at.x + m * 0.5f, at.y - m * 0.3f), f(m * 0.5f), 10, 180, line), s.iris);
            break;
        case FaceStyle::Mouth::Open:
        case FaceStyle::Mouth::Fang:
        case FaceStyle::Mouth::Teeth: {
            // The box begins at the ellipse's centre line, leaving its lower half: a flat top 0.2
            // m above at.y and a bottom 0.9 m below it.
            ArtShape mouth = art::Intersect(
                art::Ellipse(f(at.x, at.y - m * 0.2f), {f(m * 1.05f), f(m * 1.1f)}),
                art::RoundBox({f(at.x - m * 1.2f), f(at.y - m * 0.2f), f(m * 2.4f), f(m * 1.4f)}, 0));
            ArtShape rounded = art::Grow(art::Grow(mouth, -f(m * 0.2f)), f(m * 0.2f));
            art::Fill(c, rounded, kMouth);
            // The tongue reaches down to 1.3 m, past the mouth's bottom at 0.9 m, so the clip
            // keeps it inside.
            art::FillClipped(c, art::Ellipse(f(at.x, at.y + m * 0.85f), {f(m * 0.7f), f(m * 0.45f)}), rounded,
                             kTongue);
            if (s.mouth == FaceStyle::Mouth::Fang) {
                for (float side : {-1.0f, 1.0f}) {
                    float x = at.x + side * m * 0.5f;
                    art::Fill(c,
                              art::Polygon({f(x - m * 0.26f, at.y - m * 0.22f),
                                            f(x + m * 0.26f, at.y - m * 0.22f), f(x, at.y + m * 0.32f)}),
                              kWhite);
                }
            } else if (s.mouth == FaceStyle::Mouth::Teeth) {
                art::FillClipped(
                    c, art::RoundBox({f(at.x - m * 1.2f), f(at.y - m * 0.3f), f(m * 2.4f), f(m * 0.42f)}, 0),
                    rounded, kWhite);
            }
            break;
        }
        case FaceStyle::Mouth::Small:
            art::Fill(c, art::Ellipse(f(at.x, at.y), {f(m * 0.45f), f(m * 0.55f)}), kMouth);
            break;
        case FaceStyle::Mouth::Flat:
            art::Fill(
                c, art::Capsule(f(at.x - m * 0.6f, at.y), f(at.x + m * 0.6f, at.y), line * 0.5f, line * 0.5f),
                s.iris);
            break;
    }
}

}  // namespace

namespace art {

void PaintFace(ArtCanvas& c, const ArtFrame& f, Vec2 centre, const FaceStyle& s) {
    if (s.blushOn) {
        for (float side : {-1.0f, 1.0f}) {
            // At eyeSize 10 an open eye ends 12.5 below its centre and the blush runs from 5 to 24
            // below, so the eyes, painted later, cover the overlap.
            Vec2 at = f(centre.x + side * (s.eyeSpacing + s.eyeSize * 0.5f), centre.y + s.eyeSize * 1.45f);
            c.SoftCircle(at, f(s.eyeSize * 0.95f), s.blush, 0.35f);
        }
    }
    paintEye(c, f, {centre.x - s.eyeSpacing, centre.y}, s, true);
    paintEye(c, f, {centre.x + s.eyeSpacing, centre.y}, s, false);
    paintMouth(c, f, {centre.x, centre.y + s.mouthDrop}, s);
}

}  // namespace art
