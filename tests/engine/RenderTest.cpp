/*
 * Draws small scenes in a headless engine and judges them by the pixels read back, with particle,
 * atlas, canvas and PNG checks beside them. The fixture creates the render system; a drawing test
 * then sets up a camera and sprites or an overlay pass, runs a frame or more, and only then
 * samples. World positions go through the camera and are flipped into rows counted from the top.
 * Most comparisons allow a tolerance per channel. The particle fixture builds on the same setup
 * with rendering switched off, while the canvas and PNG tests use no engine at all.
 */
#include "engine/core/Core.hpp"
#include "engine/render/BakedSpriteCache.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace dv;

namespace {

// Channels are signed ints, so the subtractions in near can go below zero without wrapping.
struct Rgb {
    int r, g, b;
};

// Alpha, the top byte, is dropped: 0xff104070 gives {16, 64, 112}.
Rgb rgbOf(std::uint32_t argb) {
    return {int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff)};
}

// Each channel must pass by itself. With the default tolerance {231, 24, 24} still counts as red,
// while {230, 0, 0} does not.
bool near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The backdrop is the app's: the fixture passes one in, far from the engine's own grey.
constexpr Rgb kTopBackground{0x10, 0x40, 0x70};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Puts the first byte highest, the order PNG uses for its numbers: 00 00 02 1c reads as 540. Four
// bytes must be readable at p.
std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Gives each drawing test its own engine and render system, and helpers to fill the scene and
// sample the result.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen and the random generator are reached through static calls and one test leaves
        // the screen at 300 x 400, so both are put back before the render system is created.
        Screen::Reset();
        Random::Seed(7);
        render = RenderSystem::Create(engine, RenderSettings{.headless = true,
                                                             .backgroundTop = Color::Hex(0x104070),
                                                             .backgroundBottom = Color::Hex(0x205080)});
        // A fatal failure in SetUp skips the test body, so the tests can use render without
        // checking it.
        ASSERT_NE(render, nullptr);
    }

    // The size is half the visible height: 5 shows 10 units over 960 pixels, or 96 pixels a unit.
    // The tag is what makes Camera::main prefer this camera.
    Camera* MakeCamera(float size = 5, Vec3 at = {}) {
        auto* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform().setPosition(at);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }

    // Tints the plain white sprite, so the colour passed in is the one expected on screen. The
    // edge length is in world units and the square is centred on its position.
    SpriteRenderer* MakeSquare(std::string_view name, Vec3 at, float size, Color color, int order = 0) {
        auto* go = GameObject::Create(name);
        go->transform().setPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteAtlas::Get("white");
        sr->size = Vec2{size, size};
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }

    // Pixel in SDL coordinates (origin top-left) of the last frame.
    Rgb Pixel(int x, int y) {
        // One sample reads the whole frame, so a test that needs many pixels does better to call
        // ReadPixels once, as the backdrop test does. The coordinates must lie inside the frame,
        // since they index the pixels directly.
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return rgbOf(px[std::size_t(y) * w + x]);
    }
    Rgb PixelAtWorld(Camera* cam, Vec2 world) {
        // Screen points count y from the bottom while Pixel counts rows from the top, hence the
        // flip. The world's origin under a default camera is the point (270, 480) and is read from
        // row 479.
        Vec2 s = cam->WorldToScreenPoint(world);
        return Pixel(int(s.x), Screen::height() - 1 - int(s.y));
    }

    Engine engine;
    RenderSystem* render = nullptr;
};

// ---------------------------------------------------------------- camera

TEST_F(RenderTest, BackdropRunsFromTheTopColourToTheBottomOneOnEveryRow) {
    engine.tick(1.0 / 60);  // no camera: the backdrop alone
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    const Rgb top{0x10, 0x40, 0x70}, bottom{0x20, 0x50, 0x80};
    int off = 0;
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row exactly the bottom colour. At row 480 of 960, t is
        // about 0.5005 and the expected red is 16 + 16 x 0.5005, rounded to 24.
        const float t = float(y) / float(h - 1);
        auto at = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        const Rgb expected{at(top.r, bottom.r), at(top.g, bottom.g), at(top.b, bottom.b)};
        // Dithered: within a level of the exact blend, across the whole row.
        for (int x : {0, 1, 2, 3, w / 2, w - 1}) off += !near(rgbOf(px[std::size_t(y) * w + x]), expected, 1);
    }
    // Counting first gives one failure with a total, where a check per sample could print 5760 of
    // them.
    EXPECT_EQ(off, 0);
}

