// 1:1 untinted draws on the headless software renderer go straight onto its surface: they must put
// exactly the pixels SDL's own blit puts, over every colour and alpha underneath.
#include "QuadFrame.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dv;

namespace {

constexpr int kTextureW = 512, kTextureH = 256;

struct Quad {
    Vec2 at;
    SDL_Rect src;
    SDL_Color color{255, 255, 255, 255};
};

class DirectDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Reset();
        render = RenderSystem::Create(engine, RenderSettings{.headless = true});
        ASSERT_NE(render, nullptr);
        std::mt19937 noise(5);
        // Noise with every alpha, and bands that are wholly clear, wholly opaque or both in turn, so
        // that groups of pixels all alike and mixed ones both occur.
        std::vector<std::uint32_t> pixels(std::size_t(kTextureW) * kTextureH);
        for (int y = 0; y < kTextureH; ++y) {
            for (int x = 0; x < kTextureW; ++x) {
                std::uint32_t p = noise();
                const int band = (y / 32) % 4;
                if (band == 1) p &= 0x00ffffffu;
                if (band == 2) p |= 0xff000000u;
                if (band == 3 && (x / 3) % 2) p = (p & 0x00ffffffu) | ((x / 6) % 2 ? 0xff000000u : 0);
                pixels[std::size_t(y) * kTextureW + x] = p;
            }
        }
        // The same pixels in a texture SDL must copy itself (static: they cannot be read back) and in
        // one the direct path can read, blended and opaque.
        for (SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
            for (int access : {SDL_TEXTUREACCESS_STATIC, SDL_TEXTUREACCESS_STREAMING}) {
                SDL_Texture* t = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888, access,
                                                   kTextureW, kTextureH);
                ASSERT_NE(t, nullptr);
                SDL_UpdateTexture(t, nullptr, pixels.data(), kTextureW * 4);
                SDL_SetTextureBlendMode(t, blend);
                textures.push_back(t);
            }
        }
        // A backdrop of every colour and every alpha (the target keeps its alpha channel), copied
        // by SDL as it is.
        backdrop = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     540, 960);
        std::vector<std::uint32_t> under(540 * 960);
        for (auto& p : under) p = noise();
        SDL_UpdateTexture(backdrop, nullptr, under.data(), 540 * 4);
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    }

    // Draws the quads at their own size from `texture` and answers the frame's pixels.
    std::vector<std::uint32_t> Frame(SDL_Texture* texture, const std::vector<Quad>& quads,
                                     const Rect* clip = nullptr) {
        std::vector<TestQuad> placed;
        for (const Quad& q : quads)
            placed.push_back({{q.at.x, q.at.y, float(q.src.w), float(q.src.h)}, q.src, q.color});
        return DrawQuadsFrame(engine, *render, backdrop, texture, placed, clip,
                              [&] { direct = Graphics::directThisFrame(); });
    }

    // Random quads of every width from one pixel up (whole groups of four and the rest), at
    // fractional places, partly off every edge.
    static std::vector<Quad> RandomQuads(unsigned seed, int count) {
        std::mt19937 random(seed);
        auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
        std::vector<Quad> quads;
        for (int i = 0; i < count; ++i) {
            Quad q;
            q.src = {between(0, kTextureW - 70), between(0, kTextureH - 70), between(1, 70), between(1, 70)};
            q.at = {float(between(-60, 560)) + float(between(0, 9)) / 10, float(between(-60, 980))};
            // Most untinted; the rest tinted, faded or both.
            const auto level = [&] { return std::uint8_t(between(0, 255)); };
            switch (between(0, 9)) {
                case 0:
                case 1:
                    q.color = {level(), level(), level(), 255};
                    break;
                case 2:
                case 3:
                    q.color = {255, 255, 255, level()};
                    break;
                case 4:
                    q.color = {level(), level(), level(), level()};
                    break;
                default:
                    break;
            }
            quads.push_back(q);
        }
        return quads;
    }

    Engine engine;
    RenderSystem* render = nullptr;
    std::vector<SDL_Texture*> textures;  // blended static, blended streaming, opaque static, opaque streaming
    SDL_Texture* backdrop = nullptr;
    int direct = 0;
};

