/*
 * Draws a complete dragon from layered shapes, steered by one DragonLook row that DragonLookOf
 * picks by id. PaintDragon lays down the shadow, wings, tail and horns first, then covers their
 * inner ends with the body and adds belly, limbs, face and the signature extra. Nothing sorts the
 * layers, so the order of calls alone decides what hides what. Shapes are written on a 224 by 224
 * design and mapped through the ArtFrame, and wings are written once for the left side and
 * reflected by Mirror.
 */
#include "game/art/DragonPainter.hpp"

#include "game/art/ArtBrush.hpp"
#include "game/art/ArtFace.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/Palette.hpp"

#include <cmath>
#include <tuple>
#include <vector>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

using Wings = DragonLook::Wings;
using Extra = DragonLook::Extra;

// Besides being the usual horn colour, this paints the toes of every dragon, whatever its look.
constexpr Color kCream = Color::Hex(0xfff1d6);
constexpr Color kGoldHorn = Color::Hex(0xffd45a);

// The row number is the dragon's id, so inserting a row shifts all the ids after it. Values follow
// the field order of DragonLook, and a row that stops early takes the defaults there: Ember ends
// at its extra, so it gets plain eyes in the default colour.
const DragonLook kLooks[GameArt::kDragonCount] = {
    // 0 Hatchling: still wearing its shell.
    {Color::Hex(0x5ee0b8), Color::Hex(0xfff3d6), Color::Hex(0x9ff5dc), kCream, Wings::Round, 0,
     Extra::EggShell},
    // 1 Ember
    {Color::Hex(0xff9a3c), Color::Hex(0xffe2a8), Color::Hex(0xff6a3c), kCream, Wings::Bat, 2, Extra::Flame},
    // 2 Puddle
    {Color::Hex(0x5ac8ff), Color::Hex(0xe3f7ff), Color::Hex(0x8fe0ff), kCream, Wings::Fin, 1, Extra::Bubbles},
    // 3 Sprout
    {Color::Hex(0x8fd64a), Color::Hex(0xf4ffd6), Color::Hex(0x5fbf3a), kCream, Wings::Leaf, 2, Extra::Sprout},
    // 4 Blaze
    {Color::Hex(0xff5a4f), Color::Hex(0xffd08a), Color::Hex(0xff8a3c), kCream, Wings::Bat, 2, Extra::Flame},
    // 5 Frost
    {Color::Hex(0xa9e6ff), Color::Hex(0xffffff), Color::Hex(0xe0f8ff), Color::Hex(0xe8fbff), Wings::Crystal,
     3, Extra::Snow},
    // 6 Thunder
    {Color::Hex(0xffd83d), Color::Hex(0xfff6c8), Color::Hex(0x7a8cff), kCream, Wings::Jagged, 2, Extra::Bolt},
    // 7 Amethyst
    {Color::Hex(0xa877ff), Color::Hex(0xecdcff), Color::Hex(0xd2a8ff), Color::Hex(0xf3e8ff), Wings::Crystal,
     3, Extra::Gem},
    // 8 Coral
    {Color::Hex(0xff7ab8), Color::Hex(0xffe0ee), Color::Hex(0xffa07a), kCream, Wings::Fin, 2, Extra::Bubbles},
    // 9 Shade
    {Color::Hex(0x5a4a9e), Color::Hex(0xb8a8ff), Color::Hex(0x3a2f70), Color::Hex(0xd9d0ff), Wings::Bat, 4,
     Extra::Stars, true, Color::Hex(0xc77dff)},
    // 10 Solar
    {Color::Hex(0xffc83d), Color::Hex(0xfff3c4), Color::Hex(0xffa02e), kCream, Wings::Feather, 2,
     Extra::Halo},
    // 11 Tempest
    {Color::Hex(0x2fc8c0), Color::Hex(0xd8fff9), Color::Hex(0xe6fffb), Color::Hex(0xe6fffb), Wings::Jagged, 3,
     Extra::Bolt},
    // 12 Nebula
    {Color::Hex(0x5a66e8), Color::Hex(0xcfc2ff), Color::Hex(0xb06cff), Color::Hex(0xe8e0ff), Wings::Crystal,
     2, Extra::Stars},
    // 13 Inferno
    {Color::Hex(0xe0304e), Color::Hex(0xffb060), Color::Hex(0x8a1a3a), Color::Hex(0x3a2035), Wings::Bat, 4,
     Extra::Flame, true, Color::Hex(0xffb020)},
    // 14 Celestial
    {Color::Hex(0xfff6e4), Color::Hex(0xffffff), Color::Hex(0xffffff), kGoldHorn, Wings::Feather, 2,
     Extra::Halo},
    // 15 Abyss
    {Color::Hex(0x3e2c66), Color::Hex(0x8a6ad0), Color::Hex(0x24183f), kGoldHorn, Wings::Bat, 4, Extra::Crown,
     true, Color::Hex(0xffd45a)},
};

