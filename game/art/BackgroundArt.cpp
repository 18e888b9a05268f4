/*
 * Backdrops are painted here purely from code and registered as named sprites, each with a
 * function that draws one scene on a canvas. Every scene works from back to front: the sky
 * overwrites all pixels, so it has to come first, and the ridges, lights and shapes are then
 * layered over it. Helpers that scatter things take a seed and create their own generator, so they
 * share no state and one call never shifts the pattern of another. Within a scene the order of
 * calls decides what covers what.
 */
#include "game/art/ArtBrush.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/Palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

// Painted small and stretched: soft gradients survive the scaling, and 18 of them stay cheap.
constexpr int kWidth = 270;
// The scenes below place most things by plain pixel numbers that suit 270 by 480, so a change of
// size here would not move them along.
constexpr int kHeight = 480;

// The art must look the same on every run, so it has its own little generator.
class Scatter {
  public:
    // Callers use neighbouring seeds such as 10, 11 and 12; the multiplication spreads them so
    // their sequences start far apart. Unsigned arithmetic wraps, so overflow is well defined.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits are the least random in this kind of generator and are dropped. The 24
        // bits left fit a float exactly, so the result is at least 0 and stays below 1.
        return float(state_ >> 8) / float(1 << 24);
    }
    // Every call uses up one number even when lo equals hi, so adding or removing a call changes
    // all values drawn after it.
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

  private:
    std::uint32_t state_;
};

// A colour at a height of the sky, from 0 at the top to 1 at the bottom. Lists are given in rising
// order.
struct Stop {
    float at;
    Color color;
};

// The vignette keeps the field's edges quiet so blocks stand out; it is mixed into the sky as it is
// painted rather than laid over it.
float vignetteAt(float x, float y) {
    // Both axes run from -1 to 1 from the centre, but x weighs more: the middle of a side edge
    // reaches about 0.84 and the middle of the top only 0.59, so the sides darken more.
    float dx = (x / kWidth - 0.5f) * 2, dy = (y / kHeight - 0.5f) * 2;
    return art::Smoothstep(0.55f, 1.25f, std::sqrt(dx * dx * 0.7f + dy * dy * 0.35f));
}

// Pixels are set rather than blended, so anything painted earlier is lost. The list needs at least
// one stop, because the last one is read before the search.
void sky(ArtCanvas& c, std::initializer_list<Stop> stops, float vignette = 0.55f) {
    std::vector<Stop> s(stops);
    for (int y = 0; y < c.height(); ++y) {
        float t = (y + 0.5f) / c.height();
        // Rows beyond the last stop keep its colour.
        Color col = s.back().color;
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (t <= s[i].at) {
                // With stops at 0.55 and 0.85, a row at 0.7 gets k = 0.15 / 0.3 = 0.5, an even
                // mix. The small floor avoids dividing by zero when two stops share a height.
                float k = (t - s[i - 1].at) / std::max(1e-4f, s[i].at - s[i - 1].at);
                col = art::Mix(s[i - 1].color, s[i].color, k);
                break;
            }
        }
        for (int x = 0; x < c.width(); ++x) {
            c.SetPixel(x, y, art::Mix(col, art::kInk, vignette * vignetteAt(x + 0.5f, y + 0.5f)));
        }
    }
}

