// The physics bridge against bare Box2D: the same field of blocks and balls, stepped once through the
// engine (objects, components, transform sync, buffered contact delivery) and once as a plain b2World,
// for each way of carrying balls:
//  - bullet: Box2D bullets with continuous collision (the old set-up);
//  - swept: the bridge's own sweep (the game's set-up); its bare twin is the same BallSweep run over
//    plain circles in a b2World of static blocks;
//  - and, for reference, bare Box2D without continuous collision, substepped so that no ball moves
//    more than its radius per substep: the obvious alternative, measured and set aside.
#include "engine/core/Core.hpp"
#include "engine/physics/BallSweep.hpp"
#include "engine/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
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

enum class Mode { Bullet, Swept, Substepped };

const char* NameOf(Mode mode) {
    switch (mode) {
        case Mode::Bullet:
            return "bullet";
        case Mode::Swept:
            return "swept";
        case Mode::Substepped:
            return "substep";
    }
    return "?";
}

// Box2D's continuous pass grows faster than the ball count (it scans every contact for each impact),
// so bullet fields get fewer steps per round to keep the run short.
int StepsPerRound(Mode mode, int ballCount) {
    if (mode == Mode::Bullet) return std::clamp(48000 / ballCount, 60, 480);
    return std::clamp(240000 / ballCount, 240, 2400);
}

// Enough substeps that a ball moves at most its radius in each.
const int kSubsteps = static_cast<int>(std::ceil(kBallSpeed * kDt / kBallRadius));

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

// A ball whose centre is inside a block or past a wall went through something.
bool Escaped(const Field& f, Vec2 p) {
    if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight) return true;
    for (const Box& b : f.blocks) {
        if (std::fabs(p.x - b.center.x) < b.size.x / 2 && std::fabs(p.y - b.center.y) < b.size.y / 2)
            return true;
    }
    return false;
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
    BareWorld(const Field& f, Mode mode) : field_(f), mode_(mode), world_(b2Vec2(0, 0)) {
        world_.SetContactListener(&listener_);
        world_.SetContinuousPhysics(mode == Mode::Bullet);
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
            if (mode == Mode::Swept) {
                SweptCircle c;
                c.center.Set(ball.position.x, ball.position.y);
                c.velocity.Set(ball.velocity.x, ball.velocity.y);
                c.radius = kBallRadius;
                circles_.push_back(c);
                continue;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(ball.position.x, ball.position.y);
            def.linearVelocity.Set(ball.velocity.x, ball.velocity.y);
            def.bullet = mode == Mode::Bullet;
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
            balls_.push_back(body);
        }
    }
    void Step() {
        switch (mode_) {
            case Mode::Bullet:
                world_.Step(kDt, 8, 3);
                break;
            case Mode::Substepped:
                // The balls' contacts are single and simple: fewer iterations do.
                for (int i = 0; i < kSubsteps; ++i) world_.Step(kDt / kSubsteps, 4, 2);
                break;
            case Mode::Swept:
                // The same sweep as the bridge's: one snapshot of the broad phase for all the balls.
                sweep_.Prepare(world_);
                for (SweptCircle& c : circles_) {
                    sweep_.Step(world_, c, kDt, &OnlyStatic, nullptr);
                    // The same work the game's counter needs: who hit what.
                    for (const BallSweep::Bounce& b : sweep_.bounces()) sweepHits_ += b.fixture != nullptr;
                }
                sweep_.Finish();
                break;
        }
    }
    long long hits() const { return listener_.hits + sweepHits_; }
    int escaped() const {
        int out = 0;
        for (const b2Body* b : balls_) out += Escaped(field_, {b->GetPosition().x, b->GetPosition().y});
        for (const SweptCircle& c : circles_) out += Escaped(field_, {c.center.x, c.center.y});
        return out;
    }

  private:
    static bool OnlyStatic(const void*, b2Fixture* fixture) {
        return fixture->GetBody()->GetType() == b2_staticBody;
    }

    const Field& field_;
    Mode mode_;
    CountingListener listener_;
    b2World world_;
    std::vector<b2Body*> balls_;
    std::vector<SweptCircle> circles_;
    BallSweep sweep_;
    long long sweepHits_ = 0;
};

// ---------------------------------------------------------------- through the engine

struct HitCounter : Component {
    static inline long long hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

class EngineWorld {
  public:
    EngineWorld(const Field& f, BallMotion motion) : field_(f) {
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
            MakeBallBody(*go, kBallRadius, motion).rigidbody->setVelocity(ball.velocity);
            go->AddComponent<HitCounter>();
            balls_.push_back(go);
        }
    }
    ~EngineWorld() {
        engine_.reset();
        Layers::Reset();
    }
    // One frame of exactly one fixed step.
    void Step() { engine_->tick(kDt); }
    long long hits() const { return HitCounter::hits; }
    std::uint64_t steps() const { return PhysicsWorld::get().stepCount(); }
    int escaped() const {
        int out = 0;
        for (GameObject* b : balls_) out += Escaped(field_, b->transform().position().xy());
        return out;
    }

  private:
    const Field& field_;
    std::unique_ptr<Engine> engine_;
    std::vector<GameObject*> balls_;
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
    double ours = 1e30;  // 0 when the mode has no engine side
    double bareHitsPerStep = 0;
    double oursHitsPerStep = 0;
    int bareEscaped = 0;
    int oursEscaped = 0;
};