// In design units, so it goes through the frame and the line thickens along with the drawing.
// Small parts use thinner widths of their own.
constexpr float kOutline = 4.5f;
// With the radii below, the body covers x 44 to 180 and y 70 to 194. The horns follow these values
// through bodyTopAt, but wing roots, tail, belly and limbs are placed by hand and have to be moved
// separately.
constexpr Vec2 kBodyCentre{112, 132};
constexpr Vec2 kBodyRadii{68, 62};
// The nostrils in PaintDragon have their own coordinates and do not follow this point.
constexpr Vec2 kFace{112, 124};

Color outlineOf(Color c) {
    return art::Darker(c, 0.68f);
}

// Where the body's top edge is at a design x.
float bodyTopAt(float x) {
    // Position across the body, from -1 at the left edge to 1 at the right. For x = 84 it is -28 /
    // 68, about -0.41, which puts the top edge at about 75.5.
    float t = (x - kBodyCentre.x) / kBodyRadii.x;
    // Beyond the body's sides 1 - t * t turns negative and the root would be NaN; the clamp
    // returns the centre height there instead.
    return kBodyCentre.y - kBodyRadii.y * std::sqrt(std::max(0.0f, 1 - t * t));
}

// Builds one wing's shapes for the left side; the right one is the mirror image.
class Mirror {
  public:
    // The axis is the design's middle, x = 112, already mapped to the canvas, because the
    // reflection works on mapped points.
    Mirror(const ArtFrame& f, bool left) : f_(f), left_(left), axis_(f(112, 0).x) {}
    Vec2 operator()(float x, float y) const {
        Vec2 p = f_(x, y);
        // With an unscaled frame at the origin the axis is 112, so a left point at x = 24 lands at
        // 224 - 24 = 200 on the right. The height stays the same.
        return left_ ? p : Vec2{2 * axis_ - p.x, p.y};
    }
    // A length has no side, so it is only scaled. Angles and sideways offsets do have one, and
    // callers must flip their sign themselves.
    float len(float v) const { return f_(v); }
    // The order of the points is kept, so a reflected outline runs round the opposite way.
    std::vector<Vec2> points(std::initializer_list<Vec2> design) const {
        std::vector<Vec2> out;
        for (Vec2 d : design) out.push_back((*this)(d.x, d.y));
        return out;
    }

  private:
    // Held by reference, so the frame has to outlive the Mirror.
    const ArtFrame& f_;
    bool left_;
    float axis_;
};

void fillPart(ArtCanvas& c, const ArtShape& shape, const Paint& paint, Color outline, float width) {
    art::FillOutlined(c, shape, paint, outline, width);
}

// A leaf between two points: the overlap of two circles.
ArtShape leafShape(Vec2 a, Vec2 b, float halfWidth) {
    // Takes points and widths that are already mapped to the canvas. The two points must differ,
    // or there is no direction to take a normal from, and halfWidth must be above zero because the
    // radius divides by it.
    Vec2 d = b - a;
    float length = d.length();
    Vec2 n = Vec2(-d.y, d.x).normalized();
    // Chosen so that both circles pass through a and b. With length 40 and halfWidth 10, r is (400
    // + 100) / 20 = 25 and the centres lie 15 to either side of the middle: 15, 20 and 25 form a
    // right triangle. A halfWidth over half the length breaks this and gives a thinner leaf than
    // asked for.
    float r = (length * length / 4 + halfWidth * halfWidth) / (2 * halfWidth);
    Vec2 mid = (a + b) * 0.5f;
    return art::Intersect(art::Circle(mid + n * (r - halfWidth), r),
                          art::Circle(mid - n * (r - halfWidth), r));
}