// A ridge of rolling hills: a height field with an anti-aliased top edge and a vertical gradient.
void hills(ArtCanvas& c, float baseY, float amplitude, float wavelength, float phase, Color top, Color bottom,
           float jagged = 0) {
    for (int x = 0; x < c.width(); ++x) {
        float fx = x + 0.5f;
        // Smaller values are higher on screen. The second, weaker wave has a different length so
        // the ridge does not repeat evenly; together they move it by up to 1.45 times the
        // amplitude, about 20 pixels for 14.
        float h = baseY + amplitude * std::sin(fx / wavelength * 2 * dv::kPi + phase) +
                  amplitude * 0.45f * std::sin(fx / wavelength * 4.7f + phase * 2.3f);
        // A triangle wave about 29 pixels long adds peaks of up to half of jagged above and below
        // the line: 26 gives 13 each way.
        if (jagged > 0) h += jagged * (std::fabs(std::fmod(fx * 0.07f + phase, 2.0f) - 1) - 0.5f);
        // Starting a row above the edge catches partly covered pixels, and the clamp to 0 keeps
        // ridges above the canvas from writing outside it.
        for (int y = std::max(0, int(std::floor(h)) - 1); y < c.height(); ++y) {
            // A pixel whose centre lies on the edge is half covered. With h at 100.25, row 99 gets
            // nothing, row 100 gets 0.75 and row 101 is full.
            float coverage = dv::math::Clamp01(y + 0.5f - h + 0.5f);
            if (coverage <= 0) continue;
            // The gradient is measured in each column from its own ridge height to the canvas
            // bottom; the floor of 1 protects columns whose ridge is at or below that bottom.
            float t = dv::math::Clamp01((y - h) / std::max(1.0f, float(c.height()) - h));
            c.BlendPixel(x, y, art::Mix(top, bottom, t), coverage);
        }
    }
}

// Each star draws four numbers in a fixed order, so raising count adds stars without moving the
// earlier ones.
void stars(ArtCanvas& c, std::uint32_t seed, int count, float maxY, Color color) {
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 at{r.range(0, kWidth), r.range(0, maxY)};
        float size = r.range(0.6f, 1.6f);
        float alpha = r.range(0.35f, 0.95f);
        c.SoftCircle(at, size * 1.8f, color.withAlpha(alpha), 0.45f);
        // Sizes run from 0.6 to 1.6, so about one star in five is large enough to get the
        // four-pointed sparkle.
        if (size > 1.4f) {
            art::Fill(c, art::Polygon(art::StarPoints(at, size * 3.2f, size * 0.6f, 4)),
                      color.withAlpha(alpha * 0.8f));
        }
    }
}

// The height range limits only the centres; a disc can reach up to 26 pixels beyond it.
void bokeh(ArtCanvas& c, std::uint32_t seed, int count, float minY, float maxY, Color color) {
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        c.SoftCircle({r.range(0, kWidth), r.range(minY, maxY)}, r.range(8, 26),
                     color.withAlpha(r.range(0.05f, 0.14f)), 0.6f);
    }
}

// The parts are merged into one shape and filled once. Filling them separately would make a
// translucent colour denser wherever the puffs overlap. All offsets scale with size, and the base
// is 3.2 times size wide.
void cloud(ArtCanvas& c, Vec2 at, float size, Color color) {
    ArtShape puff = art::Ellipse({at.x, at.y + size * 0.2f}, {size * 1.6f, size * 0.45f});
    puff = art::SmoothUnion(puff, art::Circle({at.x - size * 0.55f, at.y}, size * 0.5f), size * 0.3f);
    puff = art::SmoothUnion(puff, art::Circle({at.x + size * 0.2f, at.y - size * 0.25f}, size * 0.7f),
                            size * 0.3f);
    puff = art::SmoothUnion(puff, art::Circle({at.x + size * 0.95f, at.y + size * 0.05f}, size * 0.45f),
                            size * 0.3f);
    art::Fill(c, puff, color);
}

// The layers go from widest to narrowest so the solid core ends up on top. For radius 18 the outer
// halo reaches 57.6 pixels, at half the glow's own alpha.
void glowDisc(ArtCanvas& c, Vec2 at, float radius, Color core, Color glow) {
    c.SoftCircle(at, radius * 3.2f, glow.withAlpha(glow.a * 0.5f), 0.0f);
    c.SoftCircle(at, radius * 1.8f, glow, 0.2f);
    art::Fill(c, art::Circle(at, radius), core);
}