TEST_F(DirectDrawTest, OneToOneQuadsPutTheSamePixelsAsSdl) {
    const std::vector<Quad> quads = RandomQuads(11, 400);
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind == 0 ? "blended" : "opaque");
        const auto bySdl = Frame(textures[kind], quads);
        EXPECT_EQ(direct, 1)
            << "only the gradient under everything: a texture whose pixels cannot be read is left to SDL";
        const auto byDirect = Frame(textures[kind + 1], quads);
        // Tinted or faded opaque copies stay with SDL.
        EXPECT_GT(direct, kind == 0 ? 300 : 150) << "the readable one goes straight onto the surface";
        EXPECT_EQ(DifferingPixels(bySdl, byDirect), 0);
    }
}

TEST_F(DirectDrawTest, ClippedQuadsAreCutLikeSdlCutsThem) {
    // Inside, across and outside a clip, and inside an empty one.
    const std::vector<Quad> quads = RandomQuads(12, 300);
    for (const Rect& clip : {Rect{100, 150, 250, 300}, Rect{-30, 900, 100, 200}, Rect{300, 300, 0, 40}}) {
        const auto bySdl = Frame(textures[0], quads, &clip);
        const auto byDirect = Frame(textures[1], quads, &clip);
        EXPECT_EQ(DifferingPixels(bySdl, byDirect), 0) << "clip at " << clip.x << "," << clip.y;
    }
}

TEST_F(DirectDrawTest, TheGradientIsUnderEverythingHoweverLateItsRowsAreWritten) {
    // The gradient's rows are written as draws reach them. Drawn over with SDL's own blits (tinted),
    // straight copies, translucent fills and a clip, the frame must come out as if every row had been
    // written first.
    std::vector<Quad> quads = RandomQuads(13, 120);
    for (std::size_t i = 0; i < quads.size(); i += 3) quads[i].color = {255, 255, 255, 140};
    auto paint = [&](bool rowsFirst) {
        // A frame of magenta first, so that a row written too late shows.
        int pass = render->AddOverlayPass([] { Graphics::fillRect({0, 0, 540, 960}, Color(1, 0, 1, 1)); });
        engine.runFrames(1);
        render->RemoveOverlayPass(pass);
        pass = render->AddOverlayPass([&] {
            if (rowsFirst) Graphics::finish();
            Graphics::fillRect({20, 700, 300, 40}, Color(0, 1, 0, 0.5f));
            const Rect clip{50, 50, 200, 500};
            Graphics::pushClip(clip);
            for (const Quad& q : quads) {
                const float l = float(q.src.x), t = float(q.src.y);
                const float r = float(q.src.x + q.src.w), b = float(q.src.y + q.src.h);
                const float w = float(q.src.w), h = float(q.src.h);
                if (&q == &quads[quads.size() / 2]) Graphics::popClip();
                Graphics::pushQuad(textures[1],
                                   {Vec2{q.at.x, q.at.y}, Vec2{q.at.x + w, q.at.y},
                                    Vec2{q.at.x + w, q.at.y + h}, Vec2{q.at.x, q.at.y + h}},
                                   {Vec2{l, t}, Vec2{r, t}, Vec2{r, b}, Vec2{l, b}}, q.color);
            }
        });
        engine.runFrames(1);
        render->RemoveOverlayPass(pass);
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(pixels, w, h));
        return pixels;
    };
    const auto rowsFirst = paint(true);
    const auto asReached = paint(false);
    EXPECT_EQ(DifferingPixels(rowsFirst, asReached), 0);
}

}  // namespace