TEST_F(RenderTest, CameraAspectAndHalfWidthFollowTheScreen) {
    Camera* cam = MakeCamera(5);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
    // Half the height times the aspect: 5 x 540 / 960.
    EXPECT_FLOAT_EQ(cam->halfWidth(), 2.8125f);
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTripThroughAMovedCamera) {
    Camera* cam = MakeCamera(5, {1, 2, -10});
    Vec3 centre = cam->ScreenToWorldPoint(Vec2{270, 480});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    // The screen's origin is the lower left corner, half a view away from the camera at (1, 2), so
    // the point is (-1.8125, -3).
    Vec3 bottomLeft = cam->ScreenToWorldPoint(Vec2{0, 0});
    EXPECT_NEAR(bottomLeft.x, 1 - 2.8125f, 1e-4);
    EXPECT_NEAR(bottomLeft.y, 2 - 5, 1e-4);
    for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{13.5f, 700}, Vec2{400, 12}}) {
        Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

// The untagged camera serves while there is no other, gives way to the tagged one, and serves
// again once that one is disabled.
TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
    auto* first = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

// ---------------------------------------------------------------- world pass

TEST_F(RenderTest, RedSpriteShowsInTheMiddleOverTheBackground) {
    Camera* cam = MakeCamera();
    MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1});
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(270, 480), kRed));
    EXPECT_TRUE(near(Pixel(1, 1), kTopBackground, 6));
    // The square is 2 units of the 10 visible: 192 pixels across.
    EXPECT_TRUE(near(PixelAtWorld(cam, {0.9f, 0.9f}), kRed));
    // The square's edge is at x = 1, so this sample is about 19 pixels clear of it.
    EXPECT_FALSE(near(PixelAtWorld(cam, {1.2f, 0}), kRed));
}

TEST_F(RenderTest, SortingOrderDecidesWhichOverlappingSpriteShows) {
    MakeCamera();
    SpriteRenderer* red = MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1}, 1);
    // Blue covers x from -0.5 to 1.5 and red from -1 to 1. Column 290 is at about x = 0.21, inside
    // both, so the colour there tells which was drawn last.
    SpriteRenderer* blue = MakeSquare("blue", {0.5f, 0, 0}, 2, {0, 0, 1, 1}, 0);
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(290, 480), kRed));

    // Changed after a frame has been drawn, so an order kept from that frame would fail here.
    red->sortingOrder = -1;
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(290, 480), kBlue));

    // Same order: the one created later is on top.
    blue->sortingOrder = red->sortingOrder;
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(290, 480), kBlue));
}

TEST_F(RenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
    MakeCamera();
    SpriteRenderer* red = MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1});
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(270, 480), kRed));
    // Nothing else changes from one frame to the next: the world pass must still drop it.
    red->setEnabled(false);
    engine.tick(1.0 / 60);
    EXPECT_FALSE(near(Pixel(270, 480), kRed));
    red->setEnabled(true);
    // The component is enabled again first, so only the inactive object can keep the sprite out of
    // this frame.
    red->gameObject().SetActive(false);
    engine.tick(1.0 / 60);
    EXPECT_FALSE(near(Pixel(270, 480), kRed));
    red->gameObject().SetActive(true);
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(270, 480), kRed));
}

TEST_F(RenderTest, RotatedAndScaledSpriteCoversItsTransformedArea) {
    Camera* cam = MakeCamera();
    SpriteRenderer* bar = MakeSquare("bar", {0, 0, 0}, 1, {1, 0, 0, 1});
    bar->transform().setLocalScale({4, 0.4f, 1});
    bar->transform().setEulerZ(90);  // now 0.4 wide and 4 tall
    engine.tick(1.0 / 60);
    // The turned bar reaches 2 units up and 0.2 to each side. Unturned it would cover (1, 0) and
    // miss (0, 1.8), so both checks fail if the rotation is lost.
    EXPECT_TRUE(near(PixelAtWorld(cam, {0, 1.8f}), kRed));
    EXPECT_FALSE(near(PixelAtWorld(cam, {1.0f, 0}), kRed));
}

