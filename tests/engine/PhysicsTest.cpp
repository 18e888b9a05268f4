/*
 * Checks the 2D physics bridge over Box2D: balls, triggers, bodies, moving colliders, queries and
 * handlers that destroy things in mid-contact. Balls move either "swept", by the bridge's own
 * sweep outside Box2D's stepped world, or as Box2D "bullets", and several tests run the same scene
 * for both. A test places objects with the fixture's helpers, steps the engine, then reads
 * positions, velocities and a contact log. Distances are worked out for steps of 1/60 s, so 60
 * units/s is one unit per step. Tables of cases call Restart for each case, which makes every
 * earlier object pointer invalid.
 */
#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace dv;

namespace {

// Layer numbers used by the tests. Objects stay in the default layer until setLayer is called, so
// an ignore rule between these two does nothing by itself.
constexpr int kBallLayer = 8;
constexpr int kWallLayer = 9;

// Writes down every contact its object hears, with the physics step it came in.
struct ContactLog : Component {
    int collisions = 0;
    int triggerEnters = 0;
    int triggerStays = 0;
    int triggerExits = 0;
    // Step numbers rather than a count, so a test can show that the stays came without gaps
    // between entering and leaving.
    std::vector<std::uint64_t> stayedAt;
    std::uint64_t enteredAt = 0;
    std::uint64_t exitedAt = 0;
    std::string lastOther;
    Vec2 lastPoint;
    Vec2 lastNormal;
    Vec2 lastRelativeVelocity;