// Soft beams fanning out from a point, centred on straight down, `spread` degrees apart.
void rays(ArtCanvas& c, Vec2 from, Color color, int count, float spread) {
    // This is the index of the middle beam: five beams 9 degrees apart give 2, so they lie at -18,
    // -9, 0, 9 and 18 degrees.
    const float half = (count - 1) * 0.5f;
    art::Shade(c, {0, 0, float(kWidth), float(kHeight)}, [&](Vec2 p) {
        Vec2 q = p - from;
        float length = q.length();
        // The direction is meaningless right at the source, so that pixel stays clear.
        if (length < 1) return Color::Clear();
        // Straight down is 90 degrees when y points down, so it becomes 0. The subtraction can
        // reach -270, and adding 360 brings such angles back: -225 becomes 135.
        float angle = std::atan2(q.y, q.x) * dv::kRad2Deg - 90;
        if (angle < -180) angle += 360;
        // Each pixel is compared only with its nearest beam. Seven degrees with a spread of 9
        // gives 2.78 and picks beam 3; the clamp ties pixels outside the fan to its outermost
        // beams.
        float index = std::clamp(std::round(angle / spread + half), 0.0f, float(count - 1));
        // The angle off the beam's axis becomes a length in pixels: 2 degrees at a distance of 300
        // is about 10.5.
        float away = std::fabs(angle - (index - half) * spread) * dv::kDeg2Rad * length;
        // Beams widen with distance, and the index varies the growth by factors of 1, 1.6 and 2.2
        // so they do not look identical.
        float width = 3 + length * 0.05f * (1 + float(int(index) % 3) * 0.6f);
        // Brightness falls evenly to zero 560 pixels from the source; the maximum stops it from
        // turning negative further out.
        float a = (1 - art::Smoothstep(width * 0.4f, width, away)) * std::max(0.0f, 1 - length / 560);
        return color.withAlpha(color.a * a);
    });
}

// Spikes start left of the canvas with their bases above it, so no cut edge shows. Each step is at
// most the width of the spike just drawn, so no gaps open between them.
void hangingSpikes(ArtCanvas& c, std::uint32_t seed, Color color, float maxLength) {
    Scatter r(seed);
    float x = -6;
    while (x < kWidth + 6) {
        float w = r.range(14, 30), len = r.range(maxLength * 0.35f, maxLength);
        art::Fill(c, art::Grow(art::Polygon({{x, -2}, {x + w, -2}, {x + w * 0.5f, len}}), 1.5f), color);
        x += w * r.range(0.6f, 1.0f);
    }
    // The strip reaches down to y 10 and joins the roots into one ceiling.
    art::Fill(c, art::RoundBox({-4, -4, kWidth + 8.0f, 14}, 0), color);
}

void crystals(ArtCanvas& c, std::uint32_t seed, float groundY, Color color) {
    Scatter r(seed);
    for (int i = 0; i < 7; ++i) {
        // Only the tip is shifted by lean; the base stays centred on x.
        float x = r.range(10, kWidth - 10), h = r.range(24, 64), w = r.range(8, 14), lean = r.range(-10, 10);
        ArtShape shard =
            art::Polygon({{x - w, groundY + 10}, {x + lean, groundY - h}, {x + w, groundY + 10}});
        // The glow goes first so the shard covers the part that falls inside it.
        art::Glow(c, shard, 14, color.withAlpha(0.35f));
        art::Fill(c, shard,
                  Paint::Linear({0, groundY - h}, {0, groundY + 10}, art::Lighter(color, 0.5f), color));
        // A translucent sliver left of the middle shares the tip and reads as a lit facet.
        art::Fill(c, art::Polygon({{x - w * 0.4f, groundY + 10}, {x + lean, groundY - h}, {x, groundY + 10}}),
                  Color(1, 1, 1, 0.25f));
    }
}

// Each tree is two stacked triangles merged before filling, the upper one narrower. The step is
// less than the full width of the tree just drawn, so neighbours usually overlap into a continuous
// wood.
void pines(ArtCanvas& c, std::uint32_t seed, float groundY, float size, Color color) {
    Scatter r(seed);
    float x = -10;
    while (x < kWidth + 10) {
        float h = size * r.range(0.7f, 1.3f), w = h * 0.36f;
        ArtShape tree = art::Polygon({{x - w, groundY}, {x, groundY - h}, {x + w, groundY}});
        tree = art::Union(tree, art::Polygon({{x - w * 0.8f, groundY - h * 0.35f},
                                              {x, groundY - h * 1.08f},
                                              {x + w * 0.8f, groundY - h * 0.35f}}));
        art::Fill(c, tree, color);
        x += w * r.range(1.1f, 1.8f);
    }
}