TEST_F(RenderTest, SlicedPanelKeepsItsRimAndCornersAtAnySize) {
    Camera* cam = MakeCamera();
    auto* go = GameObject::Create("panel");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteAtlas::Get("panel");
    sr->drawMode = SpriteDrawMode::Sliced;
    // Centred on the origin, this puts the left edge at x = -2 and the top at y = 1.5; the samples
    // below are measured inward from those.
    sr->size = Vec2{4, 3};
    Rgb fill{0x3b, 0x32, 0x53}, rim{0x6b, 0x61, 0x85};
    // The first frame draws the slices; from the second the software path uses its baked copy.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        engine.tick(1.0 / 60);
        EXPECT_TRUE(near(PixelAtWorld(cam, {0, 0}), fill, 4));
        // The rim is 4 sprite pixels at 100 per unit: 0.04 units inside the left edge, mid height.
        EXPECT_TRUE(near(PixelAtWorld(cam, {-2 + 0.02f, 0}), rim, 12));
        // The rounded corner leaves the very corner to the background.
        EXPECT_FALSE(near(PixelAtWorld(cam, {-2 + 0.01f, 1.5f - 0.01f}), rim, 12));
    }
}

TEST_F(RenderTest, LineGradientFadesToTransparentAtTheEnd) {
    Camera* cam = MakeCamera();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->setWidth(0.5f);
    line->setColors({1, 1, 1, 1}, {1, 1, 1, 0});
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    engine.tick(1.0 / 60);
    Rgb white{255, 255, 255};
    EXPECT_TRUE(near(PixelAtWorld(cam, {-1.95f, 0}), white, 16));
    Rgb atEnd = PixelAtWorld(cam, {1.98f, 0});
    // The reference is the bare backdrop one unit higher, beyond the line's half width of 0.25.
    // The backdrop changes by less than two levels over those 96 rows.
    Rgb beside = PixelAtWorld(cam, {1.98f, 1});
    EXPECT_TRUE(near(atEnd, beside, 10));
    EXPECT_EQ(line->colorGradient.evaluate(1).a, 0);
}

TEST_F(RenderTest, DottedLineLeavesGapsBetweenDots) {
    Camera* cam = MakeCamera();
    auto* line = GameObject::Create("guide")->AddComponent<LineRenderer>();
    line->textureMode = LineTextureMode::Dotted;
    line->setWidth(0.2f);
    line->dotSpacing = 0.5f;
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    engine.tick(1.0 / 60);
    Rgb white{255, 255, 255};
    // One whole spacing from the start there is a dot, at -1.5. The next sample is half a spacing
    // further, 0.25 from the centres on both sides.
    EXPECT_TRUE(near(PixelAtWorld(cam, {-2 + 0.5f, 0}), white, 20));
    // A larger tolerance makes a negative check stricter: some channel must be more than 60 levels
    // away from white.
    EXPECT_FALSE(near(PixelAtWorld(cam, {-2 + 0.75f, 0}), white, 60));
}

