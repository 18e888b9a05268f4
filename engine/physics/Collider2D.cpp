#include "engine/physics/Collider2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

Vec2 AbsScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

// The nearest rigidbody on this object or above it that has a body in the world.
Rigidbody2D* FindCarrier(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->hasBody()) return rb;
    }
    return nullptr;
}

}  // namespace

Collider2D::~Collider2D() {
    // Normally OnDisable has already let go; this covers a collider torn down without it.
    if (fixture_) detach();
    if (namedUntil_ > 0 && world_ && PhysicsWorld::find() == world_) world_->forgetCollider(*this);
}

void Collider2D::OnEnable() {
    attach();
}

void Collider2D::OnDisable() {
    detach();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A new fixture, so the old contacts end as what they were and new ones start as what they are.
    if (fixture_) {
        detach();
        attach();
    }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    refreshShape();
}

void Collider2D::setSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    if (!fixture_) return;
    applyMaterial();
    // Contacts mix the two surfaces once, when they are made; remix the ones already there.
    for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->GetFixtureA() != fixture_ && c->GetFixtureB() != fixture_) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

void Collider2D::applyMaterial() {
    if (rigidbody_) rigidbody_->staleSweepInputs();
    fixture_->SetFriction(std::max(0.0f, material_.friction));
    fixture_->SetRestitution(std::max(0.0f, material_.bounciness));
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!fixture_) return false;
    // A swept body's b2Body may lag behind where the body is.
    const b2Transform& xf = rigidbody_ ? rigidbody_->bodyTransform() : fixture_->GetBody()->GetTransform();
    return fixture_->GetShape()->TestPoint(xf, ToB2(point));
}

ShapeFrame Collider2D::frameOn(Vec2 bodyPosition, float bodyAngle) const {
    const Transform& t = transform();
    ShapeFrame frame;
    Affine2 body = Affine2::TRS(bodyPosition, bodyAngle * kRad2Deg, {1, 1});
    frame.toBody = body.inverse() * t.localToWorld();
    frame.scale = AbsScale(t);
    frame.angle = t.eulerZ() * kDeg2Rad - bodyAngle;
    return frame;
}

void Collider2D::attach() {
    if (fixture_) return;
    world_ = &PhysicsWorld::get();
    Rigidbody2D* carrier = FindCarrier(transform());
    b2Body* body = nullptr;
    if (carrier) {
        carrier->settle();
        body = carrier->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(transform().position().xy());
        def.angle = transform().eulerZ() * kDeg2Rad;
        ownBody_ = world_->createBody(def);
        if (!ownBody_) return;
        body = ownBody_;
    }
    ShapeFrame frame = frameOn(FromB2(body->GetPosition()), body->GetAngle());
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape& shape = shapeKind() == ShapeKind::Circle ? static_cast<b2Shape&>(circle) : polygon;
    writeShape(shape, frame);

    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;  // the rigidbody sets its own mass; density only places the centre
    def.friction = std::max(0.0f, material_.friction);
    def.restitution = std::max(0.0f, material_.bounciness);
    def.restitutionThreshold = world_->restitutionThreshold();
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    builtScale_ = frame.scale;
    filteredLayer_ = gameObject().layer();
    if (carrier) {
        // In the stepping world a new fixture raises the new-contacts flag; a parked body owes it.
        if (carrier->parked_) world_->oweNewContacts();
        rigidbody_ = carrier;
        ridesElsewhere_ = &carrier->gameObject() != &gameObject();
        carrier->colliders_.push_back(this);
        carrier->findSweptCircle();
        carrier->applyMass();
    } else {
        syncedVersion_ = transform().worldVersion();
        world_->addStaticCollider(this);
    }
}

void Collider2D::detach() {
    if (!fixture_) return;
    if (world_->world().IsLocked()) {
        Log::Error("Collider removal refused: the world is stepping");
        return;
    }
    if (rigidbody_) {
        // The swept shape leaving its body ends the triggers it was in, as a Box2D fixture's would.
        if (rigidbody_->sweptShape_ == this) {
            world_->endSweptTriggers(*rigidbody_);
            rigidbody_->sweptShape_ = nullptr;
        }
        auto& riders = rigidbody_->colliders_;
        riders.erase(std::remove(riders.begin(), riders.end(), this), riders.end());
        rigidbody_->findSweptCircle();
        rigidbody_->settle();
        rigidbody_->body_->DestroyFixture(fixture_);
        rigidbody_->applyMass();
        rigidbody_ = nullptr;
        ridesElsewhere_ = false;
    } else {
        world_->removeStaticCollider(this);
        world_->destroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    fixture_ = nullptr;
}

void Collider2D::reattach() {
    if (!fixture_) return;
    if (FindCarrier(transform()) == rigidbody_ && (rigidbody_ || ownBody_)) return;
    detach();
    attach();
}

bool Collider2D::refreshIfScaleChanged(Vec2 bodyPosition, float bodyAngle) {
    Vec2 scale = AbsScale(transform());
    if (scale == builtScale_) return false;
    writeShape(*fixture_->GetShape(), frameOn(bodyPosition, bodyAngle));
    builtScale_ = scale;
    return true;
}

void Collider2D::refreshShape() {
    if (!fixture_) return;
    if (rigidbody_) rigidbody_->settle();
    b2Body* body = fixture_->GetBody();
    // Box2D lets a fixture's shape be edited in place as long as the vertex count stays; the contacts
    // survive, so a trigger being resized does not exit and re-enter.
    writeShape(*fixture_->GetShape(), frameOn(FromB2(body->GetPosition()), body->GetAngle()));
    builtScale_ = AbsScale(transform());
    if (rigidbody_) rigidbody_->applyMass();
    // Re-places the fixture in the broad phase with its new extent.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    if (rigidbody_ && rigidbody_->parked_) world_->oweNewContacts();
}

void Collider2D::syncOwnBody() {
    const Transform& t = transform();
    Vec2 position = t.position().xy();
    float angle = t.eulerZ() * kDeg2Rad;
    refreshIfScaleChanged(position, angle);
    ownBody_->SetTransform(ToB2(position), angle);
    syncedVersion_ = t.worldVersion();
}

}  // namespace dv
