// A busy play-field frame drawn headless: 800 balls, 60 blocks and 200 live particles through the
// software renderer. Prints the mean milliseconds per rendered frame.
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <chrono>
#include <cstdio>
#include <vector>

using namespace dv;

namespace {
constexpr int kBalls = 800;
constexpr int kBlocks = 60;
constexpr int kParticles = 200;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 300;
}  // namespace

int main() {
    Log::SetConsoleEnabled(false);
    // A fixed seed gives the balls the same starting places and velocities in every run.
    Random::Seed(1);
    Engine engine;
    RenderSystem* render = RenderSystem::Create(engine, RenderSettings{.headless = true});
    if (!render) return 1;

    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<Camera>()->orthographicSize = 5;

    for (int i = 0; i < kBlocks; ++i) {
        auto* go = GameObject::Create("block");
        // Six columns and ten rows: block 7 falls in column 1, row 1, at x = -2.3 + 0.92 = -1.38
        // and y = 3.5 - 0.8 = 2.7. The pitch of 0.92 by 0.8 leaves 0.06 between blocks of 0.86 by
        // 0.74.
        go->transform().setPosition({-2.3f + (i % 6) * 0.92f, 3.5f - (i / 6) * 0.8f, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteAtlas::Get("rounded_rect");
        sr->drawMode = SpriteDrawMode::Sliced;
        sr->size = Vec2{0.86f, 0.74f};
        sr->color = Color::Hex(0x29d2af);
        sr->sortingOrder = 1;
    }

    struct Ball {
        Transform* transform;
        Vec2 velocity;
    };
    std::vector<Ball> balls;
    for (int i = 0; i < kBalls; ++i) {
        auto* go = GameObject::Create("ball");
        go->transform().setPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.5f, 4.5f), 0});
        go->transform().setLocalScale({0.18f, 0.18f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteAtlas::Get("circle");
        sr->color = Color::Hex(0xffc83d);
        sr->sortingOrder = 2;
        // Keeps a pointer to the object's transform, so the ball objects must stay alive while
        // step runs. Speeds reach at most 4 units a second.
        balls.push_back({&go->transform(), Random::InsideUnitCircle() * 4.0f});
    }

    auto* fx = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    fx->looping = true;
    fx->maxParticles = kParticles;
    // 800 a second, each living at least one second, would exceed the cap of 200, so the cap sets
    // the live count. It is reached after about 0.25 s, or 15 frames, within the 30 warm ones.
    fx->rateOverTime = kParticles * 4;
    fx->startLifetime = MinMax(1.0f, 1.5f);
    fx->startSpeed = MinMax(0.5f, 2.5f);
    fx->startSize = MinMax(0.08f, 0.2f);
    fx->shape = ParticleShape::Circle;
    fx->radius = 1.5f;
    fx->sortingOrder = 3;

    const float dt = 1.0f / 60.0f;
    // Moves the balls by hand, then runs one engine frame. A ball past a bound is not clamped;
    // only its velocity flips, and the equal time step brings it back. At x = 2.68 and 3 units a
    // second it goes to 2.73, flips, and returns to 2.68.
    auto step = [&] {
        for (auto& b : balls) {
            Vec3 p = b.transform->position();
            p.x += b.velocity.x * dt;
            p.y += b.velocity.y * dt;
            if (p.x < -2.7f || p.x > 2.7f) b.velocity.x = -b.velocity.x;
            if (p.y < -4.8f || p.y > 4.8f) b.velocity.y = -b.velocity.y;
            b.transform->setPosition(p);
        }
        engine.tick(dt);
    };
    for (int i = 0; i < kWarmFrames; ++i) step();

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) step();
    // The mean covers the whole step, ball movement and engine update as well as drawing.
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;

    // Taken after the clock is read, so saving the picture does not count in the mean.
    if (const char* shot = std::getenv("DV_BENCH_SHOT")) render->SaveScreenshot(shot);
    std::printf("particles live: %d, draw calls per frame: %d\n", fx->particleCount(),
                Graphics::drawCallsThisFrame());
    std::printf("RESULT render_frame_800=%.3f ms\n", ms);
    return 0;
}