TEST_F(RenderTest, GradientBlendsKeysAndHoldsPastTheEnds) {
    Gradient g;
    // The colour keys are given out of time order, so the gradient must cope with that. Colour and
    // alpha have separate keys: at 0.75 the colour is halfway between its keys at 0.5 and 1, while
    // alpha has run three quarters of the way from 1 to 0.
    g.SetKeys({{Color(1, 0, 0), 1}, {Color(0, 0, 1), 0.5f}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(g.evaluate(0), Color(0, 0, 1, 1));
    Color mid = g.evaluate(0.75f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5);
    EXPECT_NEAR(mid.a, 0.25f, 1e-5);
    EXPECT_EQ(g.evaluate(2), Color(1, 0, 0, 0));
    // A gradient without keys answers opaque white.
    EXPECT_EQ(Gradient{}.evaluate(0.3f), Color::White());
}

// ---------------------------------------------------------------- overlays and immediate drawing

TEST_F(RenderTest, OverlayPassesDrawAfterTheWorldInTheOrderAdded) {
    MakeCamera();
    MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1});
    render->AddOverlayPass([] { Graphics::fillRect({260, 470, 20, 20}, {0, 1, 0, 1}); });
    int blue = render->AddOverlayPass([] { Graphics::fillRect({265, 475, 10, 10}, {0, 0, 1, 1}); });
    engine.tick(1.0 / 60);
    // This point is in the green rectangle but outside the blue one; the next is inside both and
    // the red square too, so it shows the last pass drawn. With blue removed, green must come back
    // there, not red.
    EXPECT_TRUE(near(Pixel(262, 472), {0, 255, 0}));
    EXPECT_TRUE(near(Pixel(270, 480), kBlue));
    render->RemoveOverlayPass(blue);
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(270, 480), {0, 255, 0}));
}

TEST_F(RenderTest, ClipStackLimitsDrawingToTheIntersection) {
    render->AddOverlayPass([] {
        Graphics::pushClip({100, 100, 200, 200});
        Graphics::pushClip({150, 150, 200, 200});
        // 100 to 300 and 150 to 350 overlap from 150 to 300, which is 150 wide. The check sits in
        // the pass because the clip stack is only filled while the frame is being drawn.
        EXPECT_EQ(Graphics::currentClip(), (Rect{150, 150, 150, 150}));
        Graphics::fillRect({0, 0, 540, 960}, {1, 0, 0, 1});
        Graphics::popClip();
        Graphics::popClip();
    });
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(200, 200), kRed));
    // Inside the first clip only; the next sample is inside the second only. Each would turn red
    // if one of the two were ignored.
    EXPECT_FALSE(near(Pixel(120, 120), kRed));
    EXPECT_FALSE(near(Pixel(320, 200), kRed));
}

TEST_F(RenderTest, FilledSpritesShowOnlyTheirFilledPart) {
    const Sprite* white = SpriteAtlas::Get("white");
    render->AddOverlayPass([white] {
        // With false as the last argument the fill grows from the left, so half of 200 pixels ends
        // at x = 100. With true it sweeps around the centre, here (100, 300).
        Graphics::drawSpriteFilled(*white, {0, 0, 200, 100}, {1, 0, 0, 1}, 0.5f, false);
        Graphics::drawSpriteFilled(*white, {0, 200, 200, 200}, {0, 0, 1, 1}, 0.25f, true);
    });
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(Pixel(50, 50), kRed));
    EXPECT_FALSE(near(Pixel(150, 50), kRed));
    // A quarter of a clockwise sweep from the top is the top-right quadrant.
    EXPECT_TRUE(near(Pixel(150, 250), kBlue));
    EXPECT_FALSE(near(Pixel(50, 250), kBlue));
    EXPECT_FALSE(near(Pixel(150, 350), kBlue));
}

