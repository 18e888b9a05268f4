// The physics bridge against bare Box2D: the same field of blocks and balls, stepped once through the
// engine (objects, components, transform sync, buffered contact delivery) and once as a plain b2World.
#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace dv;

namespace {

constexpr float kHalfWidth = 4.5f;
constexpr float kHalfHeight = 8.0f;
constexpr float kWallThickness = 0.2f;
constexpr int kBlockColumns = 6;
constexpr int kBlockRows = 10;
constexpr Vec2 kBlockSize{1.0f, 0.5f};
constexpr float kBallRadius = 0.1f;
constexpr float kBallSpeed = 40.0f;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmupSteps = 60;
constexpr int kRounds = 5;

// Box2D's own cost grows faster than the ball count (its continuous collision pass scans every contact
// for each impact), so big fields get fewer steps per round to keep the run short.
int StepsPerRound(int ballCount) {
    return std::clamp(48000 / ballCount, 60, 480);
}

struct Box {
    Vec2 center;
    Vec2 size;
};

struct Ball {
    Vec2 position;
    Vec2 velocity;
};

struct Field {
    std::vector<Box> walls;
    std::vector<Box> blocks;
    std::vector<Ball> balls;
};

Field MakeField(int ballCount) {
    Field f;
    float t = kWallThickness;
    f.walls = {{{kHalfWidth + t / 2, 0}, {t, 2 * kHalfHeight + 2 * t}},
               {{-kHalfWidth - t / 2, 0}, {t, 2 * kHalfHeight + 2 * t}},
               {{0, kHalfHeight + t / 2}, {2 * kHalfWidth + 2 * t, t}},
               {{0, -kHalfHeight - t / 2}, {2 * kHalfWidth + 2 * t, t}}};
    for (int row = 0; row < kBlockRows; ++row) {
        for (int col = 0; col < kBlockColumns; ++col) {
            f.blocks.push_back({{-3.75f + 1.5f * col, 5.5f - 1.2f * row}, kBlockSize});
        }
    }
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius, kHalfWidth - kBallRadius);
    std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius, kHalfHeight - kBallRadius);
    std::uniform_real_distribution<float> angle(0, 2 * kPi);
    auto insideBlock = [&](Vec2 p) {
        for (const Box& b : f.blocks) {
            if (std::fabs(p.x - b.center.x) < b.size.x / 2 + kBallRadius &&
                std::fabs(p.y - b.center.y) < b.size.y / 2 + kBallRadius) {
                return true;
            }
        }
        return false;
    };
    while (static_cast<int>(f.balls.size()) < ballCount) {
        Vec2 p{x(rng), y(rng)};
        if (insideBlock(p)) continue;
        float a = angle(rng);
        f.balls.push_back({p, Vec2{std::cos(a), std::sin(a)} * kBallSpeed});
    }
    return f;
}

// ---------------------------------------------------------------- bare Box2D

class CountingListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override {
        // The same work the game's counter needs: who hit what.
        if (contact->GetFixtureA()->GetUserData().pointer || contact->GetFixtureB()->GetUserData().pointer)
            ++hits;
    }
    long long hits = 0;
};

class BareWorld {
  public:
    explicit BareWorld(const Field& f) : world_(b2Vec2(0, 0)) {
        world_.SetContactListener(&listener_);
        for (const auto* list : {&f.walls, &f.blocks}) {
            for (const Box& b : *list) {
                b2BodyDef def;
                def.position.Set(b.center.x, b.center.y);
                b2Body* body = world_.CreateBody(&def);
                b2PolygonShape shape;
                shape.SetAsBox(b.size.x / 2, b.size.y / 2);
                b2FixtureDef fd;
                fd.shape = &shape;
                fd.friction = 0;
                fd.restitutionThreshold = 0;
                body->CreateFixture(&fd);
            }
        }
        for (const Ball& ball : f.balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(ball.position.x, ball.position.y);
            def.linearVelocity.Set(ball.velocity.x, ball.velocity.y);
            def.bullet = true;
            def.fixedRotation = true;
            def.gravityScale = 0;
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = kBallRadius;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = 0;
            fd.restitution = 1;
            fd.restitutionThreshold = 0;
            fd.filter.categoryBits = 0x2;
            fd.filter.maskBits = 0xffff & ~0x2;  // balls pass through balls
            fd.userData.pointer = 1;
            body->CreateFixture(&fd);
        }
    }
    void Step() { world_.Step(kDt, 8, 3); }
    long long hits() const { return listener_.hits; }

