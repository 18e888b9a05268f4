/*
 * Draws cartoon monsters and bosses onto an ArtCanvas by layering simple shapes, with PaintMonster
 * and PaintBoss choosing the creature from a number. Shapes are laid out in drawing units around a
 * vertical centre line at x = 112, with y growing downward, and the ArtFrame turns those units
 * into canvas positions and lengths. Later calls cover earlier ones, so a painter usually goes
 * from ground shadow to limbs, body, markings and face, and that order is what hides the joints.
 * The small helpers at the top supply the shared look of outline, light and shade. Nothing is kept
 * between calls. Two of the bosses are built by running an ordinary monster's painter and adding
 * to it.
 */
#include "game/art/MonsterPainter.hpp"

#include "game/art/ArtBrush.hpp"
#include "game/art/ArtFace.hpp"
#include "game/art/Palette.hpp"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

using dv::Color;
using dv::Paint;
using dv::Vec2;

namespace {

// Outline width in drawing units. It must still go through the frame before use, and part() scales
// it down for small pieces, so 0.6 gives 3 units.
constexpr float kOutline = 5;
constexpr Color kWhite = Color::White();

// Outlines are a darkened form of the piece's own colour, not one fixed ink, so recolouring a
// piece recolours its edge as well.
Color outlineOf(Color c) {
    return art::Darker(c, 0.7f);
}

// Takes the height of the ground line and a half width. The ellipse is flattened to 0.16 of that
// width, so rx = 84 gives a half height of about 13.4. Call it first, since anything drawn earlier
// would be darkened by it.
void groundShadow(ArtCanvas& c, const ArtFrame& f, float y, float rx) {
    art::Shadow(c, art::Ellipse(f(112, y), {f(rx), f(rx * 0.16f)}), {0, 0}, f(8), art::kInk.withAlpha(0.4f));
}

// The chunky cartoon body: outline, a light from the top left, a shade on the far side, a rim light.
void paintBody(ArtCanvas& c, const ArtFrame& f, const ArtShape& body, Color color, Vec2 light,
               float lightRadius) {
    // The gradient is lightest at the light point and reaches the plain colour at lightRadius, so
    // a radius that is small for the body leaves most of it flat. Both values are in drawing units
    // and are converted here; body must already be in canvas space.
    art::FillOutlined(c, body, Paint::Radial(f(light), f(lightRadius), art::Lighter(color, 0.35f), color),
                      outlineOf(color), f(kOutline));
    // The offset is converted one number at a time because it is a length and a direction, not a
    // position. The rim light below uses the opposite signs, which puts it on the opposite edge
    // from the shade.
    art::Crescent(c, body, {f(-10), f(-12)}, f(8), art::Darker(color, 0.32f).withAlpha(0.5f));
    art::Crescent(c, body, {f(5), f(6)}, f(3), Color(1, 1, 1, 0.3f));
}

// Paints a glossy highlight as a tilted ellipse plus a small dot up and to the right of it.
void shine(ArtCanvas& c, const ArtFrame& f, Vec2 at, Vec2 radii, float turn) {
    art::Fill(c, art::Rotate(art::Ellipse(f(at), {f(radii.x), f(radii.y)}), f(at), turn),
              Color(1, 1, 1, 0.55f));
    // The dot's place comes from the radii alone and does not follow turn. For the slime, at =
    // (70, 118) and radii (16, 9) put it at about (87.6, 109.9) with radius 3.6.
    art::Fill(c, art::Circle(f(at.x + radii.x * 1.1f, at.y - radii.y * 0.9f), f(radii.y * 0.4f)),
              Color(1, 1, 1, 0.6f));
}

// Draws a limb or other secondary piece without the shading of paintBody. The base colour only
// decides the outline, so a piece may be filled with a darker tint or a gradient and still share
// the edge colour of the body it belongs to.
void part(ArtCanvas& c, const ArtFrame& f, const ArtShape& shape, const Paint& paint, Color base,
          float outlineScale = 1) {
    art::FillOutlined(c, shape, paint, outlineOf(base), f(kOutline * outlineScale));
}

// Sets the six values that differ from creature to creature and leaves the other FaceStyle fields
// at their defaults. Painters that need a special iris, blush or glow change the returned copy
// before passing it to PaintFace.
FaceStyle face(FaceStyle::Eyes eyes, FaceStyle::Mouth mouth, float spacing, float size, float drop,
               float mouthSize) {
    FaceStyle s;
    s.eyes = eyes;
    s.mouth = mouth;
    s.eyeSpacing = spacing;
    s.eyeSize = size;
    s.mouthDrop = drop;
    s.mouthSize = mouthSize;
    return s;
}

// --- ordinary monsters ---

void slime(ArtCanvas& c, const ArtFrame& f, Color color, const FaceStyle& look) {
    // Colour and face are parameters because kingSlime reuses this painter for its body.
    groundShadow(c, f, 198, 84);
    ArtShape body = art::SmoothUnion(art::Ellipse(f(112, 142), {f(80), f(58)}),
                                     art::RoundBox(f(dv::Rect{32, 150, 160, 46}), f(22)), f(24));
    // A third blend adds the peak, a capsule narrowing from radius 30 to 7 and leaning right to
    // (124, 56). Anything placed on top of the slime has to follow that lean.
    body = art::SmoothUnion(body, art::Capsule(f(112, 100), f(124, 56), f(30), f(7)), f(30));
    paintBody(c, f, body, color, {80, 100}, 130);
    shine(c, f, {70, 118}, {16, 9}, -30);
    art::PaintFace(c, f, {112, 142}, look);
}

void puffball(ArtCanvas& c, const ArtFrame& f) {
    const Color color = Color::Hex(0xffa8d8);
    groundShadow(c, f, 198, 66);
    ArtShape body = art::Flower(f(112, 126), f(68), 12, f(7));
    // The feet come before the body so that its lower edge covers their tops and only the bottoms
    // show.
    for (float side : {-1.0f, 1.0f}) {
        part(c, f, art::Ellipse(f(112 + side * 30, 192), {f(18), f(11)}), art::Darker(color, 0.15f), color);
    }
    paintBody(c, f, body, color, {84, 92}, 130);
    shine(c, f, {76, 92}, {14, 8}, -35);
    FaceStyle s = face(FaceStyle::Eyes::Happy, FaceStyle::Mouth::Small, 26, 12, 22, 9);
    s.blush = Color::Hex(0xff4f8f, 0.55f);
    art::PaintFace(c, f, {112, 126}, s);
}

void mushroom(ArtCanvas& c, const ArtFrame& f) {
    const Color cap = Color::Hex(0xff5a5f), stem = Color::Hex(0xfff1d6);
    groundShadow(c, f, 200, 62);
    ArtShape stemShape = art::RoundBox(f(dv::Rect{66, 104, 92, 94}), f(34));
    paintBody(c, f, stemShape, stem, {90, 130}, 90);
    // The ellipse spans y = 36 to 188, and the box cuts it off at y = 120, leaving a dome with a
    // flat underside. Growing by 4 then pushes the edge out to about y = 124, still well above the
    // face at y = 150 on the stem.
    ArtShape capShape = art::Grow(art::Intersect(art::Ellipse(f(112, 112), {f(90), f(76)}),
                                                 art::RoundBox(f(dv::Rect{0, 0, 224, 120}), 0)),
                                  f(4));
    paintBody(c, f, capShape, cap, {80, 52}, 150);
    // The element type is deduced from the entry that names std::tuple, which is what lets the
    // others be bare braces. At least one entry has to keep the name.
    for (auto [x, y, r] : {std::tuple{80.0f, 70.0f, 14.0f},
                           {132.0f, 56.0f, 11.0f},
                           {164.0f, 94.0f, 10.0f},
                           {110.0f, 98.0f, 8.0f},
                           {50.0f, 102.0f, 7.0f}}) {
        // Clipping to the cap lets spots near the rim, such as the one at (50, 102), be cut by its
        // edge instead of spilling over the outline.
        art::FillClipped(c, art::Circle(f(x, y), f(r)), capShape, Color::Hex(0xfff6f0));
    }
    shine(c, f, {70, 56}, {12, 7}, -35);
    art::PaintFace(c, f, {112, 150}, face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Smile, 22, 10, 20, 8));
}

