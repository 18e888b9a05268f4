// The software renderer's baked copies: which looks get one must depend on what is drawn only.
#include "engine/core/Core.hpp"
#include "engine/render/BakedSpriteCache.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"

#include <gtest/gtest.h>

using namespace dv;

namespace {

class BakedCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Reset();
        render = RenderSystem::Create(engine, RenderSettings{.headless = true});
        ASSERT_NE(render, nullptr);
        white = SpriteAtlas::Get("white");
        ASSERT_NE(white, nullptr);
    }

    static void Draw(const Sprite& sprite, float x, float y, float w, float h, Color tint) {
        Graphics::drawSprite(sprite, {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}, tint);
    }

    Engine engine;
    RenderSystem* render = nullptr;
    const Sprite* white = nullptr;
};

TEST_F(BakedCopyTest, EveryLookAskedTwiceGetsItsCopyHoweverTheLooksHash) {
    // Three hundred steady looks a frame, well inside the page and the per-frame budget: all of them
    // are copied on their second frame. Remembering asks by hash slot alone lost some of them to
    // collisions, and which ones depended on the sprite's address.
    constexpr int kLooks = 300;
    render->AddOverlayPass([this] {
        for (int i = 0; i < kLooks; ++i) {
            Color tint{float(i % 10) / 9, float(i / 10 % 10) / 9, float(i / 100) / 2, 1};
            Draw(*white, float(i % 30) * 18, float(i / 30) * 18, 9, 7, tint);
        }
    });
    engine.runFrames(1);
    EXPECT_EQ(BakedSpriteCache::copies(), 0) << "a look seen once is not copied";
    engine.runFrames(1);
    EXPECT_EQ(BakedSpriteCache::copies(), kLooks);
}

TEST_F(BakedCopyTest, LargeLooksOfABusyScreenAllKeepTheirCopies) {
    // A backdrop, two side walls and full-width bars, as the play field draws them.
    struct Look {
        float x, y, w, h;
    };
    const std::vector<Look> looks = {{0, 0, 540, 960},   {90, 252, 5, 614}, {445, 252, 5, 614},
                                     {90, 248, 360, 4},  {95, 865, 350, 2}, {0, 100, 540, 6},
                                     {0, 200, 540, 130}, {8, 400, 524, 132}};
    render->AddOverlayPass([this, &looks] {
        for (const Look& l : looks) Draw(*white, l.x, l.y, l.w, l.h, Color(0.5f, 0.6f, 0.7f, 1));
    });
    const int distinct = int(looks.size()) - 1;  // the two walls look alike and share one copy
    engine.runFrames(3);
    EXPECT_EQ(BakedSpriteCache::largeCopies(), distinct);
    engine.runFrames(5);
    EXPECT_EQ(BakedSpriteCache::largeCopies(), distinct) << "no copy gave way to another";
}

}  // namespace