// Wing roots lie near x = 84, well inside the body, which is painted later and hides them. All
// positions go through m, so the cases describe the left wing and the right one comes out
// reflected.
void paintWing(ArtCanvas& c, const ArtFrame& f, const DragonLook& look, bool left) {
    Mirror m(f, left);
    const float ow = f(kOutline);
    const Color outline = outlineOf(look.wing);
    const Color light = art::Lighter(look.wing, 0.35f);
    const Color dark = art::Darker(look.wing, 0.15f);
    // Runs from dark at the root to light at the outer tip. Its ends are reflected too, which
    // keeps the shading symmetric.
    Paint membrane = Paint::Linear(m(84, 110), m(14, 40), dark, light);
    // There is no default case: a new Wings value without a case here leaves the dragon wingless.
    switch (look.wings) {
        case Wings::Round: {
            // A baby's stubby wing: a raised oval with a scalloped lower edge.
            float turn = left ? 28.0f : -28.0f;
            // Mirror reflects positions but not angles, hence the turn of 28 on the left and -28
            // on the right.
            ArtShape wing = art::Rotate(art::Ellipse(m(44, 110), {m.len(32), m.len(20)}), m(44, 110), turn);
            // The scallops are merged before painting, so one outline runs round the whole wing
            // and no seams show between the circles.
            wing = art::Union(wing, art::Circle(m(30, 118), m.len(11)));
            wing = art::Union(wing, art::Circle(m(48, 124), m.len(10)));
            fillPart(c, wing, membrane, outline, ow);
            ArtShape inner = art::Rotate(art::Ellipse(m(42, 106), {m.len(19), m.len(9)}), m(42, 106), turn);
            art::Fill(c, inner, art::Lighter(look.wing, 0.5f).withAlpha(0.8f));
            break;
        }
        case Wings::Bat: {
            ArtShape wing = art::Polygon(
                m.points({{86, 88}, {54, 52}, {24, 24}, {10, 56}, {2, 80}, {12, 112}, {50, 130}, {86, 126}}));
            // The three circles are centred on or beyond the wing's edge, so each takes a hollow
            // bite out of it. This one, at x = -8 with radius 20, reaches in to x = 12.
            wing = art::Subtract(wing, art::Circle(m(-8, 104), m.len(20)));
            wing = art::Subtract(wing, art::Circle(m(26, 136), m.len(17)));
            wing = art::Subtract(wing, art::Circle(m(-2, 54), m.len(14)));
            fillPart(c, wing, membrane, outline, ow);
            // The bones are joined into one shape because their colour is translucent; painted one
            // by one, they would darken where they cross near the root.
            ArtShape bones =
                art::Union(art::Union(art::Capsule(m(82, 96), m(24, 26), m.len(4.5f), m.len(2)),
                                      art::Capsule(m(80, 100), m(4, 80), m.len(3.5f), m.len(1.6f))),
                           art::Capsule(m(80, 106), m(14, 112), m.len(3.5f), m.len(1.6f)));
            art::FillClipped(c, bones, wing, outline.withAlpha(0.85f));
            // A claw at the end of the upper bone. It is not clipped to the wing, so it covers the
            // outline there.
            art::Fill(c, art::Circle(m(24, 26), m.len(4)), look.horn);
            break;
        }
        case Wings::Feather: {
            // Long flight feathers fanned out under a rounded row of coverts.
            const Vec2 ends[4] = {{34, 128}, {12, 104}, {6, 72}, {22, 40}};
            // Listed from the lowest feather to the highest, so each one overlaps the one below
            // it.
            for (Vec2 end : ends) {
                ArtShape feather = art::Capsule(m(78, 100), m(end.x, end.y), m.len(13), m.len(5.5f));
                fillPart(c, feather, Paint::Linear(m(78, 100), m(end.x, end.y), dark, light), outline, ow);
                // The shift of 8 and 4 is added before the reflection, so the streak leans towards
                // the body on both sides.
                art::Fill(c, art::Capsule(m(72, 100), m(end.x + 8, end.y + 4), m.len(1.6f), m.len(0.8f)),
                          Color(1, 1, 1, 0.5f));
            }
            ArtShape coverts = art::Rotate(art::Ellipse(m(62, 84), {m.len(28), m.len(17)}), m(62, 84),
                                           left ? 35.0f : -35.0f);
            fillPart(c, coverts,
                     Paint::Linear(m(62, 68), m(62, 100), art::Lighter(look.wing, 0.5f), look.wing), outline,
                     ow);
            art::Crescent(c, coverts, {0, m.len(-5)}, 2, dark.withAlpha(0.45f));
            break;
        }
        case Wings::Fin: {
            // Growing the polygon rounds its spiky corners.
            ArtShape wing = art::Grow(
                art::Polygon(m.points(
                    {{84, 92}, {32, 40}, {40, 66}, {12, 66}, {30, 90}, {10, 108}, {42, 116}, {84, 122}})),
                m.len(3));
            fillPart(c, wing, membrane, outline, ow);
            // Each ray aims at an outer corner of the fin and stops a little short of it: (34, 44)
            // for the corner at (32, 40).
            for (Vec2 tip : {Vec2{34, 44}, Vec2{16, 68}, Vec2{14, 106}}) {
                art::FillClipped(c, art::Capsule(m(82, 104), m(tip.x, tip.y), m.len(3.5f), m.len(1.5f)), wing,
                                 art::Lighter(look.wing, 0.5f).withAlpha(0.8f));
            }
            break;
        }
        case Wings::Crystal: {
            struct Shard {
                Vec2 root, tip, side;
            };
            const Shard shards[3] = {{{84, 118}, {16, 116}, {62, 128}},
                                     {{84, 106}, {6, 62}, {58, 118}},
                                     {{86, 96}, {34, 16}, {62, 104}}};
            for (const Shard& s : shards) {
                ArtShape shard = art::Polygon(m.points({s.root, s.tip, s.side}));
                fillPart(c, shard, Paint::Linear(m(s.root.x, s.root.y), m(s.tip.x, s.tip.y), dark, light),
                         outline, ow);
                // Halving the side from root to side splits the shard into two facets, and only
                // the root half is brightened. For the first shard the midpoint is (73, 123).
                Vec2 mid = (s.root + s.side) * 0.5f;
                art::Fill(c, art::Polygon(m.points({s.root, s.tip, mid})), Color(1, 1, 1, 0.35f));
            }
            break;
        }
        case Wings::Leaf: {
            const Vec2 tips[2] = {{12, 108}, {20, 40}};
            const float widths[2] = {15, 19};
            // The lower leaf comes first, so the upper one lies over it where they share a root.
            for (int i = 0; i < 2; ++i) {
                ArtShape leaf = leafShape(m(84, 106), m(tips[i].x, tips[i].y), m.len(widths[i]));
                fillPart(c, leaf, Paint::Linear(m(84, 106), m(tips[i].x, tips[i].y), dark, light), outline,
                         ow);
                art::FillClipped(c, art::Capsule(m(80, 106), m(tips[i].x, tips[i].y), m.len(2), m.len(0.8f)),
                                 leaf, art::Lighter(look.wing, 0.55f));
            }
            break;
        }
        case Wings::Jagged: {
            ArtShape wing = art::Polygon(m.points(
                {{86, 90}, {30, 18}, {42, 52}, {6, 44}, {30, 78}, {0, 90}, {34, 104}, {14, 124}, {86, 126}}));
            fillPart(c, wing, membrane, outline, ow);
            // This offset bypasses Mirror, so its sideways part changes sign by hand to keep the
            // highlight symmetric.
            art::Crescent(c, wing, {m.len(left ? 6.0f : -6.0f), m.len(5)}, 2, Color(1, 1, 1, 0.45f));
            break;
        }
    }
}