// Each light is a faint halo four times its size under a nearly solid dot.
void motes(ArtCanvas& c, std::uint32_t seed, int count, float minY, float maxY, Color color) {
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 at{r.range(0, kWidth), r.range(minY, maxY)};
        float size = r.range(1.2f, 2.6f);
        c.SoftCircle(at, size * 4, color.withAlpha(0.25f), 0.1f);
        art::Fill(c, art::Circle(at, size), color.withAlpha(0.9f));
    }
}

// Any number without a case of its own gets the last scene. Each scattering call here uses a
// different seed, so no two scenes share a pattern; a new call should keep to that.
void paintPlay(ArtCanvas& c, int n) {
    const Color deep = palette::kDeep;
    switch (n) {
        case 0:  // dusk meadow
            sky(c, {{0, deep},
                    {0.55f, Color::Hex(0x4a3a6e)},
                    {0.85f, Color::Hex(0x9a5a8a)},
                    {1, Color::Hex(0xc87a8a)}});
            stars(c, 10, 40, 220, Color::White());
            // The far ridge is painted first and the lower, nearer one covers its foot.
            hills(c, 390, 14, 220, 0.5f, Color::Hex(0x3a3a6a), Color::Hex(0x2a2550));
            hills(c, 420, 12, 160, 2.0f, Color::Hex(0x2a4a5e), Color::Hex(0x1f2a40));
            break;
        case 1:  // starry night
            sky(c, {{0, Color::Hex(0x120f24)}, {0.7f, Color::Hex(0x2a2456)}, {1, Color::Hex(0x3e3a7a)}});
            stars(c, 11, 90, 380, Color::White());
            glowDisc(c, {200, 70}, 18, Color::Hex(0xfff6d8), Color::Hex(0xfff0b0, 0.25f));
            hills(c, 410, 18, 260, 1.2f, Color::Hex(0x24204a), Color::Hex(0x181430));
            break;
        case 2:  // deep sea
            sky(c, {{0, Color::Hex(0x1a4a78)}, {0.5f, Color::Hex(0x163a66)}, {1, Color::Hex(0x121a3a)}});
            // The source sits above the canvas, which hides the point where the beams meet.
            rays(c, {135, -20}, Color::Hex(0x9ff0ff, 0.12f), 5, 9);
            bokeh(c, 12, 14, 40, 440, Color::Hex(0xbff4ff));
            hills(c, 430, 16, 120, 0.3f, Color::Hex(0x1a3050), Color::Hex(0x101830));
            break;
        case 3:  // crystal cave
            sky(c, {{0, Color::Hex(0x16122a)}, {0.6f, Color::Hex(0x2c2450)}, {1, Color::Hex(0x1c1836)}});
            hangingSpikes(c, 13, Color::Hex(0x120e22), 60);
            hills(c, 424, 10, 140, 0.8f, Color::Hex(0x221c3e), Color::Hex(0x141026));
            crystals(c, 14, 430, palette::kGem);
            break;
        case 4:  // ember peaks
            sky(c, {{0, Color::Hex(0x1a1020)}, {0.6f, Color::Hex(0x3a1a2e)}, {1, Color::Hex(0x8a2e2a)}});
            motes(c, 15, 18, 160, 460, Color::Hex(0xffb060));
            // This is the one ridge with jagged set, which turns rolling hills into peaks.
            hills(c, 380, 30, 130, 0.2f, Color::Hex(0x2e1424), Color::Hex(0x1a0c16), 26);
            break;
        case 5:  // aurora
            sky(c, {{0, Color::Hex(0x0e1630)}, {0.6f, Color::Hex(0x1a2a50)}, {1, Color::Hex(0x2a4a6a)}});
            // The three bands sit 26 pixels apart and turn from -12 through -4 to 4 degrees. Their
            // half-length of 190 carries the ends past the canvas edges.
            for (int i = 0; i < 3; ++i) {
                Paint band = Paint::Linear({0, 60.0f + i * 30}, {0, 150.0f + i * 30},
                                           Color::Hex(0x4affc0, 0.0f), Color::Hex(0x4affc0, 0.16f));
                art::Fill(c,
                          art::Rotate(art::Ellipse({135, 110.0f + i * 26}, {190, 26}), {135, 110.0f + i * 26},
                                      -12.0f + i * 8),
                          band);
            }
            stars(c, 16, 50, 300, Color::White());
            hills(c, 416, 14, 200, 1.5f, Color::Hex(0xb8d8f0), Color::Hex(0x6a8ab8));
            break;
        case 6:  // candy sunset
            sky(c, {{0, Color::Hex(0x2a1f4a)}, {0.5f, Color::Hex(0x6a3a7a)}, {1, Color::Hex(0xe07a9a)}});
            // The disc reaches down to y 422, so it has to be painted before the hills for them to
            // hide its foot.
            glowDisc(c, {135, 380}, 42, Color::Hex(0xffc0a0), Color::Hex(0xffa0b0, 0.35f));
            cloud(c, {60, 120}, 26, Color::Hex(0xff9ac0, 0.18f));
            cloud(c, {210, 200}, 32, Color::Hex(0xff9ac0, 0.15f));
            hills(c, 420, 16, 180, 0.9f, Color::Hex(0x7a3a7a), Color::Hex(0x4a2250));
            break;
        case 7:  // night forest
            sky(c, {{0, Color::Hex(0x0f1a24)}, {0.7f, Color::Hex(0x1a3a3a)}, {1, Color::Hex(0x24504a)}});
            stars(c, 17, 30, 200, Color::Hex(0xe0fff0));
            pines(c, 18, 430, 80, Color::Hex(0x0e2426));
            motes(c, 19, 14, 240, 460, Color::Hex(0xd8ff8a));
            break;
        case 8:  // desert dunes
            sky(c, {{0, Color::Hex(0x221a3a)}, {0.55f, Color::Hex(0x5a3a5a)}, {1, Color::Hex(0xc87a5a)}});
            glowDisc(c, {70, 300}, 28, Color::Hex(0xffe0a0), Color::Hex(0xffc080, 0.3f));
            hills(c, 400, 18, 300, 0.4f, Color::Hex(0x8a4a4a), Color::Hex(0x5a2e3a));
            hills(c, 432, 12, 220, 2.6f, Color::Hex(0x6a3040), Color::Hex(0x3a1a2e));
            break;
        case 9:  // storm clouds
            sky(c, {{0, Color::Hex(0x161a2a)}, {0.6f, Color::Hex(0x2a3050)}, {1, Color::Hex(0x3a3a5a)}});
            // The clouds are 60 pixels apart but about 109 wide, so they overlap and darken each
            // other; i % 2 alternates their height between 60 and 90.
            for (int i = 0; i < 5; ++i)
                cloud(c, {30.0f + i * 60, 60.0f + (i % 2) * 30}, 34, Color::Hex(0x4a4a70, 0.35f));
            art::Fill(c,
                      art::Polygon(
                          {{200, 90}, {186, 150}, {196, 150}, {184, 200}, {206, 140}, {196, 140}, {206, 90}}),
                      Color::Hex(0xfff6c0, 0.25f));
            hills(c, 424, 12, 160, 0.7f, Color::Hex(0x22263e), Color::Hex(0x14162a));
            break;
        case 10:  // nebula
            sky(c, {{0, Color::Hex(0x0c0a18)}, {0.5f, Color::Hex(0x1a1236)}, {1, Color::Hex(0x120e26)}});
            c.SoftCircle({80, 160}, 120, Color::Hex(0xff7ab8, 0.16f), 0);
            c.SoftCircle({200, 280}, 130, Color::Hex(0x5ad1ff, 0.14f), 0);
            stars(c, 20, 110, 480, Color::White());
            // The gradient's centre lies 8 pixels up and left of the disc's, which makes the ball
            // look lit from that side.
            art::Fill(c, art::Circle({214, 90}, 22),
                      Paint::Radial({206, 82}, 30, Color::Hex(0xb08cff), Color::Hex(0x4a2a8a)));
            art::Fill(c, art::Band(art::Ellipse({214, 92}, {36, 8}), 3), Color::Hex(0xd8c8ff, 0.7f));
            break;
        case 11:  // mushroom grove
            sky(c, {{0, Color::Hex(0x1a1030)}, {0.65f, Color::Hex(0x3a1f5a)}, {1, Color::Hex(0x2a1a46)}});
            motes(c, 21, 16, 120, 440, Color::Hex(0xff9ae0));
            for (auto [x, h, r] :
                 {std::tuple{40.0f, 70.0f, 26.0f}, {120.0f, 50.0f, 18.0f}, {220.0f, 84.0f, 32.0f}}) {
                art::Fill(c, art::RoundBox({x - 5, 440 - h, 10, h + 10}, 4), Color::Hex(0x241640));
                // The box ends exactly at the ellipse's centre line, which leaves only the upper
                // half as a cap with a flat underside. For h 70 and r 26 it spans y 304 to 370,
                // and the centre is at 370.
                ArtShape cap = art::Intersect(art::Ellipse({x, 440 - h}, {r, r * 0.7f}),
                                              art::RoundBox({x - r, 400 - h - r, 2 * r, r + 40}, 0));
                art::Glow(c, cap, 16, Color::Hex(0xff7ae0, 0.3f));
                art::Fill(c, cap, Color::Hex(0x5a2a80));
            }
            // The stems end at y 450, so the ground is painted after them to bury their feet.
            hills(c, 440, 8, 140, 1.1f, Color::Hex(0x241640), Color::Hex(0x140c26));
            break;
        case 12:  // sky castle
            sky(c, {{0, Color::Hex(0x1a2450)}, {0.6f, Color::Hex(0x3a4a8a)}, {1, Color::Hex(0x6a7ab0)}});
            for (float x : {120.0f, 150.0f, 180.0f}) {
                // The middle tower is 30 pixels taller. Comparing floats for equality works here
                // because x comes straight from the list and 150 is held exactly.
                float h = x == 150 ? 120 : 90;
                art::Fill(c, art::RoundBox({x - 12, 380 - h, 24, h + 20}, 0), Color::Hex(0x2a3466));
                art::Fill(c, art::Polygon({{x - 16, 380 - h}, {x, 350 - h}, {x + 16, 380 - h}}),
                          Color::Hex(0x2a3466));
            }
            // The towers end at y 400, and this cloud is centred there to veil their bases.
            cloud(c, {150, 400}, 50, Color::Hex(0xc8d8ff, 0.35f));
            cloud(c, {50, 140}, 22, Color::Hex(0xc8d8ff, 0.15f));
            cloud(c, {230, 220}, 26, Color::Hex(0xc8d8ff, 0.15f));
            hills(c, 440, 10, 180, 0.5f, Color::Hex(0xa8b8e8), Color::Hex(0x6a7ab0));
            break;
        case 13:  // lava cave
            sky(c, {{0, Color::Hex(0x140a14)}, {0.7f, Color::Hex(0x2e1420)}, {1, Color::Hex(0x5a1e1e)}});
            hangingSpikes(c, 22, Color::Hex(0x0c060c), 70);
            // The glow is centred on the bottom edge, so only its upper half shows; the bright
            // ridge comes after it and acts as the lava's surface.
            c.SoftCircle({135, 480}, 200, Color::Hex(0xff7a2f, 0.3f), 0);
            hills(c, 432, 8, 120, 1.7f, Color::Hex(0xff8a3a), Color::Hex(0xd8401e));
            motes(c, 23, 12, 250, 430, Color::Hex(0xffc060));
            break;
        case 14:  // jungle mist
            sky(c, {{0, Color::Hex(0x0f2020)}, {0.6f, Color::Hex(0x1a4040)}, {1, Color::Hex(0x2a5a4a)}});
            hills(c, 360, 20, 150, 0.9f, Color::Hex(0x1a3a38), Color::Hex(0x142e2c));
            // The mist lies over the far ridge and under the near one, which separates them in
            // depth.
            art::Fill(c, art::RoundBox({-10, 360, kWidth + 20.0f, 30}, 15), Color::Hex(0xb8fff0, 0.08f));
            hills(c, 420, 16, 110, 2.4f, Color::Hex(0x10282a), Color::Hex(0x0a1a1c));
            motes(c, 24, 10, 200, 420, Color::Hex(0xc8ffb0));
            break;
        default:  // royal hall
            sky(c, {{0, Color::Hex(0x1a1030)}, {0.6f, Color::Hex(0x34205a)}, {1, Color::Hex(0x4a2a6a)}});
            rays(c, {135, -30}, Color::Hex(0xffd870, 0.1f), 5, 10);
            // The two columns mirror each other around the middle at 135; the floor comes later
            // and covers their lower ends.
            for (float x : {28.0f, 242.0f}) {
                art::Fill(c, art::RoundBox({x - 16, 60, 32, 420}, 4), Color::Hex(0x24163e));
                art::Fill(c, art::RoundBox({x - 22, 52, 44, 14}, 4), Color::Hex(0x2e1c4c));
            }
            art::Fill(c, art::RoundBox({0, 440, float(kWidth), 40}, 0), Color::Hex(0x24163e));
            art::Fill(c, art::RoundBox({0, 438, float(kWidth), 4}, 0), Color::Hex(0xffc83d, 0.35f));
            break;
    }
}

