/*
 * Moves one circle through a fixed step by casting it from hit to hit. Step gathers the fixtures
 * in reach, from the prepared grid or from Box2D's tree, and ReportFixture sorts them into solids
 * and sensors. The ball is first pushed out of solids it overlaps, then travels in straight legs,
 * with respond changing its velocity at each hit. The legs are kept in path_ so that sensors can
 * be tested against the whole route afterwards. The result lists are reused and hold only the
 * latest step.
 */
#include "engine/physics/BallSweep.hpp"

#include "engine/physics/CircleCast.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace dv {

bool BallSweep::ReportFixture(b2Fixture* fixture) {
    // Returning true keeps the query going, so a refused fixture is skipped without hiding those
    // after it. For a sensor ball everything lands in sensors_, which leaves no solids to bounce
    // off.
    if (!accept_(context_, fixture)) return true;
    if (sensorBall_ || fixture->IsSensor()) {
        sensors_.push_back(fixture);
    } else {
        solids_.push_back(fixture);
    }
    return true;
}

bool BallSweep::respond(SweptCircle& ball, b2Fixture* fixture, b2Vec2 normal, b2Vec2 point) {
    b2Body* other = fixture->GetBody();
    b2Vec2 relative = ball.velocity - other->GetLinearVelocityFromWorldPoint(point);
    // The normal points towards the ball, so approaching is negative. With mass 1, restitution 1,
    // a fixed wall with normal (0, 1) and velocity (3, -4), closing is -4, the impulse is 8 and
    // the ball leaves at (3, 4).
    float closing = b2Dot(relative, normal);
    if (closing >= 0) return false;
    bool pushable = other->GetType() == b2_dynamicBody && other->GetMass() > 0;
    float invBall = 1.0f / ball.mass;
    float invOther = pushable ? 1.0f / other->GetMass() : 0.0f;
    float k = invBall + invOther;
    float restitution = b2MixRestitution(ball.restitution, fixture->GetRestitution());
    float normalImpulse = -(1.0f + restitution) * closing / k;
    b2Vec2 impulse = normalImpulse * normal;
    // Friction takes the sliding out, up to its share of the normal impulse, never reversing it.
    b2Vec2 slide = relative - closing * normal;
    float slideSpeed = slide.Length();
    float friction = b2MixFriction(ball.friction, fixture->GetFriction());
    if (slideSpeed > 0 && friction > 0) {
        // In the same example a mixed friction of 0.25 allows 0.25 * 8 = 2 against a slide of 3,
        // so the ball leaves at (1, 4). The second limit is the impulse that stops the slide
        // completely.
        float tangentImpulse = std::min(friction * normalImpulse, slideSpeed / k);
        impulse -= (tangentImpulse / slideSpeed) * slide;
    }
    ball.velocity += invBall * impulse;
    if (pushable) other->ApplyLinearImpulse(-impulse, point, true);
    bounces_.push_back({fixture, point, normal, relative});
    return true;
}

void BallSweep::Prepare(const b2World& world) {
    // When the grid cannot be taken, prepared_ stays null and Step queries the world's own tree.
    prepared_ = grid_.take(world) ? &world : nullptr;
}

void BallSweep::Finish() {
    prepared_ = nullptr;
    grid_.clear();
}