void ghost(ArtCanvas& c, const ArtFrame& f) {
    const Color color = Color::Hex(0xe8e0ff);
    groundShadow(c, f, 206, 56);
    ArtShape body =
        art::Union(art::Circle(f(112, 104), f(66)), art::RoundBox(f(dv::Rect{46, 104, 132, 86}), 0));
    // Four bites of radius 14 scallop the hem. Their centres run from x = 62 to about 162 in steps
    // of 33.3, wider than the 28 unit bites, so about 5 units of cloth remain between neighbours
    // as points. The box ends at y = 190, so centres at y = 192 cut up to y = 178.
    for (int i = 0; i < 4; ++i) body = art::Subtract(body, art::Circle(f(62 + i * 33.3f, 192), f(14)));
    // The arms are turned by opposite angles to mirror each other, and the body painted next hides
    // their inner ends.
    for (float side : {-1.0f, 1.0f}) {
        part(c, f,
             art::Rotate(art::Ellipse(f(112 + side * 70, 132), {f(18), f(11)}), f(112 + side * 70, 132),
                         side * 35),
             color, color);
    }
    paintBody(c, f, body, color, {84, 70}, 140);
    shine(c, f, {76, 70}, {14, 8}, -35);
    FaceStyle s = face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Open, 26, 12, 24, 8);
    s.iris = Color::Hex(0x3b2a66);
    art::PaintFace(c, f, {112, 110}, s);
}