// Three ridges step down and forward from y 372 to 436. The disc stays above them, but its halo
// reaches about y 396 and sinks behind. The vignette is weaker than the default.
void paintHome(ArtCanvas& c) {
    sky(c,
        {{0, Color::Hex(0x2a2050)},
         {0.45f, Color::Hex(0x5a3f86)},
         {0.8f, Color::Hex(0xb06a9a)},
         {1, Color::Hex(0xf0a0a8)}},
        0.35f);
    stars(c, 30, 30, 160, Color::White());
    glowDisc(c, {200, 300}, 30, Color::Hex(0xffe0b8), Color::Hex(0xffb0a0, 0.35f));
    cloud(c, {60, 200}, 28, Color::Hex(0xffd0e0, 0.2f));
    cloud(c, {220, 140}, 22, Color::Hex(0xffd0e0, 0.16f));
    hills(c, 372, 18, 240, 0.6f, Color::Hex(0x7a4a8a), Color::Hex(0x5a3272));
    hills(c, 404, 16, 170, 2.2f, Color::Hex(0x2aa890), Color::Hex(0x16706a));
    hills(c, 436, 12, 130, 4.0f, Color::Hex(0x1f8a7a), Color::Hex(0x125a56));
}

void paintTitle(ArtCanvas& c) {
    sky(c, {{0, Color::Hex(0x120e24)}, {0.5f, palette::kDeep}, {1, palette::kPanel}}, 0.4f);
    c.SoftCircle({135, 170}, 170, Color::Hex(0x7a5aff, 0.22f), 0);
    c.SoftCircle({135, 170}, 90, Color::Hex(0xff7ab8, 0.16f), 0);
    // Nine beams 40 degrees apart make a full turn, so here the fan becomes a burst around the
    // same centre as the two glows.
    rays(c, {135, 170}, Color::Hex(0xffffff, 0.04f), 9, 40);
    stars(c, 31, 90, 420, Color::White());
    hills(c, 420, 16, 200, 1.0f, Color::Hex(0x2a2450), Color::Hex(0x1a1634));
}

}  // namespace

namespace art {

// The number in a sprite's name is also its scene number, so reordering the cases changes which
// picture a name shows. Capturing n by value gives each painter its own number after the loop has
// moved on.
void RegisterBackgroundArt(SpriteNameList& names) {
    for (int n = 0; n < GameArt::kPlayBackgroundCount; ++n) {
        Add(names, "bg_" + std::to_string(n), kWidth, kHeight, [n](ArtCanvas& c) { paintPlay(c, n); });
    }
    Add(names, "bg_home", kWidth, kHeight, paintHome);
    Add(names, "bg_title", kWidth, kHeight, paintTitle);
}

}  // namespace art
