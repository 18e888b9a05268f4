#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/LayerCollisionMatrix.hpp"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace dv {

class Collider2D;

// One contact change found by the world, kept until the step is over.
struct ContactEvent {
    enum class Kind : std::uint8_t { CollisionEnter, TriggerEnter, TriggerExit };
    Kind kind = Kind::CollisionEnter;
    // For trigger events `a` is the trigger. Plain pointers, since one busy step records thousands of
    // these and a shared handle costs two atomic counts each way: a collider destroyed while
    // an event still names it clears itself out of the pending events (see ContactRecorder::forget),
    // so a side reads null once its collider is gone.
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Vec2 point;             // collisions: first manifold point
    Vec2 normal;            // collisions: from a towards b
    Vec2 relativeVelocity;  // collisions: b's velocity minus a's
};

// Box2D's callbacks for our world. The listener only records: no game code runs while the world is
// locked. The filter reads both objects' layers at the moment a pair is considered, so a layer change
// applies to the next contact (the world also refilters a collider's existing contacts when it sees
// its object's layer changed).
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactRecorder(const LayerCollisionMatrix& matrix) : matrix_(matrix) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // A new pending event between `a` and `b` (both non-null).
    ContactEvent& record(ContactEvent::Kind kind, Collider2D* a, Collider2D* b);
    // The pending events; the world swaps them out to hand them over.
    std::vector<ContactEvent>& events() { return events_; }
    // The events being handed out, swapped in from the pending ones; cleared when the delivery ends.
    std::vector<ContactEvent>& delivering() { return delivering_; }
    // Called when a delivery is over: events recorded before it are all handed out.
    void deliveryDone() { ++deliveries_; }
    // Called as `collider` is destroyed: every event still naming it reads null on that side.
    void forget(const Collider2D& collider);

    static Collider2D* ColliderOf(b2Fixture* fixture);

  private:
    const LayerCollisionMatrix& matrix_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> delivering_;
    std::uint64_t deliveries_ = 0;
};

}  // namespace dv