// Screen-sized pictures (stage backdrops) are copied from a texture of their own, without blending
// when every pixel is opaque. One with a hole must still blend: what lies under it shows through.
TEST_F(RenderTest, ScreenSizedPicturesDrawTheirOwnPixelsAndBlendWhereTheyAreClear) {
    SpriteAtlas::Register(
        "test_backdrop_opaque", 64, 64,
        [](Canvas32& c) {
            c.Clear({0, 0, 1, 1});
        },
        64);
    SpriteAtlas::Register(
        "test_backdrop_holed", 64, 64,
        [](Canvas32& c) {
            c.Clear({0, 1, 0, 1});
            // Clears the quarter that holds the first rows and columns. Stretched over the screen
            // it covers 270 x 480 pixels from the top left, so (100, 100) falls in the hole and
            // (400, 800) outside it.
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) c.SetPixel(x, y, Color::Clear());
            }
        },
        64);
    for (const char* name : {"test_backdrop_opaque", "test_backdrop_holed"}) {
        const Sprite* picture = SpriteAtlas::Get(name);
        ASSERT_NE(picture, nullptr);
        const int pass = render->AddOverlayPass([picture] {
            // Red lies under both pictures, so a hole copied without blending could not pass for a
            // blended one.
            Graphics::fillRect({0, 0, 540, 960}, Color(1, 0, 0, 1));
            Graphics::drawSprite(*picture, {Vec2{0, 0}, Vec2{540, 0}, Vec2{540, 960}, Vec2{0, 960}},
                                 Color::White());
        });
        engine.runFrames(3);  // the copy is made on the second ask and drawn from then on
        if (std::string_view(name) == "test_backdrop_opaque") {
            EXPECT_TRUE(near(Pixel(100, 100), kBlue));
            EXPECT_TRUE(near(Pixel(400, 800), kBlue));
        } else {
            EXPECT_TRUE(near(Pixel(100, 100), kRed)) << "the clear quarter must show what is under it";
            EXPECT_TRUE(near(Pixel(400, 800), {0, 255, 0}));
        }
        render->RemoveOverlayPass(pass);
    }
}

TEST_F(RenderTest, SameTextureDrawsAreBatchedIntoOneCall) {
    MakeCamera();
    // The row runs from x = -2 to 1.92, inside the half width of 2.8125, so every square is in
    // view and the single call has to carry all 50.
    for (int i = 0; i < 50; ++i) MakeSquare("s", {-2 + i * 0.08f, 0, 0}, 0.1f, Color::White());
    engine.runFrames(2);  // warm: the software path settles on its copies
    EXPECT_EQ(Graphics::drawCallsThisFrame(), 1);
}

TEST_F(RenderTest, ManyDistinctTintsInOneFrameAreAllDrawnInTheirColour) {
    // More differently tinted sprites than the software path pre-bakes in a frame: the rest must still
    // come out in their own colour.
    Camera* cam = MakeCamera();
    std::vector<Color> colours;
    for (int i = 0; i < 60; ++i) {
        // Six reds and five greens make 30 tints. Blue follows whether i is odd, which i % 6
        // already settles, so rows 5 to 9 repeat the tints of rows 0 to 4.
        Color c{float(i % 6) / 5, float(i / 6 % 5) / 4, i % 2 ? 1.0f : 0.3f, 1};
        colours.push_back(c);
        // Steps of 0.9 between squares of 0.8 leave gaps, so each centre sampled below belongs to
        // one square alone.
        MakeSquare("s", {-2.5f + (i % 6) * 0.9f, 4 - (i / 6) * 0.9f, 0}, 0.8f, c);
    }
    engine.runFrames(2);  // the second frame mixes baked copies and modulated draws
    // Shows that baked copies were really in use, without which the colour checks would cover
    // modulated draws only.
    EXPECT_GT(BakedSpriteCache::copies(), 0);
    for (int i = 0; i < 60; ++i) {
        Color c = colours[std::size_t(i)];
        // Adding 0.5 rounds to the nearest level: 0.3 gives 77. The tolerance of 3 is far below
        // the 51 levels between neighbouring reds, so a neighbour's tint cannot pass.
        Rgb expected{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
        EXPECT_TRUE(near(PixelAtWorld(cam, {-2.5f + (i % 6) * 0.9f, 4 - (i / 6) * 0.9f}), expected, 3)) << i;
    }
}

TEST_F(RenderTest, RenderingOffSkipsFrames) {
    engine.tick(1.0 / 60);
    int drawn = render->framesRendered();
    render->SetRenderingEnabled(false);
    // The engine goes on running frames; only the render count must stand still. The particle
    // tests rely on this.
    engine.runFrames(3);
    EXPECT_EQ(render->framesRendered(), drawn);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheOutputSize) {
    MakeCamera();
    MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1});
    engine.tick(1.0 / 60);
    auto path = std::filesystem::temp_directory_path() / "dv_render_test_shot.png";
    ASSERT_TRUE(render->SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Signature and header chunk take 8 + 25 = 33 bytes. The width is at 16, after the signature
    // and the chunk's length and type, and the height follows at 20.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(readU32(bytes.data() + 16), 540u);
    EXPECT_EQ(readU32(bytes.data() + 20), 960u);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, HeadlessSizeChangeResizesTheScreenAndKeepsSpritesDrawable) {
    render->SetHeadlessSize(300, 400);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Graphics::height(), 400);
    MakeCamera();
    MakeSquare("red", {0, 0, 0}, 2, {1, 0, 0, 1});
    engine.tick(1.0 / 60);
    // The middle of the new frame. The (270, 480) used by other tests lies below its 400 rows.
    EXPECT_TRUE(near(Pixel(150, 200), kRed));
}

