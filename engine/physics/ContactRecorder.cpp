/*
 * Turns Box2D's contact callbacks into plain event records that wait to be handed out. A pair
 * first has to pass the layer filter; its contact then records a collision start or a trigger
 * start, and only triggers also record an end. Each event stamps both its colliders from the
 * running count of finished deliveries, which lets a dying collider skip the search when no list
 * can still name it.
 */
#include "engine/physics/ContactRecorder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <utility>

namespace dv {

Collider2D* ContactRecorder::ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

ContactEvent& ContactRecorder::record(ContactEvent::Kind kind, Collider2D* a, Collider2D* b) {
    // An event recorded now is handed out by the next delivery, or by the one after if a delivery is
    // running; until then a collider being destroyed has to clear it.
    a->namedUntil_ = b->namedUntil_ = deliveries_ + 2;
    // The reference points into the vector, so fill the event in before the next one is recorded.
    ContactEvent& e = events_.emplace_back();
    e.kind = kind;
    e.a = a;
    e.b = b;
    return e;
}

void ContactRecorder::forget(const Collider2D& collider) {
    // Recorded at count 5, the stamp is 7; once two more deliveries are done, 7 <= 7 and nothing
    // is left to clear.
    if (collider.namedUntil_ <= deliveries_) return;
    for (auto* list : {&events_, &delivering_}) {
        for (ContactEvent& e : *list) {
            if (e.a == &collider) e.a = nullptr;
            if (e.b == &collider) e.b = nullptr;
        }
    }
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false;
    return matrix_.collides(a->gameObject().layer(), b->gameObject().layer());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    if (fa->IsSensor() || fb->IsSensor()) {
        // Puts the trigger in `a`; when both are sensors, fixture A's collider stays there.
        if (!fa->IsSensor()) std::swap(a, b);
        record(ContactEvent::Kind::TriggerEnter, a, b);
        return;
    }
    ContactEvent& e = record(ContactEvent::Kind::CollisionEnter, a, b);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Body* bodyA = fa->GetBody();
    const b2Body* bodyB = fb->GetBody();
    e.normal = FromB2(manifold.normal);
    e.point = contact->GetManifold()->pointCount > 0
                  ? FromB2(manifold.points[0])
                  : FromB2(0.5f * (bodyA->GetPosition() + bodyB->GetPosition()));
    // Box2D begins a contact before solving it, so these velocities do not yet contain the bounce.
    e.relativeVelocity = FromB2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
}

void ContactRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;  // collisions report their start only
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    if (!fa->IsSensor()) std::swap(a, b);
    record(ContactEvent::Kind::TriggerExit, a, b);
}

}  // namespace dv
