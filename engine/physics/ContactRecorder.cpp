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
    ContactEvent& e = events_.emplace_back();
    if (fa->IsSensor() || fb->IsSensor()) {
        if (!fa->IsSensor()) std::swap(a, b);
        e.kind = ContactEvent::Kind::TriggerEnter;
        e.a = a;
        e.b = b;
        return;
    }
    e.kind = ContactEvent::Kind::CollisionEnter;
    e.a = a;
    e.b = b;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Body* bodyA = fa->GetBody();
    const b2Body* bodyB = fb->GetBody();
    e.normal = FromB2(manifold.normal);
    e.point = contact->GetManifold()->pointCount > 0
                  ? FromB2(manifold.points[0])
                  : FromB2(0.5f * (bodyA->GetPosition() + bodyB->GetPosition()));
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
    ContactEvent& e = events_.emplace_back();
    e.kind = ContactEvent::Kind::TriggerExit;
    e.a = a;
    e.b = b;
}

}  // namespace dv