void golem(ArtCanvas& c, const ArtFrame& f) {
    const Color stone = Color::Hex(0xa8a0bc), moss = Color::Hex(0x7fd65a);
    groundShadow(c, f, 202, 84);
    for (float side : {-1.0f, 1.0f}) {
        // The box is placed by its left edge, so half its width of 44 is taken off the centre. The
        // left arm spans x = 6 to 50 and the body starts at x = 42, which leaves 8 units tucked
        // behind it.
        part(c, f, art::RoundBox(f(dv::Rect{112 + side * 84 - 22, 120, 44, 56}), f(18)),
             art::Darker(stone, 0.12f), stone);
        part(c, f, art::RoundBox(f(dv::Rect{112 + side * 34 - 22, 176, 44, 24}), f(10)),
             art::Darker(stone, 0.15f), stone);
    }
    ArtShape body = art::RoundBox(f(dv::Rect{42, 52, 140, 136}), f(42));
    paintBody(c, f, body, stone, {80, 76}, 150);
    // Moss on the crown and two cracks.
    ArtShape mossCap = art::Circle(f(112, 30), f(52));
    // Five lobes give the moss a ragged lower edge. The i % 2 term drops every second one by 6, so
    // the lobes end at y = 90 and y = 96 in turn. The big circle fills the area above them, and
    // clipping to the body trims whatever lies outside the stone.
    for (int i = 0; i < 5; ++i)
        mossCap = art::Union(mossCap, art::Circle(f(62 + i * 25, 78 + (i % 2) * 6), f(12)));
    art::FillClipped(c, mossCap, body, Paint::Linear(f(0, 50), f(0, 92), art::Lighter(moss, 0.25f), moss));
    // This stroke and the next form one bent crack: they share the point (150, 138) and the radius
    // 1.5 there, so the bend shows no step. Move both ends together.
    art::FillClipped(c, art::Capsule(f(160, 112), f(150, 138), f(2), f(1.5f)), body, outlineOf(stone));
    art::FillClipped(c, art::Capsule(f(150, 138), f(162, 156), f(1.5f), f(1)), body, outlineOf(stone));
    art::FillClipped(c, art::Capsule(f(58, 150), f(70, 168), f(2), f(1)), body, outlineOf(stone));
    art::PaintFace(c, f, {112, 122}, face(FaceStyle::Eyes::Angry, FaceStyle::Mouth::Teeth, 28, 12, 26, 12));
}

void batBall(ArtCanvas& c, const ArtFrame& f) {
    const Color color = Color::Hex(0x9a6ad8), wing = Color::Hex(0x6a4aa8);
    groundShadow(c, f, 200, 50);
    for (bool left : {true, false}) {
        std::vector<Vec2> pts = {f(70, 104), f(22, 70),  f(4, 112), f(24, 104),
                                 f(30, 132), f(48, 120), f(64, 140)};
        // The points have already been through the frame, so the mirror axis must be in canvas
        // space too, hence f(112, 0).x and not 112. In drawing units, x = 22 lands on x = 202.
        if (!left) pts = art::MirroredX(pts, f(112, 0).x);
        ArtShape w = art::Grow(art::Polygon(pts), f(2));
        part(c, f, w, Paint::Linear(f(70, 110), f(10, 80), wing, art::Lighter(wing, 0.3f)), wing);
    }
    ArtShape ears =
        art::Symmetric(art::Grow(art::Polygon({f(70, 82), f(76, 34), f(100, 70)}), f(3)), f(112, 0).x);
    part(c, f, ears, color, color);
    // The inner ears are filled without an outline, and must follow the outer ears and precede the
    // body, which then covers the bases of both.
    art::Fill(c, art::Symmetric(art::Polygon({f(78, 74), f(80, 48), f(94, 70)}), f(112, 0).x),
              Color::Hex(0xffa8d8));
    ArtShape body = art::Circle(f(112, 124), f(58));
    paintBody(c, f, body, color, {88, 96}, 110);
    // Here the feet are drawn after the body, so they sit in front of it with their whole outline
    // visible.
    for (float side : {-1.0f, 1.0f}) {
        part(c, f, art::Ellipse(f(112 + side * 24, 184), {f(12), f(8)}), art::Darker(color, 0.2f), color);
    }
    shine(c, f, {84, 94}, {12, 7}, -35);
    art::PaintFace(c, f, {112, 120}, face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Fang, 24, 11, 22, 10));
}