// Base, tip and radius come in design units and are mapped here. The tip radius is fixed at 2.6,
// so baseRadius alone sets how strongly the horn tapers.
void paintHorn(ArtCanvas& c, const ArtFrame& f, const DragonLook& look, Vec2 base, Vec2 tip,
               float baseRadius) {
    ArtShape horn = art::Capsule(f(base), f(tip), f(baseRadius), f(2.6f));
    fillPart(c, horn,
             Paint::Linear(f(tip), f(base), art::Lighter(look.horn, 0.4f), art::Darker(look.horn, 0.12f)),
             outlineOf(look.horn), f(4));
    art::Crescent(c, horn, {f(-3), f(1)}, 1.5f, art::Darker(look.horn, 0.25f).withAlpha(0.6f));
}

void paintHorns(ArtCanvas& c, const ArtFrame& f, const DragonLook& look) {
    struct Horn {
        float x, lean, height, radius;
    };
    std::vector<Horn> horns;
    // A count of 0, or one outside 1 to 4, leaves the list empty and the head bare.
    switch (look.horns) {
        case 1:
            horns = {{112, 0, 36, 10}};
            break;
        case 2:
            horns = {{84, -10, 40, 10}, {140, 10, 40, 10}};
            break;
        case 3:
            // The outer horns come first here and in the next case, so the taller inner ones are
            // painted over them.
            horns = {{74, -12, 30, 8.5f}, {150, 12, 30, 8.5f}, {112, 0, 44, 10.5f}};
            break;
        case 4:
            horns = {{66, -14, 26, 8}, {158, 14, 26, 8}, {92, -6, 42, 10}, {132, 6, 42, 10}};
            break;
        default:
            break;
    }
    for (const Horn& h : horns) {
        // Starts 12 below the body's top edge, so the body hides the flat join. A single horn at x
        // = 112 has its base at 82 and its tip at 46, while the body begins at 70, so about 24
        // units stand clear.
        float baseY = bodyTopAt(h.x) + 12;
        paintHorn(c, f, look, {h.x, baseY}, {h.x + h.lean, baseY - h.height}, h.radius);
    }
}