    // The world's own step count, not the frame number, so events heard in the same step get equal
    // numbers.
    static std::uint64_t step() { return PhysicsWorld::get().stepCount(); }
    // The collision's gameObject is the other party, not the listener's own. Point, normal and
    // relative velocity are those of the latest hit, and only the first contact point is read.
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisions;
        lastOther = c.gameObject().name();
        lastPoint = c.GetContact(0).point;
        lastNormal = c.GetContact(0).normal;
        lastRelativeVelocity = c.relativeVelocity;
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++triggerEnters;
        enteredAt = step();
        lastOther = other.gameObject().name();
    }
    void OnTriggerStay2D(Collider2D&) override {
        ++triggerStays;
        stayedAt.push_back(step());
    }
    void OnTriggerExit2D(Collider2D&) override {
        ++triggerExits;
        exitedAt = step();
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The layer table is global and outlives the fixture's engine, so it is reset both before and
    // after each test.
    void SetUp() override {
        Layers::Reset();
        Layers::Define(kBallLayer, "Ball");
        Layers::Define(kWallLayer, "Wall");
    }
    void TearDown() override { Layers::Reset(); }

    void Step(int frames = 1) { engine->runFrames(frames); }
    // A fresh engine and world, for tables of cases.
    void Restart() {
        // The old engine must be gone before the new one is made. Assigning make_unique directly
        // would build the second engine while the first still exists, and the engine and its
        // physics world are reached through global accessors.
        engine.reset();
        engine = std::make_unique<Engine>();
    }

    // `center` is a world position even under a parent. Without a Rigidbody2D the box is a static
    // shape, and its position is set before the collider is added.
    GameObject* Box(std::string_view name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().setPosition(center);
        go->AddComponent<BoxCollider2D>(size);
        return go;
    }
    // Four thin static walls around [-half, half]^2.
    void Walls(float half, float thickness = 0.1f) {
        // The inner faces lie at `half`: with half 3 and thickness 0.1 the middle is at 3.05 and
        // the face at 3. The length of 6.2 makes the walls overlap at the corners, so a ball finds
        // no gap there.
        float mid = half + thickness / 2;
        float len = 2 * half + 2 * thickness;
        Box("wall-right", {mid, 0}, {thickness, len});
        Box("wall-left", {-mid, 0}, {thickness, len});
        Box("wall-top", {0, mid}, {len, thickness});
        Box("wall-bottom", {0, -mid}, {len, thickness});
    }
    // Balls made here hold their speed unless a test calls setKeepSpeed(false). A test that
    // measures what the bounces themselves do to the speed has to switch that off, or the
    // correction hides the error.
    GameObject* Ball(std::string_view name, Vec2 at, float radius, Vec2 velocity,
                     BallMotion motion = BallMotion::Swept) {
        auto* go = GameObject::Create(name);
        go->transform().setPosition(at);
        MakeBallBody(*go, radius, motion).rigidbody->setVelocity(velocity);
        return go;
    }

    // Held by pointer so that Restart can replace it between the cases of one test.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

Vec2 Position(GameObject* go) {
    return go->transform().position().xy();
}
Vec2 Velocity(GameObject* go) {
    return go->GetComponent<Rigidbody2D>()->velocity();
}

// ---------------------------------------------------------------- balls

TEST_F(PhysicsTest, FastBallStaysInItsBoxAndKeepsItsSpeedOver2000Bounces) {
    constexpr float kHalf = 3.0f;
    constexpr float kRadius = 0.15f;
    constexpr float kSpeed = 60.0f;
    Walls(kHalf);
    // Neither axis-parallel nor diagonal, so the path reaches all four walls at changing places
    // instead of repeating a short loop.
    auto* ball = Ball("ball", {0.3f, -0.7f}, kRadius, Vec2{0.57f, 0.82f}.normalized() * kSpeed);
    auto* log = ball->AddComponent<ContactLog>();

    float worstSpeedError = 0;
    float worstReach = 0;
    // The frame limit ends the loop if the ball stops hitting walls; the count of bounces below
    // then fails.
    for (int frame = 0; frame < 60000 && log->collisions < 2000; ++frame) {
        Step();
        Vec2 p = Position(ball);
        worstReach = std::max({worstReach, std::fabs(p.x), std::fabs(p.y)});
        worstSpeedError = std::max(worstSpeedError, std::fabs(Velocity(ball).length() - kSpeed) / kSpeed);
    }
    EXPECT_GE(log->collisions, 2000);
    // Measured at the centre, so this rules out leaving the box. The stricter limit, with the
    // radius taken off, is in the test with blocks.
    EXPECT_LT(worstReach, kHalf);
    EXPECT_LT(worstSpeedError, 0.01f);
}

// Distance from `p` to the surface of a box of half-size `half` centred at `center`, turned by `degrees`
// (negative inside).
float BoxSeparation(Vec2 p, Vec2 center, Vec2 half, float degrees) {
    // Turning the point back by the box's angle lets the rest work with a box that lies along the
    // axes.
    float a = -degrees * kDeg2Rad;
    Vec2 d = p - center;
    Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    // How far the point lies beyond the faces on each axis, negative while it is between them.
    Vec2 q{std::fabs(local.x) - half.x, std::fabs(local.y) - half.y};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Outside, the distance is the length of the positive parts; inside, it is the larger of the
    // two negatives, the way to the nearest face. With half-size 0.5, an offset of (0.8, 0.9)
    // gives q (0.3, 0.4) and 0.5, and an offset of (0.2, 0) gives q (-0.3, -0.5) and -0.3.
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f);
}

struct MotionCase {
    const char* name;
    BallMotion motion;
};
constexpr MotionCase kMotions[] = {{"swept", BallMotion::Swept}, {"bullet", BallMotion::Bullet}};

TEST_F(PhysicsTest, FastBallHitsAThinBlockFromEveryDirectionAndNeverGetsBehindIt) {
    // A plate 0.05 thick, turned off the axes, met at 60 units/s (a whole unit per step) from 360
    // directions, aimed along its face from corner to corner.
    constexpr Vec2 kHalf{0.025f, 0.5f};
    constexpr float kTurn = 17.0f;
    constexpr float kRadius = 0.1f;
    constexpr float kSpeed = 60.0f;
    constexpr int kDirections = 360;
    for (const MotionCase& m : kMotions) {
        SCOPED_TRACE(m.name);
        Restart();
        // All the balls cross the same small space in the same steps, so they must not hit one
        // another.
        Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
        auto* plate = Box("plate", {0, 0}, kHalf * 2);
        plate->transform().setEulerZ(kTurn);
        auto* plateLog = plate->AddComponent<ContactLog>();
        // The plate's own axes in world space: `across` points out of its wide face, `along` runs
        // down its length.
        Vec2 across{std::cos(kTurn * kDeg2Rad), std::sin(kTurn * kDeg2Rad)};
        Vec2 along{-across.y, across.x};
        struct Shot {
            GameObject* ball;
            ContactLog* log;
            float side;  // which face it came from; 0 when it comes at an end
        };
        std::vector<Shot> shots;
        for (int i = 0; i < kDirections; ++i) {
            float angle = 2 * kPi * i / kDirections;
            Vec2 dir{std::cos(angle), std::sin(angle)};
            // The remainder runs from 0 to 10, so the aim goes from -0.5 to 0.5 along the plate in
            // steps of 0.1, both corners included.
            Vec2 target = along * (((i % 11) - 5) * 0.1f);
            // Starts three units before its target and covers one unit per step, so it arrives
            // within about three of the twelve steps and has time to fly clear.
            auto* ball = Ball("ball", target - dir * 3, kRadius, dir * kSpeed, m.motion);
            ball->setLayer(kBallLayer);
            ball->GetComponent<Rigidbody2D>()->setKeepSpeed(false);
            // A positive value means flying the way `across` points, so the ball came from the
            // negative side and its sign is turned round. Below 0.1 it comes nearly end-on and has
            // no clear side, so 0 takes it out of the check for being behind.
            float facing = Vec2::Dot(dir, across);
            shots.push_back(
                {ball, ball->AddComponent<ContactLog>(), std::fabs(facing) > 0.1f ? -facing : 0.0f});
        }

        float deepest = 0;
        int behind = 0;
        for (int step = 0; step < 12; ++step) {
            Step();
            for (const Shot& s : shots) {
                Vec2 p = Position(s.ball);
                // The radius is taken off the distance of the centre, so a negative value is how
                // deep the ball's edge is in the plate. The start value 0 stands for never
                // touching.
                deepest = std::min(deepest, BoxSeparation(p, {0, 0}, kHalf, kTurn) - kRadius);
                // Behind: level with the plate, on the far side of it (a ball off a corner may pass the end).
                if (s.side != 0 && std::fabs(Vec2::Dot(p, along)) < kHalf.y &&
                    Vec2::Dot(p, across) * s.side < 0)
                    ++behind;
            }
        }
        int missed = 0, twice = 0;
        for (const Shot& s : shots) {
            // The comparisons add 0 or 1 each, which counts the balls that missed and those heard
            // more than once.
            missed += s.log->collisions == 0;
            twice += s.log->collisions > 1;
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(behind, 0);
        EXPECT_GT(deepest, -0.02f) << "no ball sinks into the plate";
        // The same hits seen from the plate: one event for each ball, even when several arrive in
        // one step.
        EXPECT_EQ(plateLog->collisions, kDirections);
    }
}

// Adds blocks to the box of walls so that the ball also meets outer corners, a seam between two
// flush blocks and narrow places by the walls. A seam is the risky part: a false hit on the hidden
// edge between the two blocks would turn the ball the wrong way.
TEST_F(PhysicsTest, BallInABoxOfBlocksKeepsItsSpeedAndStaysOutOfEveryBlockOver2000Bounces) {
    constexpr float kHalf = 3.0f;
    constexpr float kRadius = 0.12f;
    constexpr float kSpeed = 60.0f;
    struct Block {
        Vec2 center;
        Vec2 half;
    };
    // Squares of the field's size, two of them touching (a seam), one in a corner of the walls.
    const std::vector<Block> blocks = {{{0, 1.2f}, {0.45f, 0.45f}},
                                       {{0.9f, 1.2f}, {0.45f, 0.45f}},
                                       {{-1.5f, -1}, {0.45f, 0.45f}},
                                       {{2.55f, 2.55f}, {0.45f, 0.45f}},
                                       {{1.2f, -1.8f}, {0.45f, 0.2f}}};
    for (const MotionCase& m : kMotions) {
        SCOPED_TRACE(m.name);
        Restart();
        Walls(kHalf);
        for (const Block& b : blocks) Box("block", b.center, b.half * 2);
        auto* ball = Ball("ball", {-2, 2}, kRadius, Vec2{0.83f, -0.31f}.normalized() * kSpeed, m.motion);
        // With the correction off, an error in a single bounce would add up over two thousand of
        // them and show in the speed.
        ball->GetComponent<Rigidbody2D>()->setKeepSpeed(false);
        auto* log = ball->AddComponent<ContactLog>();

        float worstSpeedError = 0, worstReach = 0, deepest = 0;
        for (int frame = 0; frame < 60000 && log->collisions < 2000; ++frame) {
            Step();
            Vec2 p = Position(ball);
            worstReach = std::max({worstReach, std::fabs(p.x), std::fabs(p.y)});
            for (const Block& b : blocks)
                deepest = std::min(deepest, BoxSeparation(p, b.center, b.half, 0) - kRadius);
            worstSpeedError = std::max(worstSpeedError, std::fabs(Velocity(ball).length() - kSpeed) / kSpeed);
        }
        EXPECT_GE(log->collisions, 2000);
        // The centre may come no nearer to a wall than its radius, give or take 0.02: 3 - 0.12 +
        // 0.02 is 2.9.
        EXPECT_LT(worstReach, kHalf - kRadius + 0.02f);
        EXPECT_GT(deepest, -0.02f);
        EXPECT_LT(worstSpeedError, 0.01f);
    }
}

TEST_F(PhysicsTest, BallIntoACornerComesStraightBackAfterTouchingBothWalls) {
    struct Case {
        const char* name;
        BallMotion motion;
        Vec2 start;
        Vec2 velocity;
    };
    // Aimed at the inside corner of the right and top walls (at 2, 2): it meets both in the same step.
    for (const Case& c : {Case{"swept, 45 degrees", BallMotion::Swept, {0, 0}, {40, 40}},
                          Case{"swept, steep", BallMotion::Swept, {1.4f, 0}, {12, 40}},
                          Case{"bullet, 45 degrees", BallMotion::Bullet, {0, 0}, {40, 40}}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // The walls stand one radius further out, at 2.15, so the centre of a ball of radius 0.15
        // turns at 2 on both axes.
        Walls(2.0f + 0.15f);
        auto* ball = Ball("ball", c.start, 0.15f, c.velocity, c.motion);
        auto* log = ball->AddComponent<ContactLog>();
        // Both axes reach the turning point after 0.05 s, three steps: 2 units at 40, or in the
        // steep case 0.6 at 12 and 2 at 40. Six steps leave time for the way back.
        Step(6);
        EXPECT_EQ(log->collisions, 2);
        // Hitting both walls turns both parts of the velocity round, so the ball leaves along the
        // line it came by. Handling just one of the two hits would leave one sign unchanged.
        EXPECT_NEAR(Velocity(ball).x, -c.velocity.x, 0.01f * c.velocity.length());
        EXPECT_NEAR(Velocity(ball).y, -c.velocity.y, 0.01f * c.velocity.length());
    }
}

TEST_F(PhysicsTest, SweptBallHearsATriggerItFliesThroughWithinOneStep) {
    // 0.05 thick, crossed at a unit per step: the ball overlaps it at no step's end.
    auto* line = Box("line", {0, 0}, {4, 0.05f});
    line->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* lineLog = line->AddComponent<ContactLog>();
    // The steps end at y 1.47, 0.47, -0.53 and so on, while touching the line needs y within 0.125
    // of zero. Comparing overlaps at the ends of steps would therefore miss it.
    auto* ball = Ball("ball", {0.3f, 2.47f}, 0.1f, {0, -60});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step(5);
    for (ContactLog* log : {lineLog, ballLog}) {
        EXPECT_EQ(log->triggerEnters, 1);
        EXPECT_EQ(log->triggerExits, 1);
        // Enter and exit fall within one step, so there is no step in between for a stay.
        EXPECT_EQ(log->triggerStays, 0);
    }
    EXPECT_EQ(ballLog->lastOther, "line");
    EXPECT_LT(Position(ball).y, -1.0f) << "a trigger does not stop the ball";
}

TEST_F(PhysicsTest, KeptSpeedRestoresTheLaunchMagnitudeButNeverTheAngle) {
    struct Case {
        const char* name;
        BallMotion motion;
        bool keep;
    };
    // A rough, half-bouncy wall takes speed off every bounce and bends the path towards it.
    for (const Case& c :
         {Case{"swept, kept", BallMotion::Swept, true}, Case{"swept, free", BallMotion::Swept, false},
          Case{"bullet, kept", BallMotion::Bullet, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* wall = Box("wall", {2.05f, 0}, {0.1f, 8});
        wall->GetComponent<BoxCollider2D>()->setSharedMaterial({0.3f, 0.5f});
        auto* ball = GameObject::Create("ball");
        auto body = MakeBallBody(*ball, 0.15f, c.motion);
        body.collider->setSharedMaterial({0.3f, 0.5f});
        body.rigidbody->setKeepSpeed(c.keep);
        // An impulse of mass times (8, 6) gives the velocity (8, 6), whose length is 10, whatever
        // the mass. This launch sets the speed that is to be kept.
        body.rigidbody->AddForce(Vec2{8, 6} * body.rigidbody->mass(),
                                 ForceMode2D::Impulse);  // launched at 10
        Step(30);
        // The 12 in the sum below is the whole change of speed into the wall, from 8 one way to 4
        // the other; friction acts in proportion to it.
        Vec2 v = Velocity(ball);
        ASSERT_LT(v.x, 0.0f) << "it bounced";
        // A mirror bounce would leave at (-8, 6). Restitution halves the 8, friction takes 0.3 x 12 off
        // the 6: (-4, 2.4), and holding the speed must not turn it back towards the mirror.
        EXPECT_NEAR(v.y / -v.x, 2.4f / 4.0f, 0.01f);
        if (c.keep) {
            EXPECT_NEAR(v.length(), 10.0f, 1e-3f);
        } else {
            // Left alone, the ball leaves with the length of (-4, 2.4), about 4.7.
            EXPECT_LT(v.length(), 9.0f);
        }
    }
}

TEST_F(PhysicsTest, BlockSetDownOnARestingSweptBallPushesItOutAndIsHeard) {
    // How far the block's left face reaches into the ball: through its centre, or only a sliver.
    for (float depth : {0.2f, 0.05f, 0.01f}) {
        SCOPED_TRACE(depth);
        Restart();
        auto* ball = Ball("ball", {0, 0}, 0.2f, {0, 0});
        auto* log = ball->AddComponent<ContactLog>();
        auto* block = Box("block", {5, 0}, {1, 1});
        Step(2);
        // The block's half-size is 0.5, so its left face lands at 0.2 - depth, while the ball's
        // edge is at 0.2: the overlap is exactly `depth`. The offset of 0.1 in y keeps the centres
        // off one line, so a push along that line would show as a change in the ball's y.
        const Vec2 at{0.7f - depth, 0.1f};
        block->transform().setPosition(at);
        Step();
        // The ball does not move by itself, so the contact has to be found from the overlap and
        // not from the ball's travel.
        EXPECT_EQ(log->collisions, 1);
        EXPECT_EQ(log->lastOther, "block");
        // The push must bring the ball out to touching, with at most 0.002 of overlap left.
        EXPECT_GE(BoxSeparation(Position(ball), at, {0.5f, 0.5f}, 0) - 0.2f, -0.002f);
        EXPECT_NEAR(Position(ball).y, 0, 1e-4f) << "out through the nearest face";
        Step(10);
        EXPECT_EQ(log->collisions, 1) << "resting against it is not hit again";
    }
}

TEST_F(PhysicsTest, SweptBallPassesItsMomentumToAFreeBodyItHits) {
    auto* crate = Box("crate", {2, 0}, {0.5f, 0.5f});
    auto* crateBody = crate->AddComponent<Rigidbody2D>();
    // With rotation frozen and gravity off, all of the momentum goes into straight motion and the
    // result is easy to work out.
    crateBody->setFreezeRotation(true);
    crateBody->setGravityScale(0);
    crateBody->setMass(1);
    auto* ball = Ball("ball", {0, 0}, 0.2f, {5, 0});
    // Holding the speed would send the ball on at 5 after the hit, when here it has to stop.
    ball->GetComponent<Rigidbody2D>()->setKeepSpeed(false);
    ball->GetComponent<Rigidbody2D>()->setMass(1);
    auto* log = ball->AddComponent<ContactLog>();
    Step(30);
    // Equal masses, elastic: the ball stops dead and the crate carries on at its speed.
    EXPECT_EQ(log->collisions, 1);
    EXPECT_EQ(log->lastOther, "crate");
    EXPECT_NEAR(Velocity(ball).x, 0, 1e-3f);
    EXPECT_NEAR(crateBody->velocity().x, 5, 1e-3f);
    // The crate's left face starts at 1.75, and the ball's centre stays a radius short of it, at
    // 1.55, with 0.02 to spare.
    EXPECT_LT(Position(ball).x, 2 - 0.25f - 0.2f + 0.02f) << "the ball stays on its side";
}

TEST_F(PhysicsTest, SweptBallTakesForcesAndDragLikeASteppedBody) {
    auto* ball = Ball("ball", {0, 0}, 0.2f, {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setKeepSpeed(false);
    rb->setMass(2);
    for (int i = 0; i < 30; ++i) {
        // A force lasts for one step, so it is added again before each: thirty steps of 4 / 2 / 60
        // make 1.
        rb->AddForce({4, 0});
        Step();
    }
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "4 / 2 units/s^2 for half a second";
    rb->setDrag(1);
    Step(60);
    // Each step divides the speed by 1 + drag / 60, as Box2D does. Sixty steps leave about 0.371,
    // where exact decay would leave 0.368; the tolerance of 0.001 tells the two apart.
    EXPECT_NEAR(rb->velocity().x, std::pow(1.0f / (1.0f + 1.0f / 60), 60.0f), 1e-3f);
}

// Between steps a swept body's place is the bridge's own, and its Box2D body stays out of the world
// that steps: whatever reads it or takes it out of the sweep must find it where it flies.
TEST_F(PhysicsTest, SweptBallReadFromOutsideMidFlightIsWhereItFlies) {
    auto* ball = Ball("ball", {0, 0}, 0.2f, {3, 1});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* circle = ball->GetComponent<CircleCollider2D>();
    auto* log = ball->AddComponent<ContactLog>();
    Step(30);
    const Vec2 at = rb->position();
    EXPECT_NEAR(at.x, 1.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    // The body and the transform must agree exactly, since both show the place that the sweep
    // computed.
    EXPECT_EQ(at, Position(ball));
    EXPECT_TRUE(circle->OverlapPoint(at + Vec2{0.15f, 0}));
    // A point near the start that the circle covered at launch; still finding it there would mean
    // the shape was left behind.
    EXPECT_FALSE(circle->OverlapPoint({0.1f, 0}));
    // In flight the game switches a ball's shape off and on, and may resize it: it stays round the ball.
    circle->setEnabled(false);
    Step(10);
    const Vec2 later = rb->position();
    EXPECT_NEAR(later.x, 2.0f, 1e-4f) << "it flies on without its shape";
    // The shape comes back at the body's present place, not where it was when it was switched off
    // ten steps earlier.
    circle->setEnabled(true);
    EXPECT_TRUE(circle->OverlapPoint(later + Vec2{0.15f, 0}));
    // 0.25 from the centre is outside the radius of 0.2 and inside the new radius of 0.3, so this
    // pair of checks shows that the resize took effect at once.
    EXPECT_FALSE(circle->OverlapPoint(later + Vec2{-0.25f, 0}));
    circle->setRadius(0.3f);
    EXPECT_TRUE(circle->OverlapPoint(later + Vec2{-0.25f, 0}));
    Box("wall", {4, 0}, {0.2f, 20});
    Step(60);
    ASSERT_EQ(log->collisions, 1);
    // Box2D's polygons have a skin of 0.01: the face is at 3.89.
    EXPECT_NEAR(log->lastPoint.x, 3.89f, 1e-3f);
    // Out to 3.59, where its new radius touches the wall, and 1.41 of the 3 units' travel back.
    EXPECT_NEAR(Position(ball).x, 2.18f, 2e-3f) << "bounced with its circle round its centre";
}

// What the sweep reads of a ball is kept beside it between steps: a change made in flight must reach
// the next step.
TEST_F(PhysicsTest, ChangeToAFlyingSweptBallAppliesFromTheNextStep) {
    // `change` is a plain function pointer because those lambdas capture nothing. `check` is a
    // std::function because one of them captures the fixture in order to step the world again.
    struct Case {
        const char* name;
        void (*change)(GameObject& ball);
        std::function<void(GameObject& ball, const ContactLog& log)> check;
    };
    const Case cases[] = {
        {"layer that ignores the wall", [](GameObject& b) { b.setLayer(kBallLayer); },
         [](GameObject& b, const ContactLog& log) {
             EXPECT_EQ(log.collisions, 0);
             EXPECT_GT(Position(&b).x, 2.0f) << "through the wall";
         }},
        {"half-bouncy material",
         [](GameObject& b) {
             b.GetComponent<CircleCollider2D>()->setSharedMaterial({0, 0.5f});
         },
         [](GameObject& b, const ContactLog& log) {
             EXPECT_EQ(log.collisions, 1);
             // Half of the 6 it arrived with, turned round.
             EXPECT_NEAR(Velocity(&b).x, -3, 1e-3f);
         }},
        {"larger radius", [](GameObject& b) { b.GetComponent<CircleCollider2D>()->setRadius(0.4f); },
         [](GameObject&, const ContactLog& log) {
             ASSERT_EQ(log.collisions, 1);
             // It touched with its new radius: the wall's face (and Box2D's 0.01 skin) less 0.4.
             EXPECT_NEAR(log.lastPoint.x + log.lastNormal.x * 0.4f, 1.89f - 0.4f, 2e-3f);
         }},
        {"heavier", [](GameObject& b) { b.GetComponent<Rigidbody2D>()->setMass(4); },
         [this](GameObject& b, const ContactLog&) {
             // The velocity is taken just before the push, so that the check measures one step's
             // gain and not what came earlier.
             auto* rb = b.GetComponent<Rigidbody2D>();
             const float before = rb->velocity().y;
             rb->AddForce({0, 240});
             Step();
             EXPECT_NEAR(rb->velocity().y - before, 1, 1e-4f) << "240 / 4 for a 60th of a second";
         }},
        {"free to turn",
         [](GameObject& b) {
             auto* rb = b.GetComponent<Rigidbody2D>();
             rb->setFreezeRotation(false);
             rb->setAngularVelocity(90);
         },
         [](GameObject& b, const ContactLog&) {
             // Fifty steps at 90 degrees a second make 75 degrees; the ten steps flown before the
             // change do not count.
             EXPECT_NEAR(b.GetComponent<Rigidbody2D>()->rotation(), 90 * 50 / 60.0f, 1e-2f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The rule is in place from the start but the ball begins in the default layer, so it hits
        // the wall unless its case changes the layer in flight.
        Physics2D::IgnoreLayerCollision(kBallLayer, kWallLayer);
        Box("wall", {2, 0}, {0.2f, 4})->setLayer(kWallLayer);
        auto* ball = Ball("ball", {-1, 0}, 0.2f, {6, 0});
        ball->GetComponent<Rigidbody2D>()->setKeepSpeed(false);
        auto* log = ball->AddComponent<ContactLog>();
        // Ten steps bring the ball from -1 to 0, well short of the wall, so the change falls in
        // free flight. The fifty steps after it are worth another five units, enough to reach the
        // wall and come back or pass through.
        Step(10);
        c.change(*ball);
        Step(50);
        c.check(*ball, *log);
    }
}

TEST_F(PhysicsTest, BodyLeavingTheSweepCarriesItsPlaceSpeedAndMassIntoTheSteppedWorld) {
    struct Case {
        const char* name;
        bool kinematic;  // made kinematic rather than unswept
    };
    for (const Case& c : {Case{"unswept", false}, Case{"made kinematic", true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* ball = Ball("ball", {-3, 0.5f}, 0.2f, {6, 0});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->setMass(2);
        rb->setKeepSpeed(false);
        auto* log = ball->AddComponent<ContactLog>();
        Box("wall", {3, 0.5f}, {0.2f, 4});
        // Twenty steps at 6 units/s are two units, from -3 to -1.
        Step(20);
        const Vec2 at = rb->position();
        EXPECT_NEAR(at.x, -1, 1e-4f);
        EXPECT_TRUE(Physics2D::Raycast({-1, 3}, {0, -1}, 10).collider == nullptr)
            << "queries miss swept balls";
        if (c.kinematic) {
            rb->setBodyType(RigidbodyType2D::Kinematic);
        } else {
            rb->setSwept(false);
        }
        // Exact comparison, before another step: the switch must copy place and velocity over
        // without computing them afresh.
        EXPECT_EQ(rb->position(), at);
        EXPECT_EQ(rb->velocity(), Vec2(6, 0));
        RaycastHit2D hit = Physics2D::Raycast({-1, 3}, {0, -1}, 10);
        ASSERT_NE(hit.collider, nullptr) << "Box2D's queries see it now";
        EXPECT_EQ(hit.collider->gameObject().name(), "ball");
        // The top of the ball: its centre at 0.5 plus the radius of 0.2, seen by a ray from above.
        EXPECT_NEAR(hit.point.y, 0.7f, 1e-3f);
        Step(10);
        EXPECT_NEAR(Position(ball).x, 0, 1e-3f) << "Box2D moves it on at its speed";
        if (c.kinematic) {
            rb->setBodyType(RigidbodyType2D::Dynamic);
        } else {
            // An impulse of 2 on a mass of 2 adds 1 to the 6. With a mass worked out anew from the
            // shape the result would differ.
            rb->AddForce({2, 0}, ForceMode2D::Impulse);
            EXPECT_NEAR(rb->velocity().x, 7, 1e-4f) << "its mass came along";
            rb->setSwept(true);
        }
        // And back into the sweep: it flies on from there and bounces off the wall.
        EXPECT_TRUE(Physics2D::Raycast({0, 3}, {0, -1}, 10).collider == nullptr);
        // From x 0 the ball needs about 2.7 units to touch the wall and has at least 3 to travel,
        // so the hit falls inside these thirty steps.
        Step(30);
        EXPECT_EQ(log->collisions, 1);
        EXPECT_LT(rb->velocity().x, 0);
    }
}

// Balls that keep their speed and meet each other: the meeting sees the velocities their sweep left,
// and the speeds are kept after it.
TEST_F(PhysicsTest, MeetingBallsExchangeTheVelocitiesTheSweepLeftThenKeepTheirSpeeds) {
    // Dragged to a crawl within every step (and kept at 5 after it), the first ball hardly pushes the
    // second, which glances off it still heading left; pushed at a full 5 it would be sent right.
    auto* slow = Ball("slow", {0, 0}, 0.2f, {5, 0});
    // Drag divides the speed by 1 + 600 / 60 = 11 in one step, which leaves about 0.45 of the 5
    // until the speed is restored.
    slow->GetComponent<Rigidbody2D>()->setDrag(600);
    // The balls' paths are 0.28 apart and they touch at 0.4, so the line between their centres
    // slants at about 45 degrees. That is what sends the second ball upwards.
    auto* fast = Ball("fast", {2, 0.28f}, 0.2f, {-5, 0});
    auto* log = fast->AddComponent<ContactLog>();
    Step(30);
    ASSERT_EQ(log->collisions, 1);
    EXPECT_LT(Velocity(fast).x, -1.0f);
    EXPECT_GT(Velocity(fast).y, 1.0f);
    EXPECT_NEAR(Velocity(fast).length(), 5, 1e-3f);
}

// Box2D pairs up shapes whose filtering changed at the start of a step only when something moved in
// its world since the last one. Balls flying used to be that something; they still count as it.
TEST_F(PhysicsTest, ALayerChangeStartsItsContactsInTheFirstStepWhileBallsFly) {
    Physics2D::IgnoreLayerCollision(kBallLayer, kWallLayer);
    auto* floor = Box("floor", {0, 0}, {4, 0.5f});
    floor->setLayer(kWallLayer);
    // The crate's lower edge is at 0.15 and the floor's top at 0.25, so they overlap from the
    // start. Only the layers keep them from touching, and no movement of the crate is needed for
    // the contact.
    auto* crate = Box("crate", {0, 0.4f}, {0.5f, 0.5f});
    crate->setLayer(kBallLayer);
    auto* crateBody = crate->AddComponent<Rigidbody2D>();
    crateBody->setGravityScale(0);
    auto* log = crate->AddComponent<ContactLog>();
    // Far from both and never near them: it is here only to be something that moves.
    Ball("ball", {0, 10}, 0.2f, {3, 0});
    Step(5);
    EXPECT_EQ(log->collisions, 0);
    crate->setLayer(0);
    // A single step: a contact that starts one step later fails the test.
    Step();
    EXPECT_EQ(log->collisions, 1);
}

// Box2D by default gives no bounce below a threshold speed of 1, so at 0.5 a ball would stop at
// the wall unless that is dealt with. The centre turns at 0.8 after 1.6 s, and the rest of the six
// seconds carries it back past the start.
TEST_F(PhysicsTest, SlowBallStillBouncesElastically) {
    Box("wall", {1.05f, 0}, {0.1f, 4});
    auto* ball = Ball("ball", {0, 0}, 0.2f, {0.5f, 0});
    auto* log = ball->AddComponent<ContactLog>();
    Step(6 * 60);
    EXPECT_EQ(log->collisions, 1);
    EXPECT_NEAR(Velocity(ball).x, -0.5f, 0.005f);
    EXPECT_NEAR(Velocity(ball).y, 0.0f, 1e-4f);
    EXPECT_LT(Position(ball).x, 0.0f);
}

TEST_F(PhysicsTest, BallsPassThroughBallsWhenTheirLayerIgnoresItself) {
    struct Case {
        const char* name;
        bool ignoreBalls;
        bool layerSetLate;  // the layer changes after the bodies are in the world
        bool passThrough;
    };
    for (const Case& c : {Case{"default layer collides", false, false, false},
                          Case{"ball layer ignores itself", true, false, true},
                          Case{"layer changed on live bodies", true, true, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // The last argument is whether to ignore, so false states the normal rule outright and the
        // first case goes through the same call.
        Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer, c.ignoreBalls);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(kBallLayer, kBallLayer), c.ignoreBalls);
        auto* left = Ball("left", {-1, 0}, 0.2f, {5, 0});
        auto* right = Ball("right", {1, 0}, 0.2f, {-5, 0});
        auto* log = left->AddComponent<ContactLog>();
        if (!c.layerSetLate && c.ignoreBalls) {
            left->setLayer(kBallLayer);
            right->setLayer(kBallLayer);
        }
        // After two steps the balls are still well apart, so in the late case the layer changes on
        // live bodies before they can meet.
        Step(2);
        if (c.layerSetLate) {
            left->setLayer(kBallLayer);
            right->setLayer(kBallLayer);
        }
        Step(40);
        if (c.passThrough) {
            EXPECT_EQ(log->collisions, 0);
            // Undisturbed, each ball travels 3.5 units in the 42 steps and ends far on the other
            // side; after a bounce it ends on the side it came from.
            EXPECT_GT(Position(left).x, 1.0f);
            EXPECT_LT(Position(right).x, -1.0f);
        } else {
            EXPECT_EQ(log->collisions, 1);
            EXPECT_LT(Position(left).x, -1.0f);
        }
    }
}

TEST_F(PhysicsTest, CollisionTellsBothObjectsEveryComponentThePointNormalAndApproach) {
    auto* wall = Box("wall", {2.05f, 0}, {0.1f, 4});
    auto* wallLog = wall->AddComponent<ContactLog>();
    auto* ball = Ball("ball", {0, 0.5f}, 0.25f, {6, 0});
    struct HearsNothing : Component {};
    // Added before the two logs so that its removal shifts their places in the ball's list of
    // components.
    auto* gone = ball->AddComponent<HearsNothing>();
    auto* first = ball->AddComponent<ContactLog>();
    ball->AddComponent<HearsNothing>();
    auto* second = ball->AddComponent<ContactLog>();
    // One that hears nothing leaves before the hit; the ones after it move up a place and still hear.
    Destroy(gone);
    Step(30);

    for (ContactLog* log : {first, second}) {
        EXPECT_EQ(log->collisions, 1);
        EXPECT_EQ(log->lastOther, "wall");
        EXPECT_NEAR(log->lastPoint.x, 2.0f, 0.02f);
        EXPECT_NEAR(log->lastPoint.y, 0.5f, 0.02f);
        // Out of the wall, towards the ball.
        EXPECT_NEAR(log->lastNormal.x, -1.0f, 1e-4f);
        // The relative velocity is the other object's less the listener's own: 0 - 6 for the ball
        // and 6 - 0 for the wall. The normal likewise points towards the object being told, so
        // both change sign between the two logs.
        EXPECT_NEAR(log->lastRelativeVelocity.x, -6.0f, 1e-3f);
    }
    EXPECT_EQ(wallLog->collisions, 1);
    EXPECT_EQ(wallLog->lastOther, "ball");
    EXPECT_NEAR(wallLog->lastNormal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(wallLog->lastRelativeVelocity.x, 6.0f, 1e-3f);
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsWhenLeft) {
    auto* zone = Box("zone", {0, 0}, {1, 1});
    zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // Zone and ball overlap while the centre is within 0.5 + 0.1 of the zone's, which is 24 steps
    // of 0.05. The bound of 20 stays leaves room for the edges.
    auto* ball = Ball("ball", {-2, 0}, 0.1f, {3, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step(90);

    EXPECT_GT(Position(ball).x, 1.0f) << "a trigger does not stop the ball";
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->triggerEnters, 1);
        EXPECT_EQ(log->triggerExits, 1);
        EXPECT_EQ(log->collisions, 0);
        // Overlapping for 1.2 units at 0.05 a step.
        EXPECT_GE(log->triggerStays, 20);
        ASSERT_FALSE(log->stayedAt.empty());
        // The step that enters and the step that exits bring no stay of their own; the stays fill
        // the steps between them.
        EXPECT_EQ(log->stayedAt.front(), log->enteredAt + 1);
        EXPECT_EQ(log->stayedAt.back(), log->exitedAt - 1);
        // If the number of stays equals the span of step numbers, no step was left out or heard
        // twice, given one after the other.
        EXPECT_EQ(log->stayedAt.size(), log->stayedAt.back() - log->stayedAt.front() + 1)
            << "a stay every step";
    }
    EXPECT_EQ(zoneLog->lastOther, "ball");
    EXPECT_EQ(ballLog->lastOther, "zone");
}

TEST_F(PhysicsTest, SwitchingATriggerOffEndsTheOverlap) {
    auto* zone = Box("zone", {0, 0}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* ball = Ball("ball", {0, 0}, 0.1f, {0, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step(5);
    ASSERT_EQ(ballLog->triggerEnters, 1);
    // The ball has not moved, so the exit must come from the shape being switched off, and the
    // ball's listener must hear it although the zone's shape is gone.
    zone->GetComponent<BoxCollider2D>()->setEnabled(false);
    Step(5);
    int stays = ballLog->triggerStays;
    EXPECT_EQ(ballLog->triggerExits, 1);
    Step(5);
    // Five more steps with the trigger off add no stays.
    EXPECT_EQ(ballLog->triggerStays, stays);
    zone->GetComponent<BoxCollider2D>()->setEnabled(true);
    Step(2);
    // Switching it on again over a ball that is still there counts as a new overlap, with an enter
    // of its own.
    EXPECT_EQ(ballLog->triggerEnters, 2);
}

// ---------------------------------------------------------------- static colliders follow their objects

TEST_F(PhysicsTest, ColliderUnderAMovedParentIsHitAtItsNewPlace) {
    auto* row = GameObject::Create("row");
    Box("block", {0, 2}, {1, 1}, &row->transform());
    Step();

    // Only the parent moves. The block's own local position is unchanged, so the collider has to
    // notice the move through its parent; its lower face is now at (3, 1.5).
    row->transform().setPosition({3, 0});
    // A cast right after the move already sees it there.
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1}, 20));
    RaycastHit2D hit = Physics2D::Raycast({3, -5}, {0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "block");
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);

    // A ball fired next step meets it there too.
    auto* ball = Ball("ball", {3, -1}, 0.1f, {0, 10});
    auto* log = ball->AddComponent<ContactLog>();
    Step(30);
    EXPECT_EQ(log->collisions, 1);
    EXPECT_EQ(log->lastOther, "block");
    EXPECT_LT(Velocity(ball).y, 0.0f);

    // Scaling the parent scales the shape: the child now sits at y 4 with half-size 1.
    Destroy(ball);
    row->transform().setLocalScale({2, 2, 1});
    Step();
    hit = Physics2D::Raycast({3, -5}, {0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
    // Bounds are in world units with half-sizes as extents: half of 1, doubled by the parent's
    // scale.
    Bounds2D bounds = hit.collider->bounds();
    EXPECT_NEAR(bounds.center.x, 3, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 4, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 1, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1, 1e-4f);
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, RaycastHonoursLayerMasksAndReportsTheClosestHit) {
    // Along y = 0 the shapes cover 4.5 to 5.5 (wall), 1.5 to 2.5 (zone) and -2.5 to -1.5 (hidden).
    // The expected points in the table are the faces of these spans that the ray meets first.
    auto* wall = Box("wall", {5, 0}, {1, 4});
    wall->setLayer(kWallLayer);
    Box("zone", {2, 0}, {1, 4})->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    Box("hidden", {-2, 0}, {1, 4})->setLayer(Physics2D::kIgnoreRaycastLayer);

    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        std::uint32_t mask;
        const char* expected;  // null: nothing
        float x;
        float normalX;
    };
    std::uint32_t wallOnly = Layers::GetMask({"Wall"});
    for (const Case& c : {
             Case{"trigger in front is hit", {0, 0}, {1, 0}, Physics2D::kAllLayers, "zone", 1.5f, -1},
             Case{"mask looks through the trigger", {0, 0}, {1, 0}, wallOnly, "wall", 4.5f, -1},
             Case{"mask without either misses", {0, 0}, {1, 0}, Layers::GetMask({"Ball"}), nullptr, 0, 0},
             Case{"a ray starting inside skips that shape",
                  {2, 0},
                  {1, 0},
                  Physics2D::kAllLayers,
                  "wall",
                  4.5f,
                  -1},
             Case{"unnormalised direction", {0, 0}, {7, 0}, Physics2D::kAllLayers, "zone", 1.5f, -1},
             Case{"from the far side", {9, 0}, {-1, 0}, Physics2D::kAllLayers, "wall", 5.5f, 1},
             Case{"default mask skips Ignore Raycast",
                  {0, 0},
                  {-1, 0},
                  Physics2D::kDefaultRaycastLayers,
                  nullptr,
                  0,
                  0},
             Case{"all layers include Ignore Raycast",
                  {0, 0},
                  {-1, 0},
                  Physics2D::kAllLayers,
                  "hidden",
                  -1.5f,
                  1},
         }) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 20, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.origin.y, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normalX, 1e-4f);
        // Distance is in world units even when the direction given is longer than 1: the case with
        // (7, 0) expects the same 1.5 as the one with (1, 0).
        EXPECT_NEAR(hit.distance, std::fabs(c.x - c.origin.x), 1e-4f);
        EXPECT_NEAR(hit.fraction, hit.distance / 20, 1e-5f);
    }

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f, Physics2D::kAllLayers)) << "too short to reach";
    // All hits come back ordered from near to far, the trigger included; the table above sees only
    // the nearest.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20, Physics2D::kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "zone");
    EXPECT_EQ(all[1].collider->gameObject().name(), "wall");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({7, 1}), nullptr);
    // The circle reaches left to 5.4 and so overlaps the wall's right face at 5.5, although its
    // centre lies outside.
    EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 0.6f), wall->GetComponent<Collider2D>());
}

// A zero vector cannot be normalised, so the cast reports a warning and returns a hit that tests
// false.
TEST_F(PhysicsTest, RaycastRefusesADirectionOfZeroLength) {
    Box("wall", {5, 0}, {1, 4});
    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 20));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Raycast refused"));
}

// ---------------------------------------------------------------- handlers that change the world

enum class Blow { Deferred, Immediate };

// Destroys whatever it collides with, or itself.
struct Smasher : Component {
    // Set by the test after the component is added. Deferred destruction happens later in the
    // frame; the immediate kind happens while contacts are still being handed out.
    Blow blow = Blow::Deferred;
    bool self = false;
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        // May be the smasher's own object. With an immediate blow the component is then gone when
        // the call returns, so the handler touches no member after it.
        GameObject* target = self ? &gameObject() : &c.gameObject();
        if (blow == Blow::Immediate) {
            Engine::get().DestroyImmediate(target);
        } else {
            Destroy(target);
        }
    }
};

TEST_F(PhysicsTest, HandlerMayDestroyTheOtherObject) {
    struct Case {
        const char* name;
        Blow blow;
        bool bothSmash;  // each side destroys the other: the first handler wins
        // Has a default so that the first cases need not name it.
        bool self = false;
    };
    for (const Case& c : {Case{"deferred", Blow::Deferred, false}, Case{"immediate", Blow::Immediate, false},
                          Case{"both at once", Blow::Immediate, true},
                          Case{"ball destroys itself at once", Blow::Immediate, false, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* block = Box("block", {2, 0}, {1, 1});
        auto* ball = Ball("ball", {0, 0}, 0.2f, {10, 0});
        auto* ballSmasher = ball->AddComponent<Smasher>();
        ballSmasher->blow = c.blow;
        ballSmasher->self = c.self;
        // A second listener after the smasher: it must not run on a destroyed ball.
        ball->AddComponent<ContactLog>();
        if (c.bothSmash) block->AddComponent<Smasher>()->blow = c.blow;
        // References rather than raw pointers: the loop must be able to ask whether an object
        // still exists after it may have been destroyed.
        Ref<GameObject> blockRef(block), ballRef(ball);
        // Another ball touches the block in the same step: its event must not reach a dead block.
        Ball("twin", {0, 0.5f}, 0.2f, {10, 0});

        // The gap of 1.3 units at 10 units/s takes about eight steps. The loop ends as soon as one
        // of the two is gone, and the step after it shows that the world can go on from there.
        for (int i = 0; i < 20 && blockRef && ballRef; ++i) Step();
        Step();
        if (c.bothSmash) {
            // Compares two truth values: they differ only if one object is gone and the other is
            // not.
            EXPECT_NE(blockRef == nullptr, ballRef == nullptr) << "exactly one survives";
        } else if (c.self) {
            EXPECT_EQ(ballRef, nullptr);
            EXPECT_NE(blockRef, nullptr);
        } else {
            EXPECT_EQ(blockRef, nullptr);
            ASSERT_NE(ballRef, nullptr);
            EXPECT_EQ(ballSmasher->hits, 1);
        }
        Step(10);
        if (!blockRef) {
            // The ray runs through the block's old place, where a shape left behind by its
            // destruction would still be found.
            for (const RaycastHit2D& hit : Physics2D::RaycastAll({-5, 0}, {1, 0}, 20)) {
                EXPECT_NE(hit.collider->gameObject().name(), "block") << "a destroyed block leaves the world";
            }
        }
    }
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, RigidbodyAddedAfterItsColliderCarriesIt) {
    GameObject* go = nullptr;
    Rigidbody2D* rb = nullptr;
    {
        // Holds Awake back until both components are on the object, so the collider has to find
        // the body although it was added first.
        ConstructionScope scope;
        go = GameObject::Create("late");
        go->AddComponent<CircleCollider2D>(0.5f);
        rb = go->AddComponent<Rigidbody2D>();
        rb->setVelocity({2, 0});
    }
    auto* collider = go->GetComponent<CircleCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    Step(30);
    EXPECT_NEAR(Position(go).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Physics2D::Raycast({1, -5}, {0, 1}, 20).point.y, -0.5f, 1e-3f)
        << "the shape moved with the body";

    // Switching the body off must hand its shape back to the world as a static one at the place
    // the body had reached, x 1, and it must stay there.
    rb->setEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->isAttached()) << "the collider stays in the world as a static shape";
    Step(30);
    EXPECT_NEAR(Position(go).x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderOnAChildRidesOnItsParentsBodyAndBothObjectsHearTheHit) {
    // The wall covers y from 0.5 to 1.5. The body's own object has no collider, so only the
    // child's circle at y 1 can reach it.
    Box("wall", {2.05f, 1}, {0.1f, 1});
    auto* ball = GameObject::Create("ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    rb->setVelocity({5, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* shape = GameObject::Create("shape", &ball->transform());
    shape->transform().setLocalPosition({0, 1});
    auto* collider = shape->AddComponent<CircleCollider2D>(0.25f);
    collider->setSharedMaterial(PhysicsMaterial2D::Bouncy());
    auto* shapeLog = shape->AddComponent<ContactLog>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);

    Step(40);
    // One hit is told once to the object with the collider and once to the object with the body.
    EXPECT_EQ(shapeLog->collisions, 1);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(ballLog->lastOther, "wall");
    EXPECT_NEAR(rb->velocity().x, -5, 1e-3f);
    // The child's world height shows that it was carried along by the parent and not moved by
    // itself.
    EXPECT_NEAR(shape->transform().position().y, 1, 1e-4f);
}

TEST_F(PhysicsTest, TransformSetFromCodeTeleportsTheBody) {
    auto* ball = Ball("ball", {0, 0}, 0.2f, {6, 0});
    Step(10);
    ball->transform().setPosition({-5, 3});
    Step();
    // One step after the teleport the ball has flown 6 / 60 = 0.1 from its new place, so the step
    // starts from the transform and not from the old position.
    EXPECT_NEAR(Position(ball).x, -5 + 0.1f, 1e-4f);
    EXPECT_NEAR(Position(ball).y, 3, 1e-4f);
    EXPECT_NEAR(Velocity(ball).x, 6, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndStops) {
    auto* paddle = Box("paddle", {0, 0}, {2, 0.2f});
    auto* rb = paddle->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    Step();
    rb->MovePosition({1.5f, 0.25f});
    Step();
    EXPECT_NEAR(rb->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(Position(paddle).x, 1.5f, 1e-4f);
    // The speed needed to get there lasts for that one step. If it stayed, the paddle would drift
    // on during the five steps below.
    EXPECT_NEAR(rb->velocity().length(), 0, 1e-6f);
    Step(5);
    EXPECT_NEAR(Position(paddle).x, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    auto* go = GameObject::Create("puck");
    go->AddComponent<CircleCollider2D>(0.3f);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->setMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // Read before any step: an impulse acts on the velocity at once, 4 / 2 = 2.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
}

// A ball is launched while its collider is still off (it comes back from the pool that way).
TEST_F(PhysicsTest, ImpulseMovesABodyWhoseColliderIsOff) {
    for (BallMotion motion : {BallMotion::Swept, BallMotion::Bullet}) {
        auto* go = GameObject::Create("ball");
        BallBody ball = MakeBallBody(*go, 0.2f, motion);
        ball.rigidbody->setMass(2);
        // Box2D works a body's mass out from its shapes unless told otherwise, so with the shape
        // off the mass that was set has to be kept by other means.
        ball.collider->setEnabled(false);
        ball.rigidbody->AddForce({4, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(ball.rigidbody->velocity().x, 2.0f, 1e-5f);
        ball.collider->setEnabled(true);
        // Back to rest, so that the second impulse is measured from zero like the first.
        ball.rigidbody->setVelocity({});
        ball.rigidbody->AddForce({4, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(ball.rigidbody->velocity().x, 2.0f, 1e-5f) << "the collider's return keeps the mass";
    }
}

TEST_F(PhysicsTest, StoppedClockStopsTheWorld) {
    auto* ball = Ball("ball", {0, 0}, 0.2f, {6, 0});
    Time::setTimeScale(0);
    Step(10);
    // Exactly zero: at time scale 0 the ten frames must not move the ball at all.
    EXPECT_EQ(Position(ball).x, 0.0f);
    Time::setTimeScale(1);
    Step(10);
    // Ten steps at 6 units/s make 1; the stopped frames must not be made up for afterwards.
    EXPECT_NEAR(Position(ball).x, 1.0f, 1e-4f);
}

}  // namespace