// ---------------------------------------------------------------- particles

class ParticleTest : public RenderTest {
  protected:
    // Simulation only; the drawing test turns it back on.
    void SetUp() override {
        // Has to come first, as it sets the render pointer used on the next line.
        RenderTest::SetUp();
        render->SetRenderingEnabled(false);
    }

    // Sets up a one-second cycle with a single burst at time 0. Nothing is emitted before the
    // first tick, so a test can still change any field after this returns.
    ParticleSystem* MakeBurst(int count, float lifetime) {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->duration = 1;
        ps->looping = false;
        ps->startLifetime = lifetime;
        ps->bursts = {{0, count}};
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
    ParticleSystem* ps = MakeBurst(12, 0.5f);
    engine.tick(1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 12);
    // The clock stands at about 0.42 s after this, short of the 0.5 s lifetime, then at 0.62, past
    // it but inside the one-second cycle, and at last at 1.12, when the cycle is over.
    engine.runSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 12);
    engine.runSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // the cycle is not over yet
    engine.runSeconds(0.5);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingBurstFiresOncePerCycle) {
    ParticleSystem* ps = MakeBurst(5, 10);
    ps->looping = true;
    ps->maxParticles = 100;
    // Bursts fall at 0, 1 and 2 seconds, so 3 x 5 particles. They live 10 seconds and the cap is
    // 100, so the live count equals the number emitted.
    engine.runSeconds(2.5);
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, StopEndsEmissionAndLiveParticlesFinish) {
    auto* ps = GameObject::Create("loop")->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    engine.runSeconds(0.4);
    int live = ps->particleCount();
    // At 60 a second about 24 are out by now, none yet at the end of its 0.5 s; the bound leaves
    // room for how emission falls on frames.
    EXPECT_GT(live, 15);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.runSeconds(0.1);
    EXPECT_LE(ps->particleCount(), live);
    // Brings the time since Stop to 0.6 s, longer than the lifetime of even the last particle
    // emitted.
    engine.runSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, MaxParticlesCapsEmissionAndClearEmpties) {
    ParticleSystem* ps = MakeBurst(500, 5);
    ps->maxParticles = 40;
    engine.tick(1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 40);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Emits directly, with no burst and no tick, and shows that a cleared system has room again
    // under its cap.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, ScaledTimeZeroFreezesParticles) {
    ParticleSystem* ps = MakeBurst(4, 0.2f);
    // The burst has to be out before time stops, or there would be nothing to freeze.
    engine.tick(1.0 / 60);
    Time::setTimeScale(0);
    engine.runSeconds(1);
    EXPECT_EQ(ps->particleCount(), 4);
    // The scale is set through a static call, so it must not be left at zero. A failed EXPECT does
    // not end the test, so this line is reached either way.
    Time::setTimeScale(1);
    engine.runSeconds(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsParticlesDownAndConeAimsUp) {
    auto* ps = GameObject::Create("cone")->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Cone;
    ps->angle = 10;
    ps->radius = 0;
    ps->startSpeed = 5;
    ps->startLifetime = 5;
    ps->bursts = {{0, 20}};
    engine.tick(1.0 / 60);
    // Within 10 degrees of straight up, a speed of 5 keeps at least 5 x cos 10, about 4.92,
    // upward.
    for (const auto& p : ps->particles()) EXPECT_GT(p.velocity.y, 4.5f);
    // Turned on only after the launch directions are checked. The 5 s lifetime keeps the burst
    // alive through the second that follows.
    ps->gravityModifier = 1;
    engine.runSeconds(1);
    for (const auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 0);
}

TEST_F(ParticleTest, LiveParticlesDrawTheirSprite) {
    // Undoes the fixture's switch; without it the frame would not be drawn.
    render->SetRenderingEnabled(true);
    Camera* cam = MakeCamera();
    auto* ps = MakeBurst(30, 2);
    // With no speed the particles stay where they are born, so the middle is still covered when it
    // is sampled.
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->startColor = Color(1, 0, 0, 1);
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(PixelAtWorld(cam, {0, 0}), kRed, 40));
}