void paintTail(ArtCanvas& c, const ArtFrame& f, const DragonLook& look) {
    const Color outline = outlineOf(look.body);
    // The two pieces meet at (188, 176) with the same radius of 11, and the smooth union rounds
    // the elbow. The near end lies inside the body, which later covers it.
    ArtShape tail = art::SmoothUnion(art::Capsule(f(150, 180), f(188, 176), f(16), f(11)),
                                     art::Capsule(f(188, 176), f(204, 152), f(11), f(6)), f(8));
    // The flame is drawn here and nowhere else; both extra painters ignore this value. Other
    // dragons get a pointed tip instead.
    if (look.extra == Extra::Flame) {
        ArtShape flame = art::Capsule(f(205, 146), f(210, 112), f(11), f(2));
        art::Glow(c, flame, f(14), palette::kGold.withAlpha(0.55f));
        // Both gradient points share the same x, so the colour changes only with height, from
        // orange at the base to pale yellow at the top.
        fillPart(c, flame, Paint::Linear(f(0, 150), f(0, 110), Color::Hex(0xff6a2f), Color::Hex(0xffe680)),
                 Color::Hex(0xc2402a), f(3.5f));
        art::Fill(c, art::Capsule(f(205, 146), f(207, 128), f(5), f(1.5f)), Color::Hex(0xfff6c8));
    } else {
        ArtShape tip = art::Grow(art::Polygon({f(204, 124), f(218, 146), f(204, 154), f(190, 146)}), f(2));
        fillPart(c, tip, art::Mix(look.horn, look.wing, 0.3f), outlineOf(look.wing), f(kOutline));
    }
    // Painted after the flame or tip, so the tail's rounded end covers the place where they
    // attach.
    fillPart(c, tail, Paint::Linear(f(150, 0), f(210, 0), look.body, art::Lighter(look.body, 0.2f)), outline,
             f(kOutline));
    art::Crescent(c, tail, {0, f(-5)}, 2, art::Darker(look.body, 0.25f).withAlpha(0.5f));
}