void cactus(ArtCanvas& c, const ArtFrame& f) {
    const Color green = Color::Hex(0x5fc86a), pot = Color::Hex(0xe8855a);
    groundShadow(c, f, 204, 60);
    // Each arm is two capsules meeting at an elbow, and the smooth union rounds that bend. The
    // plain union outside only gathers both arms into one shape. Their inner ends lie within the
    // trunk, which is painted afterwards and hides them.
    ArtShape arms = art::Union(art::SmoothUnion(art::Capsule(f(70, 132), f(40, 128), f(14), f(14)),
                                                art::Capsule(f(40, 128), f(36, 92), f(14), f(12)), f(10)),
                               art::SmoothUnion(art::Capsule(f(154, 118), f(184, 114), f(13), f(13)),
                                                art::Capsule(f(184, 114), f(188, 82), f(13), f(11)), f(10)));
    part(c, f, arms, green, green);
    ArtShape body = art::Capsule(f(112, 66), f(112, 150), f(46), f(50));
    paintBody(c, f, body, green, {90, 60}, 130);
    for (float x : {84.0f, 140.0f}) {
        art::FillClipped(c, art::Capsule(f(x, 60), f(x, 160), f(2.5f), f(2.5f)), body,
                         art::Darker(green, 0.25f).withAlpha(0.5f));
    }
    for (Vec2 spine : {Vec2{70, 80}, Vec2{158, 96}, Vec2{76, 150}, Vec2{150, 150}, Vec2{112, 44}}) {
        art::Fill(c, art::Circle(f(spine), f(2.5f)), Color::Hex(0xfff6c8));
    }
    ArtShape flower = art::Circle(f(112, 22), f(8));
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, and the -90 puts the first one straight up, at (112, 12).
        // Their centres are about 14 units from one another while each has radius 9, so they
        // overlap and share one outline.
        float a = (i * 72 - 90) * dv::kDeg2Rad;
        flower = art::Union(flower, art::Circle(f(112 + std::cos(a) * 12, 24 + std::sin(a) * 12), f(9)));
    }
    part(c, f, flower, Color::Hex(0xff7ab8), Color::Hex(0xff7ab8), 0.6f);
    art::Fill(c, art::Circle(f(112, 24), f(6)), palette::kGold);
    // The pot has to follow the trunk, which reaches down to y = 200, in order to hide its lower
    // end. The rim drawn after it covers the pot's straight top edge in the same way.
    ArtShape potShape = art::Polygon({f(66, 160), f(158, 160), f(148, 206), f(76, 206)});
    part(c, f, art::Grow(potShape, f(2)), Paint::Linear(f(0, 160), f(0, 206), art::Lighter(pot, 0.2f), pot),
         pot);
    part(c, f, art::RoundBox(f(dv::Rect{58, 150, 108, 20}), f(6)), art::Lighter(pot, 0.15f), pot, 0.8f);
    art::PaintFace(c, f, {112, 104}, face(FaceStyle::Eyes::Happy, FaceStyle::Mouth::Open, 20, 10, 20, 8));
}

void octopus(ArtCanvas& c, const ArtFrame& f) {
    const Color color = Color::Hex(0x6ab8ff);
    groundShadow(c, f, 202, 78);
    // Each row holds the root x, y and the tip x, y of one leg. The roots sit under the body,
    // which is painted later.
    const float legs[4][4] = {
        {70, 150, 34, 196}, {98, 160, 84, 204}, {126, 160, 140, 204}, {154, 150, 190, 196}};
    for (const auto& l : legs) {
        ArtShape leg = art::Capsule(f(l[0], l[1]), f(l[2], l[3]), f(17), f(10));
        part(c, f, leg, color, color);
        // Weighting the tip twice puts the sucker dot two thirds of the way down the leg. For the
        // first leg that is ((70 + 68) / 3, (150 + 392) / 3), about (46, 180.7).
        art::Fill(c, art::Circle(f((l[0] + l[2] * 2) / 3, (l[1] + l[3] * 2) / 3), f(3.5f)),
                  art::Lighter(color, 0.5f));
    }
    ArtShape body = art::SmoothUnion(art::Ellipse(f(112, 108), {f(70), f(64)}),
                                     art::Ellipse(f(112, 152), {f(66), f(26)}), f(20));
    paintBody(c, f, body, color, {86, 74}, 130);
    shine(c, f, {78, 76}, {15, 9}, -35);
    for (Vec2 spot : {Vec2{150, 80}, Vec2{162, 104}, Vec2{140, 62}}) {
        art::FillClipped(c, art::Circle(f(spot), f(5)), body, art::Darker(color, 0.15f));
    }
    art::PaintFace(c, f, {112, 118}, face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Small, 26, 12, 24, 9));
}

void flameSprite(ArtCanvas& c, const ArtFrame& f) {
    const Color hot = Color::Hex(0xff7a2f);
    // The two side tongues are joined plainly to each other and then blended into the main flame
    // with a radius of 20, so they seem to grow out of it.
    ArtShape body = art::SmoothUnion(art::Capsule(f(112, 148), f(112, 30), f(60), f(6)),
                                     art::Union(art::Capsule(f(72, 132), f(54, 70), f(22), f(4)),
                                                art::Capsule(f(154, 132), f(174, 80), f(22), f(4))),
                                     f(20));
    // The glow goes under the fill, so what remains visible is the part that spreads past the
    // flame's edge. The body is then filled directly, because paintBody would impose a radial
    // light and an outline derived from the body colour.
    art::Glow(c, body, f(20), palette::kGold.withAlpha(0.45f));
    art::FillOutlined(c, body, Paint::Linear(f(0, 196), f(0, 30), hot, Color::Hex(0xffe680)),
                      Color::Hex(0xa8321e), f(kOutline));
    ArtShape core = art::Capsule(f(112, 160), f(112, 86), f(40), f(8));
    art::FillClipped(c, core, body,
                     Paint::Linear(f(0, 196), f(0, 90), Color::Hex(0xffd04a), Color::Hex(0xfff6c8)));
    art::Crescent(c, body, {f(-8), f(-10)}, f(6), Color::Hex(0xd83a1e).withAlpha(0.45f));
    FaceStyle s = face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Fang, 24, 11, 22, 9);
    s.iris = Color::Hex(0x5a1a10);
    s.blush = Color::Hex(0xff3d3d, 0.45f);
    art::PaintFace(c, f, {112, 140}, s);
}