void BallSweep::Step(b2World& world, SweptCircle& ball, float dt, Accept accept, const void* context) {
    bounces_.clear();
    touches_.clear();
    solids_.clear();
    sensors_.clear();
    path_.clear();
    accept_ = accept;
    context_ = context;
    sensorBall_ = ball.sensor;

    // Wherever the path turns, it stays within one step's travel of the start.
    float reach = ball.velocity.Length() * dt + ball.radius + 2 * kTouchSlop;
    b2AABB box;
    box.lowerBound = ball.center - b2Vec2(reach, reach);
    box.upperBound = ball.center + b2Vec2(reach, reach);
    if (prepared_ == &world) {
        grid_.query(box, [this](b2Fixture* fixture) { ReportFixture(fixture); });
    } else {
        world.QueryAABB(this, box);
    }

    // A shape set down on the ball, or a ball teleported into one: out to its surface first.
    for (b2Fixture* solid : solids_) {
        // A shape whose box misses the ball's (a touch wider) is surely apart: no exact reading needed.
        const float clear = ball.radius + kTouchSlop;
        b2AABB near;
        near.lowerBound = ball.center - b2Vec2(clear, clear);
        near.upperBound = ball.center + b2Vec2(clear, clear);
        if (!b2TestOverlap(near, solid->GetAABB(0))) continue;
        CircleSeparation s =
            SeparateCircle(*solid->GetShape(), solid->GetBody()->GetTransform(), ball.center, ball.radius);
        if (s.separation >= -kTouchSlop) continue;
        // The separation is negative here, so this moves the ball outwards: -0.25 shifts it by
        // 0.25 along the normal, until it just touches.
        ball.center -= s.separation * s.normal;
        b2Vec2 point = ball.center - ball.radius * s.normal;
        // An overlapping pair that is not closing keeps its velocity but is still recorded, so the
        // contact is reported.
        if (!respond(ball, solid, s.normal, point)) {
            b2Vec2 relative = ball.velocity - solid->GetBody()->GetLinearVelocityFromWorldPoint(point);
            bounces_.push_back({solid, point, s.normal, relative});
        }
    }

    float time = dt;
    for (int bounce = 0; bounce < kMaxBounces && time > 0; ++bounce) {
        b2Vec2 move = time * ball.velocity;
        // A ball at rest adds no leg to path_, so its sensors are judged by its final place alone.
        if (move.x == 0 && move.y == 0) break;
        CircleCastHit best;
        b2Fixture* met = nullptr;
        // Most gathered shapes lie off this leg of the path: their boxes tell at once.
        float margin = ball.radius + 2 * kTouchSlop;
        b2AABB leg;
        leg.lowerBound = b2Min(ball.center, ball.center + move) - b2Vec2(margin, margin);
        leg.upperBound = b2Max(ball.center, ball.center + move) + b2Vec2(margin, margin);
        for (b2Fixture* solid : solids_) {
            if (!b2TestOverlap(leg, solid->GetAABB(0))) continue;
            CircleCastHit hit;
            if (CastCircle(*solid->GetShape(), solid->GetBody()->GetTransform(), ball.center, ball.radius,
                           move, hit) &&
                (!met || hit.fraction < best.fraction)) {
                best = hit;
                met = solid;
            }
        }
        b2Vec2 from = ball.center;
        ball.center += best.fraction * move;
        path_.push_back({from, ball.center});
        if (!met) break;
        // Only the unused time is left for the next leg: a hit at fraction 0.25 leaves three
        // quarters of it, spent at the new velocity.
        time *= 1.0f - best.fraction;
        // A shape drawing away faster than the ball follows holds it for the rest of the step.
        if (!respond(ball, met, best.normal, ball.center - ball.radius * best.normal)) break;
    }

    for (b2Fixture* sensor : sensors_) {
        const b2Shape& shape = *sensor->GetShape();
        const b2Transform& xf = sensor->GetBody()->GetTransform();
        // A sensor crossed completely within the step ends with touched true and overlapsAtEnd
        // false.
        Touch touch{sensor, false, SeparateCircle(shape, xf, ball.center, ball.radius).separation < 0};
        touch.touched = touch.overlapsAtEnd;
        for (std::size_t i = 0; i < path_.size() && !touch.touched; ++i) {
            CircleCastHit hit;
            touch.touched =
                SeparateCircle(shape, xf, path_[i].from, ball.radius).separation < 0 ||
                CastCircle(shape, xf, path_[i].from, ball.radius, path_[i].to - path_[i].from, hit);
        }
        touches_.push_back(touch);
    }
}

}  // namespace dv