// Position and size must already be mapped by the caller. The glow goes down first and grows with
// the size.
void paintSparkle(ArtCanvas& c, Vec2 at, float size, Color color) {
    ArtShape star = art::Polygon(art::StarPoints(at, size, size * 0.25f, 4, -90));
    art::Glow(c, star, size * 0.5f, color.withAlpha(0.4f));
    art::Fill(c, star, color);
}

// Handles the extras worn on the head; paintExtraOnBody handles most of the others and paintTail
// the flame. A value that belongs elsewhere falls to the default and draws nothing.
void paintExtraOnHead(ArtCanvas& c, const ArtFrame& f, const DragonLook& look) {
    switch (look.extra) {
        case Extra::EggShell: {
            // Zig-zag rim of a broken shell worn like a cap.
            std::vector<Vec2> rim = {f(70, 84)};
            // Nine points from x = 74 to x = 150 in steps of 9.5, switching between y 78 and 88.
            // Starting and ending on an even index puts both ends at 78.
            for (int i = 0; i <= 8; ++i) rim.push_back(f(74 + i * 9.5f, i % 2 == 0 ? 78 : 88));
            rim.push_back(f(154, 84));
            rim.push_back(f(156, 30));
            rim.push_back(f(68, 30));
            // The polygon supplies the jagged lower edge and the ellipse the dome: the polygon's
            // top at y = 30 lies above the ellipse's top at 44, so it never shows.
            ArtShape shell = art::Intersect(art::Ellipse(f(112, 78), {f(44), f(34)}), art::Polygon(rim));
            fillPart(c, shell, Paint::Linear(f(0, 44), f(0, 90), Color::White(), Color::Hex(0xf3e6cc)),
                     Color::Hex(0x8a7a66), f(4));
            art::Fill(c, art::Circle(f(96, 62), f(6)), look.body.withAlpha(0.8f));
            art::Fill(c, art::Circle(f(128, 56), f(4.5f)), look.body.withAlpha(0.8f));
            art::Fill(c, art::Ellipse(f(98, 52), {f(7), f(4)}), Color(1, 1, 1, 0.9f));
            break;
        }
        case Extra::Sprout: {
            fillPart(c, art::Capsule(f(112, 74), f(114, 46), f(3.5f), f(3)), Color::Hex(0x5fbf3a),
                     Color::Hex(0x2f6b2a), f(3));
            ArtShape leafL = leafShape(f(113, 48), f(84, 34), f(10));
            ArtShape leafR = leafShape(f(113, 48), f(144, 30), f(11));
            // Both leaves share one gradient, so they are shaded as a single piece, and they cover
            // the top of the stem.
            for (const ArtShape& leaf : {leafL, leafR}) {
                fillPart(c, leaf,
                         Paint::Linear(f(112, 48), f(140, 30), Color::Hex(0x6fd64a), Color::Hex(0xc7f36a)),
                         Color::Hex(0x2f6b2a), f(3.5f));
            }
            break;
        }
        case Extra::Gem: {
            ArtShape gem = art::Polygon({f(112, 84), f(122, 94), f(112, 106), f(102, 94)});
            art::Glow(c, gem, f(8), Color::Hex(0x5ad1ff, 0.6f));
            fillPart(c, gem, Paint::Linear(f(0, 84), f(0, 106), Color::Hex(0xbff4ff), Color::Hex(0x3a8bff)),
                     Color::Hex(0x23306b), f(2.5f));
            art::Fill(c, art::Polygon({f(112, 86), f(120, 94), f(112, 94)}), Color(1, 1, 1, 0.6f));
            break;
        }
        case Extra::Crown: {
            // The base at y = 76 lies below the top of the head, which is at 70 in the middle, so
            // the crown sits on the head instead of floating above it.
            ArtShape crown = art::Grow(art::Polygon({f(86, 76), f(84, 44), f(99, 60), f(112, 36), f(125, 60),
                                                     f(140, 44), f(138, 76)}),
                                       f(1.5f));
            art::Glow(c, crown, f(10), palette::kGold.withAlpha(0.45f));
            fillPart(c, crown, Paint::Linear(f(0, 36), f(0, 76), Color::Hex(0xfff0a0), Color::Hex(0xffb300)),
                     Color::Hex(0x8a5200), f(3.5f));
            art::Fill(c, art::Circle(f(112, 64), f(5.5f)), Color::Hex(0xff5a5f));
            art::Fill(c, art::Circle(f(94, 68), f(3.5f)), Color::Hex(0x5ad1ff));
            art::Fill(c, art::Circle(f(130, 68), f(3.5f)), Color::Hex(0x5ad1ff));
            break;
        }
        default:
            break;
    }
}