void crab(ArtCanvas& c, const ArtFrame& f) {
    const Color shell = Color::Hex(0xff7a5a);
    groundShadow(c, f, 200, 90);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // Offsets of 44, 60 and 76 from the centre, signed by side, space the three legs. On
            // the right they start at x = 156, 172 and 188, and each foot lands 16 units further
            // out.
            float x = 112 + side * (44 + i * 16);
            part(c, f, art::Capsule(f(x, 160), f(x + side * 16, 196), f(6), f(4)), art::Darker(shell, 0.1f),
                 shell, 0.7f);
        }
        // A claw: a disc with a bite taken out of it.
        Vec2 clawAt{112 + side * 88, 86};
        // The wedge has its point at the disc's centre and opens upward. Multiplying the turn by
        // side keeps the two claws mirror images.
        ArtShape claw = art::Subtract(art::Circle(f(clawAt), f(26)),
                                      art::Rotate(art::Polygon({f(clawAt), f(clawAt.x - 30, clawAt.y - 30),
                                                                f(clawAt.x + 30, clawAt.y - 30)}),
                                                  f(clawAt), side * -20));
        // The arm ends inside the claw, so it is drawn first and the claw covers the joint.
        part(c, f, art::Capsule(f(112 + side * 64, 132), f(clawAt.x, clawAt.y + 10), f(10), f(9)), shell,
             shell);
        paintBody(c, f, claw, shell, {clawAt.x - 10, clawAt.y - 10}, 40);
        // Eye stalks.
        part(c, f, art::Capsule(f(112 + side * 22, 104), f(112 + side * 26, 66), f(6), f(5)), shell, shell,
             0.8f);
        art::FillOutlined(c, art::Circle(f(112 + side * 26, 58), f(16)), kWhite, outlineOf(shell), f(4));
        // Pupils sit 2 units closer to the centre line than the eyeballs, and the glints 5 units
        // closer, which turns both eyes slightly inward. The eyes, mouth and cheeks are drawn by
        // hand because these eyes stand on stalks, so PaintFace is not used for the crab.
        art::Fill(c, art::Ellipse(f(112 + side * 24, 60), {f(8), f(10)}), art::kInk);
        art::Fill(c, art::Circle(f(112 + side * 21, 55), f(3.5f)), kWhite);
    }
    ArtShape body = art::Ellipse(f(112, 136), {f(78), f(50)});
    paintBody(c, f, body, shell, {90, 110}, 120);
    shine(c, f, {82, 112}, {14, 7}, -20);
    art::Fill(c, art::Arc(f(112, 124), f(14), 25, 155, f(4)), art::kInk);
    for (float side : {-1.0f, 1.0f})
        c.SoftCircle(f(112 + side * 44, 140), f(10), Color::Hex(0xff3d6e, 0.5f), 0.3f);
}

void iceCube(ArtCanvas& c, const ArtFrame& f) {
    const Color ice = Color::Hex(0x9fe6ff);
    groundShadow(c, f, 200, 74);
    ArtShape body = art::RoundBox(f(dv::Rect{44, 60, 136, 134}), f(30));
    art::FillOutlined(c, body, Paint::Linear(f(44, 60), f(180, 194), Color::Hex(0xe6fbff), ice),
                      Color::Hex(0x3a7aa8), f(kOutline));
    art::Crescent(c, body, {f(-10), f(-12)}, f(6), Color::Hex(0x5ab0e0).withAlpha(0.5f));
    // Facet glints and a cap of snow.
    art::FillClipped(c, art::Polygon({f(58, 70), f(100, 70), f(62, 150)}), body, Color(1, 1, 1, 0.35f));
    art::FillClipped(c, art::Polygon({f(160, 130), f(172, 100), f(170, 176)}), body, Color(1, 1, 1, 0.3f));
    ArtShape snow = art::Circle(f(112, 42), f(40));
    // The lobes alternate between y = 66 and y = 72, which gives the snow an uneven lower edge.
    for (int i = 0; i < 5; ++i) snow = art::Union(snow, art::Circle(f(56 + i * 28, 66 + (i % 2) * 6), f(16)));
    // The clip shape is the cube grown by 2, so the snow runs slightly past the cube's edge
    // instead of stopping exactly on it.
    art::FillClipped(c, snow, art::Grow(body, f(2)), Color::White());
    art::Crescent(c, art::Intersect(snow, body), {0, f(-4)}, f(2), Color::Hex(0xc8eaff));
    FaceStyle s = face(FaceStyle::Eyes::Sleepy, FaceStyle::Mouth::Small, 28, 12, 22, 9);
    s.iris = Color::Hex(0x1e4a78);
    art::PaintFace(c, f, {112, 124}, s);
}

