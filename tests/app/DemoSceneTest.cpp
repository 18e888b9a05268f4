/*
 * Runs the demo scene without a window, clicks its button through the input queue and checks both
 * the particles and the rendered pixels.
 */
#include "app/DemoScene.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace dv;

namespace {

TEST(DemoScene, RendersHeadlessAndTheButtonBurstsParticles) {
    Screen::SetSize(540, 960);
    Engine engine;
    ASSERT_NE(RenderSystem::Create(engine, {.headless = true}), nullptr);
    RegisterDemoScene(engine);
    engine.LoadScene("Demo");
    // A few frames let the scene start and lay itself out before the button's rectangle is read.
    engine.runFrames(10);

    auto* button = FindObjectOfType<Button>();
    ASSERT_NE(button, nullptr);
    auto* rect = static_cast<RectTransform*>(&button->transform());
    Rect area = rect->worldRect();
    Vec2 centre = area.center();
    Input::QueuePointerDown(centre);
    // Press and release go into separate ticks, so the button sees a press in one frame and a
    // release in the next.
    engine.tick(1.0 / 60.0);
    Input::QueuePointerUp(centre);
    engine.tick(1.0 / 60.0);
    auto* particles = FindObjectOfType<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->particleCount(), 0);

    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(engine.system<RenderSystem>()->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, 540);
    // std::unique drops only neighbouring duplicates, so the pixels must be sorted first for the
    // count to mean distinct colours.
    std::sort(pixels.begin(), pixels.end());
    auto distinct = std::unique(pixels.begin(), pixels.end()) - pixels.begin();
    EXPECT_GT(distinct, 100) << "the frame looks blank";
    // The screen size is static and outlives the engine, so it is put back for the tests that
    // follow.
    Screen::Reset();
}

}  // namespace