// Takes the body shape so that marks on the skin can be clipped to it; bubbles, sparkles and the
// halo are painted without clipping.
void paintExtraOnBody(ArtCanvas& c, const ArtFrame& f, const DragonLook& look, const ArtShape& body) {
    switch (look.extra) {
        case Extra::Bubbles:
            for (auto [x, y, r] :
                 {std::tuple{182.0f, 62.0f, 9.0f}, {198.0f, 92.0f, 6.0f}, {168.0f, 40.0f, 5.0f}}) {
                art::Fill(c, art::Circle(f(x, y), f(r)), Color(1, 1, 1, 0.25f));
                art::Fill(c, art::Band(art::Circle(f(x, y), f(r)), f(2.2f)), Color(1, 1, 1, 0.85f));
                // The glint sits up and to the left by 0.35 of the radius: for radius 9 that is
                // about 3.2 units, with a glint radius of 2.25.
                art::Fill(c, art::Circle(f(x - r * 0.35f, y - r * 0.35f), f(r * 0.25f)), Color::White());
            }
            for (auto [x, y, r] :
                 {std::tuple{78.0f, 102.0f, 7.0f}, {150.0f, 98.0f, 5.0f}, {160.0f, 150.0f, 6.0f}}) {
                art::FillClipped(c, art::Circle(f(x, y), f(r)), body, art::Lighter(look.body, 0.35f));
            }
            break;
        case Extra::Snow:
            paintSparkle(c, f(40, 52), f(9), Color::White());
            paintSparkle(c, f(190, 70), f(7), Color::White());
            paintSparkle(c, f(168, 40), f(5), Color::White());
            break;
        case Extra::Bolt: {
            ArtShape bolt = art::Polygon(
                {f(116, 144), f(102, 164), f(112, 164), f(106, 184), f(124, 158), f(114, 158), f(122, 144)});
            fillPart(c, bolt, Color::Hex(0xfff6a0), Color::Hex(0xc27a00), f(2.5f));
            break;
        }
        case Extra::Stars:
            paintSparkle(c, f(36, 48), f(8), Color::White());
            paintSparkle(c, f(192, 62), f(6), Color::Hex(0xffe9a0));
            paintSparkle(c, f(150, 164), f(5), Color::White());
            paintSparkle(c, f(74, 98), f(4), Color::White());
            for (Vec2 d : {Vec2{60, 150}, Vec2{164, 112}, Vec2{92, 172}}) {
                art::FillClipped(c, art::Circle(f(d), f(2)), body, Color(1, 1, 1, 0.8f));
            }
            break;
        case Extra::Halo: {
            ArtShape halo = art::Band(art::Ellipse(f(112, 36), {f(34), f(9)}), f(5));
            art::Glow(c, halo, f(12), palette::kGold.withAlpha(0.6f));
            // A dark copy grown by 1.2 goes beneath the gold and shows as a thin edge round the
            // ring, inside and out.
            art::Fill(c, art::Grow(halo, f(1.2f)), Color::Hex(0xd08a00));
            art::Fill(c, halo, Paint::Linear(f(0, 27), f(0, 45), Color::Hex(0xfff6c0), Color::Hex(0xffc83d)));
            break;
        }
        default:
            break;
    }
}

}  // namespace

const DragonLook& DragonLookOf(int id) {
    // An unknown id such as -1 gets the look of dragon 0 instead of reading outside the table. The
    // reference points into a static table, so callers may keep it.
    if (id < 0 || id >= GameArt::kDragonCount) id = 0;
    return kLooks[id];
}