void pumpkin(ArtCanvas& c, const ArtFrame& f) {
    const Color orange = Color::Hex(0xff9a2e);
    groundShadow(c, f, 198, 84);
    part(c, f, art::Capsule(f(112, 64), f(120, 30), f(9), f(7)), Color::Hex(0x6fb84a), Color::Hex(0x4f9a3a));
    ArtShape leaf = art::Rotate(art::Ellipse(f(140, 44), {f(18), f(9)}), f(140, 44), -20);
    part(c, f, leaf, Color::Hex(0x8fd64a), Color::Hex(0x4f9a3a), 0.7f);
    // The small blend radius of 6 keeps the creases between the three lobes visible; a larger one
    // would smooth them into a single mound. The stem and leaf are already painted, so the body
    // covers the stem's foot.
    ArtShape body = art::SmoothUnion(
        art::Ellipse(f(112, 132), {f(50), f(62)}),
        art::Union(art::Ellipse(f(70, 134), {f(44), f(56)}), art::Ellipse(f(154, 134), {f(44), f(56)})),
        f(6));
    paintBody(c, f, body, orange, {84, 96}, 130);
    for (float x : {80.0f, 144.0f}) {
        // Each groove is a short piece of a radius 60 circle whose centre lies across the pumpkin.
        // For x = 80 the centre is x = 140 and the arc runs from 150 to 210 degrees, crossing x =
        // 80 at 180. The right groove mirrors this, so both bulge outward.
        art::FillClipped(c,
                         art::Arc(f(x < 112 ? x + 60 : x - 60, 134), f(60), x < 112 ? 150.0f : -30.0f,
                                  x < 112 ? 210.0f : 30.0f, f(3)),
                         body, art::Darker(orange, 0.3f).withAlpha(0.6f));
    }
    shine(c, f, {78, 98}, {12, 8}, -35);
    FaceStyle s = face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Teeth, 28, 12, 26, 12);
    s.iris = Color::Hex(0x5a2a10);
    art::PaintFace(c, f, {112, 128}, s);
}

// --- bosses ---

void paintCrown(ArtCanvas& c, const ArtFrame& f, Vec2 at, float width) {
    float w = width * 0.5f;
    ArtShape crown =
        art::Grow(art::Polygon({f(at.x - w, at.y), f(at.x - w - 4, at.y - 40), f(at.x - w * 0.45f, at.y - 18),
                                f(at.x, at.y - 50), f(at.x + w * 0.45f, at.y - 18),
                                f(at.x + w + 4, at.y - 40), f(at.x + w, at.y)}),
                  f(2));
    art::Glow(c, crown, f(12), palette::kGold.withAlpha(0.5f));
    art::FillOutlined(c, crown,
                      Paint::Linear(f(0, at.y - 50), f(0, at.y), Color::Hex(0xfff0a0), Color::Hex(0xffb300)),
                      Color::Hex(0x8a5200), f(4));
    art::Fill(c, art::RoundBox(f(dv::Rect{at.x - w, at.y - 12, width, 10}), f(3)), Color::Hex(0xe8a000));
    art::Fill(c, art::Circle(f(at.x, at.y - 24), f(7)), Color::Hex(0xff5a5f));
    art::Fill(c, art::Circle(f(at.x - w * 0.6f, at.y - 8), f(4.5f)), Color::Hex(0x5ad1ff));
    art::Fill(c, art::Circle(f(at.x + w * 0.6f, at.y - 8), f(4.5f)), Color::Hex(0x5ad1ff));
    // These repeat the three upper points of the crown polygon, so any change to its points must
    // be made here as well or the beads will float off them.
    for (Vec2 tip : {Vec2{at.x - w - 4, at.y - 40}, Vec2{at.x, at.y - 50}, Vec2{at.x + w + 4, at.y - 40}}) {
        art::Fill(c, art::Circle(f(tip), f(5)), Color::Hex(0xfff6c8));
    }
}