  private:
    CountingListener listener_;
    b2World world_;
};

// ---------------------------------------------------------------- through the engine

struct HitCounter : Component {
    static inline long long hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

class EngineWorld {
  public:
    explicit EngineWorld(const Field& f) {
        engine_ = std::make_unique<Engine>();
        Layers::Define(8, "Ball");
        Physics2D::IgnoreLayerCollision(8, 8);
        ConstructionScope scope;
        for (const auto* list : {&f.walls, &f.blocks}) {
            for (const Box& b : *list) {
                auto* go = GameObject::Create("block");
                go->transform().setPosition(b.center);
                go->AddComponent<BoxCollider2D>(b.size);
            }
        }
        for (const Ball& ball : f.balls) {
            auto* go = GameObject::Create("ball");
            go->setLayer(8);
            go->transform().setPosition(ball.position);
            MakeBallBody(*go, kBallRadius).rigidbody->setVelocity(ball.velocity);
            go->AddComponent<HitCounter>();
        }
    }
    ~EngineWorld() {
        engine_.reset();
        Layers::Reset();
    }
    // One frame of exactly one fixed step.
    void Step() { engine_->Tick(kDt); }
    long long hits() const { return HitCounter::hits; }
    std::uint64_t steps() const { return PhysicsWorld::Get().stepCount(); }

  private:
    std::unique_ptr<Engine> engine_;
};

template <class World>
double NanosPerStep(World& world, int steps) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / steps;
}

struct Figures {
    double bare = 1e30;
    double ours = 1e30;
    double bareHitsPerStep = 0;
    double oursHitsPerStep = 0;
};

Figures Measure(int ballCount) {
    Field field = MakeField(ballCount);
    Figures out;
    BareWorld bare(field);
    HitCounter::hits = 0;
    EngineWorld ours(field);
    for (int i = 0; i < kWarmupSteps; ++i) {
        bare.Step();
        ours.Step();
    }
    long long bareHits0 = bare.hits(), oursHits0 = ours.hits();
    std::uint64_t steps0 = ours.steps();
    // Rounds alternate so that both see the same machine state; the best round counts.
    for (int round = 0; round < kRounds; ++round) {
        out.bare = std::min(out.bare, NanosPerStep(bare, StepsPerRound(ballCount)));
        out.ours = std::min(out.ours, NanosPerStep(ours, StepsPerRound(ballCount)));
    }
    double steps = static_cast<double>(kRounds) * StepsPerRound(ballCount);
    if (ours.steps() - steps0 != static_cast<std::uint64_t>(steps)) {
        std::printf("warning: %llu fixed steps ran, expected %.0f\n",
                    static_cast<unsigned long long>(ours.steps() - steps0), steps);
    }
    out.bareHitsPerStep = (bare.hits() - bareHits0) / steps;
    out.oursHitsPerStep = (ours.hits() - oursHits0) / steps;
    return out;
}

}  // namespace

int main() {
    Log::SetConsoleEnabled(false);
    std::printf("%6s %14s %14s %8s %12s %12s\n", "balls", "bare ns/step", "ours ns/step", "ratio",
                "bare hits/st", "ours hits/st");
    double ours200 = 0, ours800 = 0, ratio800 = 0, bare200 = 0, bare800 = 0;
    for (int n : {50, 200, 800}) {
        Figures f = Measure(n);
        double ratio = f.ours / f.bare;
        std::printf("%6d %14.0f %14.0f %8.3f %12.1f %12.1f\n", n, f.bare, f.ours, ratio, f.bareHitsPerStep,
                    f.oursHitsPerStep);
        if (n == 200) {
            ours200 = f.ours;
            bare200 = f.bare;
        }
        if (n == 800) {
            ours800 = f.ours;
            bare800 = f.bare;
            ratio800 = ratio;
        }
    }
    std::printf("RESULT physics_overhead_800=%.3f x\n", ratio800);
    std::printf("RESULT physics_growth_200_800=%.3f x\n", (ours800 / ours200) / 4.0);
    // Box2D's own growth, for comparison: its continuous collision pass is quadratic in a crowded field.
    std::printf("RESULT box2d_growth_200_800=%.3f x\n", (bare800 / bare200) / 4.0);
    return 0;
}