// ---------------------------------------------------------------- atlas

TEST_F(RenderTest, UnknownSpriteAnswersNullAndWarnsOnce) {
    // Has to exist before the first request, which is the one that warns. The second count covers
    // warnings about anything, so an unrelated one would fail the test too.
    LogCapture log;
    EXPECT_EQ(SpriteAtlas::Get("no_such_sprite"), nullptr);
    EXPECT_EQ(SpriteAtlas::Get("no_such_sprite"), nullptr);
    EXPECT_EQ(log.count("no_such_sprite"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(RenderTest, GenericSpritesAreBuiltOntoAPage) {
    for (const char* name :
         {"white", "circle", "ring", "particle_soft", "rounded_rect", "panel", "pill", "shadow_soft"}) {
        const Sprite* s = SpriteAtlas::Get(name);
        // Fatal, because the lines after it follow the pointer.
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NE(s->texture, nullptr) << name;
        EXPECT_GT(s->rect.w, 0) << name;
    }
    EXPECT_TRUE(SpriteAtlas::Get("panel")->sliced());
    EXPECT_FLOAT_EQ(SpriteAtlas::Get("circle")->worldSize().x, 1);
}

TEST_F(RenderTest, SpriteRegisteredAfterBuildIsPaintedOnItsFirstUse) {
    SpriteAtlas::Register(
        "test_late_red", 8, 8,
        [](Canvas32& c) {
            c.Clear({1, 0, 0, 1});
        },
        8);
    const Sprite* late = SpriteAtlas::Get("test_late_red");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late->texture, nullptr);
    EXPECT_EQ(late->rect.w, 8);

    Camera* cam = MakeCamera();
    auto* sr = GameObject::Create("late")->AddComponent<SpriteRenderer>();
    sr->sprite = late;
    engine.tick(1.0 / 60);
    EXPECT_TRUE(near(PixelAtWorld(cam, {0, 0}), kRed));
}

TEST(CanvasTest, ShapesAreAntiAliasedAtTheirEdges) {
    Canvas32 c(32, 32);
    c.FillCircle({16, 16}, 10, Color(1, 1, 1, 1));
    EXPECT_EQ(c.colorAt(16, 16).a, 1);
    EXPECT_EQ(c.colorAt(0, 0).a, 0);
    // A pixel the edge passes through is partly covered.
    float edge = c.colorAt(25, 16).a;  // centre at 25.5, edge at 26
    EXPECT_GT(edge, 0.5f);
    // Pixel 26 has its centre at 26.5, outside the edge, so less than half of it may be covered.
    EXPECT_LT(c.colorAt(26, 16).a, 0.5f);
}

TEST(CanvasTest, SourceOverKeepsTheColourUnderATranslucentLayer) {
    Canvas32 c(4, 4);
    c.Clear({0, 0, 1, 1});
    c.BlendPixel(1, 1, {1, 0, 0, 0.5f});
    Color mixed = c.colorAt(1, 1);
    // Half of the red layer over half of the blue beneath. Alpha comes to 0.5 + 1 x 0.5, so an
    // opaque base stays opaque.
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_EQ(mixed.a, 1);
}

// ---------------------------------------------------------------- PNG

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    // The encoder tests below use these same two functions to check its output, so here they are
    // held to known sums from outside.
    const char* digits = "123456789";
    EXPECT_EQ(PngWriter::Crc32({reinterpret_cast<const std::uint8_t*>(digits), 9}), 0xCBF43926u);
    const char* word = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32({reinterpret_cast<const std::uint8_t*>(word), 9}), 0x11E60398u);
}