// The side is -1 or 1 and mirrors the sweep. The base and curve stay in drawing units and are
// converted point by point, unlike the wing outlines, which are converted first.
void paintCurvedHorn(ArtCanvas& c, const ArtFrame& f, Vec2 base, float side, Color color) {
    // A ram's sweep: a thick stroke bending outward and up, thinning to a point.
    std::vector<Vec2> spine;
    art::AppendCubic(spine, base, {base.x + side * 40, base.y - 4}, {base.x + side * 52, base.y - 40},
                     {base.x + side * 34, base.y - 62}, 8);
    ArtShape horn = art::Circle(f(spine[0]), f(13));
    for (std::size_t i = 1; i < spine.size(); ++i) {
        // The radius falls evenly from 13 at the base to 2.5 at the tip, being 7.75 halfway. Each
        // segment's r1 equals the next one's r0, so the pieces join without steps. The division
        // needs at least two points, which the loop condition guarantees.
        float r0 = 13 - 10.5f * float(i - 1) / (spine.size() - 1),
              r1 = 13 - 10.5f * float(i) / (spine.size() - 1);
        horn = art::Union(horn, art::Capsule(f(spine[i - 1]), f(spine[i]), f(r0), f(r1)));
    }
    art::FillOutlined(
        c, horn,
        Paint::Linear(f(base), f(spine.back()), art::Darker(color, 0.1f), art::Lighter(color, 0.45f)),
        outlineOf(color), f(4.5f));
    art::Crescent(c, horn, {f(side * 3), f(4)}, f(2), Color(1, 1, 1, 0.35f));
}

void kingSlime(ArtCanvas& c, const ArtFrame& f) {
    slime(c, f, Color::Hex(0x7a86ff), face(FaceStyle::Eyes::Angry, FaceStyle::Mouth::Teeth, 30, 13, 24, 12));
    // The crown goes on last and is centred at x = 118, right of the body's axis, to suit the
    // leaning peak.
    paintCrown(c, f, {118, 66}, 64);
}

void hornedDemon(ArtCanvas& c, const ArtFrame& f) {
    const Color body = Color::Hex(0xd8457a), wing = Color::Hex(0x7a2a5a);
    groundShadow(c, f, 204, 80);
    for (bool left : {true, false}) {
        std::vector<Vec2> pts = {f(70, 110), f(14, 52),  f(2, 96),   f(20, 92),
                                 f(18, 124), f(40, 114), f(50, 142), f(72, 136)};
        if (!left) pts = art::MirroredX(pts, f(112, 0).x);
        part(c, f, art::Grow(art::Polygon(pts), f(2)),
             Paint::Linear(f(70, 120), f(10, 60), wing, art::Lighter(wing, 0.35f)), wing);
    }
    // Wings, horns and feet all precede the torso. The horn bases lie right at its upper edge, so
    // the torso hides their lower part and they appear to grow from behind it.
    paintCurvedHorn(c, f, {80, 84}, -1, Color::Hex(0xfff1d6));
    paintCurvedHorn(c, f, {144, 84}, 1, Color::Hex(0xfff1d6));
    ArtShape torso = art::Ellipse(f(112, 136), {f(64), f(62)});
    for (float side : {-1.0f, 1.0f}) {
        part(c, f, art::Ellipse(f(112 + side * 30, 192), {f(20), f(12)}), art::Darker(body, 0.15f), body);
    }
    paintBody(c, f, torso, body, {88, 100}, 120);
    // The belly patch is laid over the finished torso, so it also covers the shading there; the
    // clip keeps it inside the torso.
    art::FillClipped(c, art::Ellipse(f(112, 172), {f(40), f(28)}), torso, Color::Hex(0xffc2d6));
    shine(c, f, {84, 102}, {13, 8}, -35);
    FaceStyle s = face(FaceStyle::Eyes::Angry, FaceStyle::Mouth::Fang, 26, 12, 24, 11);
    s.glowingEyes = true;
    s.iris = Color::Hex(0xffd23d);
    art::PaintFace(c, f, {112, 128}, s);
}

void golemKing(ArtCanvas& c, const ArtFrame& f) {
    const Color crystal = Color::Hex(0x5ad1ff);
    // This paints the complete golem, face included. The additions below go on top, and the shards
    // and gem stay above y = 76, clear of the face centred at y = 122.
    golem(c, f);
    for (float side : {-1.0f, 1.0f}) {
        ArtShape shard =
            art::Polygon({f(112 + side * 40, 66), f(112 + side * 62, 10), f(112 + side * 70, 70)});
        art::Glow(c, shard, f(10), crystal.withAlpha(0.5f));
        art::FillOutlined(c, shard, Paint::Linear(f(0, 10), f(0, 70), Color::Hex(0xdff8ff), crystal),
                          Color::Hex(0x1e4a78), f(4));
        // The highlight reuses the shard's inner corner and tip, with a third point near the
        // middle of its base, so it lights just the inner facet. It must move with the shard.
        art::Fill(c, art::Polygon({f(112 + side * 40, 66), f(112 + side * 62, 10), f(112 + side * 54, 68)}),
                  Color(1, 1, 1, 0.35f));
    }
    ArtShape gem = art::Polygon({f(112, 40), f(128, 58), f(112, 76), f(96, 58)});
    art::Glow(c, gem, f(14), crystal.withAlpha(0.6f));
    art::FillOutlined(c, gem, Paint::Linear(f(0, 40), f(0, 76), Color::Hex(0xdff8ff), Color::Hex(0x3a8bff)),
                      Color::Hex(0x1e4a78), f(4));
    // Glowing veins in the stone.
    for (auto [a, b] : {std::pair{Vec2{54, 150}, Vec2{64, 174}},
                        {Vec2{160, 150}, Vec2{170, 176}},
                        {Vec2{166, 92}, Vec2{174, 116}}}) {
        // The veins are glow alone, with no filled line under it, which keeps them soft.
        art::Glow(c, art::Capsule(f(a), f(b), f(2), f(1)), f(6), crystal.withAlpha(0.7f));
    }
}