namespace art {

void PaintDragon(ArtCanvas& c, const ArtFrame& f, const DragonLook& look) {
    const Color outline = outlineOf(look.body);
    const float ow = f(kOutline);
    // Centred at y = 204, just under the feet, so it needs no offset to read as a shadow on the
    // ground.
    Shadow(c, Ellipse(f(112, 204), {f(60), f(9)}), {0, 0}, f(8), kInk.withAlpha(0.35f));

    // Wings, tail and horns must come before the body, which hides their roots.
    paintWing(c, f, look, true);
    paintWing(c, f, look, false);
    paintTail(c, f, look);
    paintHorns(c, f, look);

    ArtShape body = Ellipse(f(kBodyCentre), {f(kBodyRadii.x), f(kBodyRadii.y)});
    // The light centre is up and to the left of the body's middle, which makes the flat ellipse
    // look round.
    FillOutlined(c, body, Paint::Radial(f(92, 98), f(110), Lighter(look.body, 0.3f), look.body), outline, ow);
    Crescent(c, body, {f(-9), f(-11)}, f(7), Darker(look.body, 0.3f).withAlpha(0.5f));

    ArtShape belly = Ellipse(f(112, 170), {f(44), f(34)});
    // The belly reaches down to y = 204 but the body ends at 194, so without the clip it would
    // hang out below.
    FillClipped(c, belly, body, Paint::Linear(f(0, 136), f(0, 200), look.belly, Darker(look.belly, 0.1f)));
    // The arcs are centred on 90 degrees, which points down, so their lowest points are at y = 162
    // and 174. Intersecting belly and body trims their ends to the visible belly.
    for (float r : {44.0f, 56.0f}) {
        FillClipped(c, Arc(f(112, 118), f(r), 55, 125, f(2.5f)), Intersect(belly, body),
                    Darker(look.belly, 0.2f).withAlpha(0.5f));
    }
    Crescent(c, body, {f(5), f(7)}, f(3), Color(1, 1, 1, 0.35f));

    // Feet and arms sit in front of the body.
    for (float side : {-1.0f, 1.0f}) {
        // The side factor puts the feet at x = 80 and 144, and the toes are spaced 9 apart around
        // each.
        ArtShape foot = Ellipse(f(112 + side * 32, 190), {f(20), f(13)});
        FillOutlined(c, foot, Darker(look.body, 0.08f), outline, ow);
        for (float toe : {-9.0f, 0.0f, 9.0f}) {
            Fill(c, Circle(f(112 + side * 32 + toe, 197), f(3.2f)), kCream);
        }
        ArtShape arm =
            Rotate(Ellipse(f(112 + side * 50, 160), {f(9), f(13)}), f(112 + side * 50, 160), side * -35);
        FillOutlined(c, arm, look.body, outline, ow * 0.8f);
    }

    // All dragons share these proportions; only the glow and the eye colour come from the look.
    FaceStyle face;
    face.eyeSpacing = 25;
    face.eyeSize = 12;
    face.mouth = FaceStyle::Mouth::Cat;
    face.mouthDrop = 20;
    face.mouthSize = 8;
    face.glowingEyes = look.glowingEyes;
    face.iris = look.eyeColor;
    PaintFace(c, f, kFace, face);
    // Two nostrils make the round head read as a dragon's snout.
    Fill(c, Ellipse(f(105, 136), {f(2.2f), f(1.6f)}), outline.withAlpha(0.6f));
    Fill(c, Ellipse(f(119, 136), {f(2.2f), f(1.6f)}), outline.withAlpha(0.6f));

    // The gloss goes on before the head extras, so a shell or crown covers it.
    Fill(c, Rotate(Ellipse(f(84, 94), {f(15), f(9)}), f(84, 94), -35), Color(1, 1, 1, 0.5f));
    Fill(c, Circle(f(100, 82), f(3.5f)), Color(1, 1, 1, 0.6f));

    paintExtraOnHead(c, f, look);
    paintExtraOnBody(c, f, look, body);
}

}  // namespace art
