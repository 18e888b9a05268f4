#pragma once

#include "engine/physics/BroadPhaseGrid.hpp"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <vector>

class b2Fixture;
class b2World;

namespace dv {

// A circle that the bridge moves itself rather than Box2D: a swept ball.
struct SweptCircle {
    b2Vec2 center{0, 0};
    b2Vec2 velocity{0, 0};
    float radius = 0;
    float mass = 1;
    float friction = 0;
    float restitution = 1;
    bool sensor = false;  // a sensor ball passes through everything and only notes what it touched
};

// One fixed step of a swept ball. It gathers the shapes it can reach this step with one broad-phase
// query, then moves along its path and bounces off every solid shape in the order it meets them
// (exact closed-form casts, so no speed or thickness lets it slip through), and notes the sensors its
// path crossed. Balls are not in the broad phase, so they never meet each other here: the cost is one
// query and a few casts per ball, linear in their number, where Box2D's continuous pass rescans every
// contact for each impact.
//
// Shapes are met where they stand; a dynamic body that is hit takes the opposite impulse.
class BallSweep : public b2QueryCallback {
  public:
    // A ball wedged in a gap narrower than itself stops for the rest of the step after this many.
    static constexpr int kMaxBounces = 16;
    using Accept = bool (*)(const void* context, b2Fixture* fixture);

    struct Bounce {
        b2Fixture* fixture;
        b2Vec2 point;             // on the shape's surface
        b2Vec2 normal;            // out of the shape, towards the ball
        b2Vec2 relativeVelocity;  // the ball's velocity minus the shape's, before the bounce
    };
    struct Touch {
        b2Fixture* fixture;
        bool touched;        // the path overlapped it at some time during the step
        bool overlapsAtEnd;  // and the ball overlaps it where it stopped
    };

    // Moves `ball` through `dt` seconds of the world. `accept` picks the fixtures the ball can meet.
    void Step(b2World& world, SweptCircle& ball, float dt, Accept accept, const void* context);

    // Many balls in one world: Prepare takes a snapshot of the world's broad phase that the Steps
    // that follow query instead of Box2D's tree (the same shapes in the same order, for less). Call
    // it once the world stands still for the balls (after the world's own step), and Finish after
    // the last ball, before anything in the world moves again.
    void Prepare(const b2World& world);
    void Finish();

    // What the last step met, in order.
    const std::vector<Bounce>& bounces() const { return bounces_; }
    // Every sensor within reach of the last step (for a sensor ball: every shape within reach).
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    struct Segment {
        b2Vec2 from;
        b2Vec2 to;
    };

    bool ReportFixture(b2Fixture* fixture) override;
    // Changes the ball's velocity for a contact with `fixture` along `normal` at `point`; false when the
    // two are not closing.
    bool respond(SweptCircle& ball, b2Fixture* fixture, b2Vec2 normal, b2Vec2 point);

    Accept accept_ = nullptr;
    const void* context_ = nullptr;
    bool sensorBall_ = false;
    std::vector<b2Fixture*> solids_;
    std::vector<b2Fixture*> sensors_;
    std::vector<Segment> path_;
    std::vector<Bounce> bounces_;
    std::vector<Touch> touches_;
    BroadPhaseGrid grid_;
    const b2World* prepared_ = nullptr;  // the world grid_ was taken from
};

}  // namespace dv
