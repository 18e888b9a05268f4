/*
 * Answers ray, point and circle queries against the Box2D world and forwards the layer settings to
 * PhysicsWorld. A query first checks its input, so a refused one returns an empty result without
 * touching the world. It then brings the bodies in line with their transforms and hands Box2D a
 * callback, which drops fixtures whose layer is outside the mask and collects the result. The
 * callbacks steer the search by what they return from ReportFixture.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

bool InMask(const Collider2D* c, std::uint32_t mask) {
    // With mask ~(1 << 2), layer 2 shifts a 0 into the lowest bit and is skipped, while layer 3
    // shifts in a 1. The & 31 keeps the shift inside the mask's 32 bits.
    return (mask >> (c->gameObject().layer() & 31)) & 1u;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// `length` must stay the distance between `from` and `to`: Box2D reports hits as a fraction of
// that segment, and MakeHit multiplies the two.
struct Cast {
    b2Vec2 from;
    b2Vec2 to;
    float length = 0;
};

// Validates a cast at the edge; a refused cast hits nothing.
bool MakeCast(Vec2 origin, Vec2 direction, float distance, Cast& cast) {
    if (!Finite(origin) || !Finite(direction) || direction.sqrLength() < 1e-12f || std::isnan(distance)) {
        Log::Warning("Raycast refused: origin (" + std::to_string(origin.x) + ", " +
                     std::to_string(origin.y) + ") direction (" + std::to_string(direction.x) + ", " +
                     std::to_string(direction.y) + ")");
        return false;
    }
    // Not worth a warning, unlike the cases above: a cast of no length simply finds nothing.
    if (distance <= 0) return false;
    cast.length = std::min(distance, Physics2D::kMaxCastDistance);
    cast.from = ToB2(origin);
    // Normalizing makes the direction's own size irrelevant: direction (3, 4) with distance 10
    // ends at origin + (6, 8).
    cast.to = ToB2(origin + direction.normalized() * cast.length);
    return true;
}

RaycastHit2D MakeHit(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float fraction, float length) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    // On a cast clamped to 1000 units, a fraction of 0.25 is a distance of 250.
    hit.distance = fraction * length;
    return hit;
}

class ClosestHit : public b2RayCastCallback {
  public:
    ClosestHit(std::uint32_t mask, float length) : mask_(mask), length_(length) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ContactRecorder::ColliderOf(fixture);
        if (!c || !InMask(c, mask_)) return -1;  // look through it
        hit = MakeHit(c, point, normal, fraction, length_);
        // Box2D reports fixtures in no useful order, but clips the ray to the returned fraction,
        // so a later accepted hit replaces this one only by being no farther away.
        return fraction;  // only nearer hits from now on
    }
    RaycastHit2D hit;

  private:
    std::uint32_t mask_;
    float length_;
};

class EveryHit : public b2RayCastCallback {
  public:
    EveryHit(std::uint32_t mask, float length) : mask_(mask), length_(length) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ContactRecorder::ColliderOf(fixture);
        if (!c || !InMask(c, mask_)) return -1;
        hits.push_back(MakeHit(c, point, normal, fraction, length_));
        return 1;  // keep the whole ray
    }
    std::vector<RaycastHit2D> hits;

  private:
    std::uint32_t mask_;
    float length_;
};

// Finds the first fixture in the mask passing `test`.
template <class Test>
class FirstOverlap : public b2QueryCallback {
  public:
    FirstOverlap(std::uint32_t mask, Test test) : mask_(mask), test_(test) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ContactRecorder::ColliderOf(fixture);
        // Returning true continues the query, false ends it. The result is therefore the first
        // match in Box2D's tree order, not the nearest.
        if (!c || !InMask(c, mask_) || !test_(fixture)) return true;
        found = c;
        return false;
    }
    Collider2D* found = nullptr;

  private:
    std::uint32_t mask_;
    Test test_;
};

// The sync passes over parked bodies and moves only those whose transform changed since the last
// one.
b2World& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::get();
    world.syncForQueries();
    return world.world();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    ClosestHit callback(layerMask, cast.length);
    SyncedWorld().RayCast(&callback, cast.from, cast.to);
    return callback.hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    EveryHit callback(layerMask, cast.length);
    SyncedWorld().RayCast(&callback, cast.from, cast.to);
    // Hits arrive in tree order, so nearest first has to be made here.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // The move is needed: `hits` is a member of a local, which a plain return would copy.
    return std::move(callback.hits);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    if (!Finite(point)) return nullptr;
    b2Vec2 p = ToB2(point);
    auto test = [p](b2Fixture* f) { return f->TestPoint(p); };
    FirstOverlap<decltype(test)> callback(layerMask, test);
    // This small box only gathers candidates; TestPoint decides against the real shape.
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    SyncedWorld().QueryAABB(&callback, box);
    return callback.found;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    // Written as a negation so that a NaN radius is refused along with a negative one.
    if (!Finite(center) || !(radius >= 0)) return nullptr;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    // The circle's centre is already in world coordinates, so its own transform must add nothing.
    b2Transform identity;
    identity.SetIdentity();
    auto test = [&](b2Fixture* f) {
        return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    };
    FirstOverlap<decltype(test)> callback(layerMask, test);
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    SyncedWorld().QueryAABB(&callback, box);
    return callback.found;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers outside 0 to 31 are refused with a warning, and fixtures are refiltered only when the
    // setting really changes.
    PhysicsWorld::get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The matrix stores which pairs collide, hence the negation.
    return !PhysicsWorld::get().collisionMatrix().collides(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    // Includes the parked bodies that the queries' own sync leaves out.
    PhysicsWorld::get().SyncTransforms();
}

}  // namespace dv