// Reads the stored deflate blocks back, which checks their lengths and the zlib framing.
std::vector<std::uint8_t> inflateStored(const std::uint8_t* z, std::size_t size) {
    std::vector<std::uint8_t> out;
    // Skips the two-byte zlib header. Every stored block then opens with five bytes: a flag byte
    // whose lowest bit marks the last block, the length, and the length's complement.
    std::size_t pos = 2;
    bool last = false;
    while (!last && pos + 5 <= size) {
        last = z[pos] & 1;
        // Low byte first, unlike the numbers of PNG itself: 2c 01 is 300, and pos then moves on by
        // 305.
        std::uint16_t len = std::uint16_t(z[pos + 1] | (z[pos + 2] << 8));
        std::uint16_t nlen = std::uint16_t(z[pos + 3] | (z[pos + 4] << 8));
        EXPECT_EQ(std::uint16_t(~len), nlen);
        out.insert(out.end(), z + pos + 5, z + pos + 5 + len);
        pos += 5 + len;
    }
    EXPECT_TRUE(last);
    // The checksum after the last block is stored high byte first and covers the unpacked bytes,
    // not the block headers.
    EXPECT_EQ(readU32(z + pos), PngWriter::Adler32(out));
    return out;
}

TEST(PngWriterTest, EncodesSignatureHeaderAndRowsAcrossManyBlocks) {
    const int w = 150, h = 130;  // more than one 64 KiB stored block of rows
    std::vector<std::uint32_t> argb(std::size_t(w) * h);
    // The unsigned product wraps and scatters the colour bits, so neighbouring pixels differ and a
    // shifted row or swapped channel shows up. Alpha is the same 0x80 everywhere.
    for (int i = 0; i < w * h; ++i)
        argb[std::size_t(i)] = 0x80000000u | std::uint32_t(i * 2654435761u & 0xffffff);
    std::vector<std::uint8_t> png = PngWriter::Encode(argb, w, h);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(readU32(png.data() + 8), 13u);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(readU32(png.data() + 16), std::uint32_t(w));
    EXPECT_EQ(readU32(png.data() + 20), std::uint32_t(h));
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 6);  // RGBA
    // A chunk's checksum covers its type and data but not its length: 4 + 13 bytes from offset 12.
    EXPECT_EQ(readU32(png.data() + 29), PngWriter::Crc32({png.data() + 12, 17}));

    // The next chunk starts right after the header: length at 33, type at 37, data from 41.
    std::size_t idatLen = readU32(png.data() + 33);
    ASSERT_EQ(std::memcmp(png.data() + 37, "IDAT", 4), 0);
    std::vector<std::uint8_t> raw = inflateStored(png.data() + 41, idatLen);
    // Each row has a filter byte before its 600 bytes of pixels, so 130 rows make 78130 bytes, too
    // many for the 16-bit length of one block.
    ASSERT_EQ(raw.size(), std::size_t(h) * (w * 4 + 1));
    // Row 1, pixel 2: filter byte, then R G B A.
    std::size_t at = std::size_t(w * 4 + 1) + 1 + 2 * 4;
    // Pixel 152 of the picture is at byte 610 of the rows: 601 for row 0, one filter byte, and two
    // pixels of four bytes.
    std::uint32_t p = argb[std::size_t(w) + 2];
    EXPECT_EQ(raw[at], (p >> 16) & 0xff);
    EXPECT_EQ(raw[at + 1], (p >> 8) & 0xff);
    EXPECT_EQ(raw[at + 2], p & 0xff);
    EXPECT_EQ(raw[at + 3], 0x80);
    // The closing chunk has no data, so its type and checksum are the last eight bytes.
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 8, "IEND", 4), 0);
}

TEST(PngWriterTest, RefusesAnEmptyOrShortImage) {
    std::vector<std::uint32_t> few(3);
    // Three pixels cannot fill 2 x 2, and the next call has no width. Both are answered with an
    // empty result.
    EXPECT_TRUE(PngWriter::Encode(few, 2, 2).empty());
    EXPECT_TRUE(PngWriter::Encode(few, 0, 1).empty());
}

}  // namespace