void magmaLord(ArtCanvas& c, const ArtFrame& f) {
    const Color rock = Color::Hex(0x5a2a3a), lava = Color::Hex(0xff7a2f);
    groundShadow(c, f, 204, 86);
    ArtShape flames = art::Circle(f(112, 60), f(20));
    for (int i = 0; i < 5; ++i) {
        float x = 64 + i * 24;
        // Tongues fan out from the middle: i - 2 runs from -2 to 2, leaning each one outward by 4
        // units per step and lowering its tip by 14. The tips are at y = 46, 32, 18, 32 and 46,
        // and the body painted later hides the bases.
        flames = art::Union(
            flames, art::Capsule(f(x, 80), f(x + (i - 2) * 4, 18 + std::abs(i - 2) * 14), f(14), f(3)));
    }
    art::Glow(c, flames, f(18), palette::kGold.withAlpha(0.5f));
    art::FillOutlined(c, flames, Paint::Linear(f(0, 80), f(0, 16), lava, Color::Hex(0xffe680)),
                      Color::Hex(0xa8321e), f(4));
    paintCurvedHorn(c, f, {78, 90}, -1, Color::Hex(0x3a2035));
    paintCurvedHorn(c, f, {146, 90}, 1, Color::Hex(0x3a2035));
    ArtShape body = art::SmoothUnion(art::Ellipse(f(112, 132), {f(76), f(62)}),
                                     art::RoundBox(f(dv::Rect{40, 150, 144, 46}), f(20)), f(20));
    paintBody(c, f, body, rock, {88, 100}, 140);
    for (auto [a, b] : {std::pair{Vec2{42, 126}, Vec2{56, 152}},
                        {Vec2{56, 152}, Vec2{50, 176}},
                        {Vec2{170, 100}, Vec2{178, 132}},
                        {Vec2{150, 170}, Vec2{168, 186}}}) {
        ArtShape crack = art::Capsule(f(a), f(b), f(3.5f), f(2));
        // The glow takes no clip shape, so the crack is cut to the body beforehand; otherwise a
        // part outside the body would glow in empty space. The fill on the next line does its own
        // clipping.
        art::Glow(c, art::Intersect(crack, body), f(8), lava.withAlpha(0.6f));
        art::FillClipped(c, crack, body, Color::Hex(0xffc247));
    }
    art::FillClipped(c, art::Ellipse(f(112, 176), {f(42), f(24)}), body,
                     Paint::Linear(f(0, 156), f(0, 200), lava, Color::Hex(0xffd04a)));
    FaceStyle s = face(FaceStyle::Eyes::Angry, FaceStyle::Mouth::Teeth, 28, 13, 26, 12);
    s.glowingEyes = true;
    s.iris = Color::Hex(0xff9a2e);
    s.blushOn = false;
    art::PaintFace(c, f, {112, 126}, s);
}

}  // namespace

namespace art {

// Kinds 0 to 10 each have their own case. Any other value, including 11 and negative numbers,
// draws the pumpkin, so a new monster needs a case of its own or it will look like one.
void PaintMonster(ArtCanvas& c, const ArtFrame& f, int kind) {
    switch (kind) {
        case 0:
            return slime(c, f, Color::Hex(0x7ee06a),
                         face(FaceStyle::Eyes::Round, FaceStyle::Mouth::Open, 30, 13, 24, 10));
        case 1:
            return puffball(c, f);
        case 2:
            return mushroom(c, f);
        case 3:
            return ghost(c, f);
        case 4:
            return golem(c, f);
        case 5:
            return batBall(c, f);
        case 6:
            return cactus(c, f);
        case 7:
            return octopus(c, f);
        case 8:
            return flameSprite(c, f);
        case 9:
            return crab(c, f);
        case 10:
            return iceCube(c, f);
        default:
            return pumpkin(c, f);
    }
}

// Boss numbers are separate from monster numbers. Anything other than 0, 1 or 2 draws the magma
// lord, so an out of range value still produces a picture.
void PaintBoss(ArtCanvas& c, const ArtFrame& f, int kind) {
    switch (kind) {
        case 0:
            return kingSlime(c, f);
        case 1:
            return hornedDemon(c, f);
        case 2:
            return golemKing(c, f);
        default:
            return magmaLord(c, f);
    }
}

}  // namespace art