Figures Measure(Mode mode, int ballCount) {
    Field field = MakeField(ballCount);
    Figures out;
    int steps = StepsPerRound(mode, ballCount);
    BareWorld bare(field, mode);
    std::unique_ptr<EngineWorld> ours;
    if (mode != Mode::Substepped) {
        HitCounter::hits = 0;
        ours = std::make_unique<EngineWorld>(field,
                                             mode == Mode::Bullet ? BallMotion::Bullet : BallMotion::Swept);
    }
    for (int i = 0; i < kWarmupSteps; ++i) {
        bare.Step();
        if (ours) ours->Step();
    }
    long long bareHits0 = bare.hits(), oursHits0 = ours ? ours->hits() : 0;
    std::uint64_t steps0 = ours ? ours->steps() : 0;
    // Bare and ours back to back, so that both see the same machine state.
    out.bare = NanosPerStep(bare, steps);
    if (ours) out.ours = NanosPerStep(*ours, steps);
    double total = steps;
    out.bareHitsPerStep = (bare.hits() - bareHits0) / total;
    out.bareEscaped = bare.escaped();
    if (ours) {
        if (ours->steps() - steps0 != static_cast<std::uint64_t>(total)) {
            std::printf("warning: %llu fixed steps ran, expected %.0f\n",
                        static_cast<unsigned long long>(ours->steps() - steps0), total);
        }
        out.oursHitsPerStep = (ours->hits() - oursHits0) / total;
        out.oursEscaped = ours->escaped();
    } else {
        out.ours = 0;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    // `bench_physics swept` measures the game's set-up alone (a quick loop while working on the bridge).
    const bool sweptOnly = argc > 1 && std::string_view(argv[1]) == "swept";
    std::printf(
        "What is compared with what (\"bare\" is the same field stepped without the engine):\n"
        "  swept:   ours = the engine's bridge (objects, transform sync, buffered contact delivery) moving\n"
        "           the balls with its own sweep; bare = that same sweep, BallSweep, called directly over\n"
        "           plain circles in a b2World of static blocks, with the same one snapshot of the broad\n"
        "           phase per step. The ratio is the bridge's overhead.\n"
        "  bullet:  ours = the engine with the balls as Box2D bullets (continuous collision); bare =\n"
        "           Box2D stepping the same bullets itself.\n"
        "  substep: bare only: Box2D without continuous collision, substepped so that no ball moves\n"
        "           more than its radius per substep (the obvious alternative, set aside).\n"
        "Each round steps every size once (fresh worlds), so growth is read off rounds that take turns;\n"
        "the best of %d rounds counts.\n\n",
        kRounds);
    std::printf("%8s %6s %12s %12s %7s %11s %11s %8s\n", "mode", "balls", "bare us/st", "ours us/st", "ratio",
                "bare hit/st", "ours hit/st", "escaped");
    struct Row {
        double ours200 = 0, ours800 = 0, bare200 = 0, bare800 = 0, ratio800 = 0;
    };
    Row rows[3];
    for (Mode mode : {Mode::Bullet, Mode::Swept, Mode::Substepped}) {
        if (sweptOnly && mode != Mode::Swept) continue;
        Row& row = rows[static_cast<int>(mode)];
        const int sizes[] = {50, 200, 800};
        Figures best[3];
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < 3; ++i) {
                const Figures f = Measure(mode, sizes[i]);
                const double bare = std::min(best[i].bare, f.bare), ours = std::min(best[i].ours, f.ours);
                best[i] = f;
                best[i].bare = bare;
                best[i].ours = ours;
            }
        }
        for (int i = 0; i < 3; ++i) {
            const int n = sizes[i];
            const Figures& f = best[i];
            double ratio = f.ours > 0 ? f.ours / f.bare : 0;
            std::printf("%8s %6d %12.1f %12.1f %7.3f %11.1f %11.1f %4d/%-4d\n", NameOf(mode), n,
                        f.bare / 1000, f.ours / 1000, ratio, f.bareHitsPerStep, f.oursHitsPerStep,
                        f.bareEscaped, f.oursEscaped);
            if (n == 200) {
                row.ours200 = f.ours;
                row.bare200 = f.bare;
            }
            if (n == 800) {
                row.ours800 = f.ours;
                row.bare800 = f.bare;
                row.ratio800 = ratio;
            }
        }
    }
    const Row& swept = rows[static_cast<int>(Mode::Swept)];
    const Row& bullet = rows[static_cast<int>(Mode::Bullet)];
    const Row& substep = rows[static_cast<int>(Mode::Substepped)];
    // Headline figures are the game's set-up, swept balls; growth 1.0 is linear.
    std::printf("RESULT physics_step_800=%.3f ms\n", swept.ours800 / 1e6);
    std::printf("RESULT physics_overhead_800=%.3f x\n", swept.ratio800);
    std::printf("RESULT physics_growth_200_800=%.3f x\n", (swept.ours800 / swept.ours200) / 4.0);
    if (sweptOnly) return 0;
    // The old bullet set-up, through the bridge and bare.
    std::printf("RESULT physics_bullet_step_800=%.3f ms\n", bullet.ours800 / 1e6);
    std::printf("RESULT physics_bullet_overhead_800=%.3f x\n", bullet.ratio800);
    std::printf("RESULT physics_bullet_growth_200_800=%.3f x\n", (bullet.ours800 / bullet.ours200) / 4.0);
    std::printf("RESULT box2d_growth_200_800=%.3f x\n", (bullet.bare800 / bullet.bare200) / 4.0);
    // Box2D substepped instead of continuous: still quadratic, since every ball's broad-phase box
    // meets the balls around it.
    std::printf("RESULT box2d_substep_step_800=%.3f ms\n", substep.bare800 / 1e6);
    std::printf("RESULT box2d_substep_growth_200_800=%.3f x\n", (substep.bare800 / substep.bare200) / 4.0);
    return 0;
}
