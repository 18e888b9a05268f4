// Scaled, tinted and blended draws on the software renderer: the reused scratch path must put exactly
// the pixels SDL's own stretched blit puts.
#include "QuadFrame.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dv;

namespace {

// The size of a full atlas page, where texture coordinates times the size fall just short of whole pixels.
constexpr int kTextureW = 2024, kTextureH = 1612;

using Quad = TestQuad;

class StretchedDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Reset();
        render = RenderSystem::Create(engine, RenderSettings{.headless = true});
        ASSERT_NE(render, nullptr);
        // Noise with every alpha, the same in a texture SDL must stretch itself (static: its pixels
        // cannot be read back) and in one the scratch path can read.
        std::mt19937 noise(3);
        std::vector<std::uint32_t> pixels(std::size_t(kTextureW) * kTextureH);
        for (auto& p : pixels) p = noise();
        for (int access : {SDL_TEXTUREACCESS_STATIC, SDL_TEXTUREACCESS_STREAMING}) {
            SDL_Texture* t = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888, access,
                                               kTextureW, kTextureH);
            ASSERT_NE(t, nullptr);
            SDL_UpdateTexture(t, nullptr, pixels.data(), kTextureW * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures.push_back(t);
        }
        // An opaque noisy backdrop, so that blending shows against every colour.
        backdrop = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     540, 960);
        std::vector<std::uint32_t> under(540 * 960);
        for (auto& p : under) p = noise() | 0xff000000u;
        SDL_UpdateTexture(backdrop, nullptr, under.data(), 540 * 4);
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    }

    // Draws the quads from one of the two textures and answers the frame's pixels.
    std::vector<std::uint32_t> Frame(SDL_Texture* texture, const std::vector<Quad>& quads,
                                     const Rect* clip = nullptr) {
        return DrawQuadsFrame(engine, *render, backdrop, texture, quads, clip,
                              [&] { stretched = Graphics::stretchedThisFrame(); });
    }

    Engine engine;
    RenderSystem* render = nullptr;
    std::vector<SDL_Texture*> textures;  // static, streaming
    SDL_Texture* backdrop = nullptr;
    int stretched = 0;
};

TEST_F(StretchedDrawTest, StretchedQuadsPutTheSamePixelsAsSdl) {
    // Shrunk and enlarged, tinted and faded, at fractional places, one pixel thin, and partly off every
    // edge of the screen; then random ones.
    std::vector<Quad> quads = {
        {{10, 10, 7.3f, 7.3f}, {20, 30, 64, 64}, {255, 255, 255, 255}},
        {{40.4f, 12.6f, 130, 90}, {0, 0, 33, 17}, {255, 120, 30, 200}},
        {{200, 20, 1, 60}, {5, 5, 9, 40}, {10, 250, 90, 108}},
        {{-20, 300, 64, 40}, {100, 100, 50, 50}, {255, 255, 255, 128}},
        {{500, 400, 90, 30}, {200, 20, 40, 40}, {90, 90, 255, 255}},
        {{250, -15, 40, 50}, {7, 150, 20, 30}, {255, 255, 255, 255}},
        {{260, 930, 40, 50}, {30, 60, 25, 12}, {0, 0, 0, 40}},
        {{300, 500, 11.7f, 18.8f}, {280, 184, 10, 16}, {255, 255, 255, 255}},
    };
    std::mt19937 random(9);
    auto between = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    for (int i = 0; i < 200; ++i) {
        SDL_Rect src{int(between(0, kTextureW - 64)), int(between(0, kTextureH - 64)), int(between(1, 64)),
                     int(between(1, 64))};
        Quad q{
            {between(-40, 540), between(-40, 960), between(1, 120), between(1, 120)},
            src,
            {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())}};
        quads.push_back(q);
    }
    const auto bySdl = Frame(textures[0], quads);
    EXPECT_EQ(stretched, 0) << "a texture whose pixels cannot be read is left to SDL";
    const auto byScratch = Frame(textures[1], quads);
    EXPECT_GT(stretched, 150) << "the readable one takes the scratch path";
    EXPECT_EQ(DifferingPixels(bySdl, byScratch), 0);
}

TEST_F(StretchedDrawTest, ClippedAndMirroredQuadsStillMatch) {
    // Inside a clip the scratch path holds; across its edge, or mirrored, SDL draws them itself.
    const Rect clip{100, 100, 200, 300};
    const std::vector<Quad> inside = {{{120, 120, 30, 30}, {0, 0, 64, 64}, {255, 255, 255, 200}},
                                      {{150.5f, 300.2f, 90, 20}, {40, 40, 12, 12}, {200, 100, 50, 255}}};
    const std::vector<Quad> across = {{{80, 150, 60, 40}, {0, 0, 64, 64}, {255, 255, 255, 255}},
                                      {{250, 380, 100, 50}, {10, 10, 30, 30}, {255, 0, 255, 160}}};
    const std::vector<Quad> mirrored = {{{300, 600, 50, 50}, {64, 0, -64, 64}, {255, 255, 255, 255}}};
    for (const auto* quads : {&inside, &across, &mirrored}) {
        const Rect* clipped = quads == &mirrored ? nullptr : &clip;
        const auto bySdl = Frame(textures[0], *quads, clipped);
        const auto byScratch = Frame(textures[1], *quads, clipped);
        EXPECT_EQ(stretched, quads == &inside ? int(inside.size()) : 0);
        EXPECT_EQ(DifferingPixels(bySdl, byScratch), 0);
    }
}

}  // namespace
