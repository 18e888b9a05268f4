/*
 * Keeps a component's physics settings and carries them to a b2Body that lives in one of two Box2D
 * worlds: the stepping one, or the parked one while the body is swept. Setters store their value
 * first, so it survives without a body, then pass it on if there is one; createBody builds from
 * the stored values. applyEnabled decides which world the body belongs in and calls moveBody to
 * remake it there. While parked, place_ and placeAngle_ are the truth and the b2Body may lag, so
 * settle() must run before Box2D reads its position.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/ContactRecorder.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dv {

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then counts as dynamic.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (body_) destroyBody();
}

void Rigidbody2D::OnEnable() {
    createBody();
}

void Rigidbody2D::OnDisable() {
    destroyBody();
}

// Builds the body from the stored settings and the transform, then pulls in the colliders below. A
// second call while a body exists does nothing.
void Rigidbody2D::createBody() {
    if (body_) return;
    world_ = &PhysicsWorld::get();
    Transform& t = transform();
    placed_ = &t;
    Vec2 p = t.position().xy();
    b2BodyDef def;
    def.type = BodyTypeOf(bodyType_);
    def.position = ToB2(p);
    def.angle = t.eulerZ() * kDeg2Rad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = isBullet_;
    def.gravityScale = gravityScale_;
    const bool parked = sweptNow();
    // A parked body is created disabled even when simulated_ is true, which keeps it out of the
    // broad phase.
    def.enabled = simulated_ && !parked;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->createBody(def, parked);
    if (!body_) return;
    parked_ = parked;
    behind_ = false;
    // Seeds the parked place from the b2Body, so bodyTransform() is right before the first sweep
    // or teleport.
    place_ = body_->GetTransform();
    placeAngle_ = body_->GetAngle();
    world_->addBody(this);
    writtenX_ = def.position.x;
    writtenY_ = def.position.y;
    writtenAngle_ = def.angle;
    // The body was just built from this transform version, so it counts as in step with it until
    // the transform changes again.
    syncedVersion_ = t.worldVersion();
    // Colliders that are already in the world below this object (on their own static bodies, or on a
    // rigidbody further up) now ride on this one.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) c->reattach();
    // Comes after the reattaching, because the mass is scaled from what the attached fixtures add
    // up to.
    applyMass();
}

// Takes the body out of its world and rehomes its colliders. When the world is locked it logs and
// leaves everything as it was, body_ included.
void Rigidbody2D::destroyBody() {
    if (!body_) return;
    if (world_->world().IsLocked()) {
        Log::Error("Rigidbody removal refused: the world is stepping");
        return;
    }
    // A body made again later (a pooled ball handed out anew) starts at rest, like a fresh one.
    velocity_ = {};
    angularVelocity_ = 0;
    // Runs before the colliders detach, since detaching clears sweptShape_, the shape whose
    // overlaps end here.
    world_->endSweptTriggers(*this);
    pendingForce_ = {};
    // A copy, so the same colliders can be walked again once they are detached and the body is
    // gone.
    auto riders = colliders_;
    for (Collider2D* c : riders) c->detach();
    world_->removeBody(this);
    world_->destroyBody(body_, parked_);
    body_ = nullptr;
    parked_ = behind_ = false;
    movePending_ = restoreVelocity_ = false;
    // Colliders that stay in the world fall back onto a rigidbody further up or a static body.
    for (Collider2D* c : riders) {
        // Colliders that are being destroyed or are switched off stay detached.
        if (!c->isPendingDestroy() && c->isActiveAndEnabled()) c->attach();
    }
}

// Takes the first circle in list order; with none among the colliders, sweptCircle_ ends up null.
void Rigidbody2D::findSweptCircle() {
    sweptCircle_ = nullptr;
    for (Collider2D* c : colliders_) {
        if (c->shapeKind() == Collider2D::ShapeKind::Circle) {
            sweptCircle_ = c;
            return;
        }
    }
}

// Lets Box2D add up mass and inertia from the fixtures, then scales the result to mass_. With
// fixtures giving mass 0.5 and inertia 0.1, a mass_ of 2 multiplies by 4, so the inertia becomes
// 0.4 and the mass 2.
void Rigidbody2D::applyMass() {
    // Called after every change of shape too.
    staleSweepInputs();
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // ResetMassData works out the world centre of mass from the b2Body's transform, which may lag
    // behind place_ while parked.
    settle();
    body_->ResetMassData();
    if (mass_ <= 0) return;
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= mass_ / data.mass;
    } else {
        // No collider attached (a ball gliding home with its collider off): Box2D would leave the body
        // massless, and an impulse would then do nothing. It keeps its own mass, centred, unturnable.
        data.center = b2Vec2_zero;
        data.I = 0;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::teleportToTransform() {
    const Transform& t = *placed_;
    Vec2 p = t.position().xy();
    float angle = t.eulerZ() * kDeg2Rad;
    bool reshaped = false;
    // The |= still calls refreshIfScaleChanged on the remaining colliders after one reports a
    // change; a short-circuiting || would leave them at the old scale.
    for (Collider2D* c : colliders_) reshaped |= c->refreshIfScaleChanged(p, angle);
    if (reshaped) applyMass();
    if (parked_) {
        place(ToB2(p), angle);
        world_->oweNewContacts();
    } else {
        body_->SetTransform(ToB2(p), angle);
    }
    writtenX_ = p.x;
    writtenY_ = p.y;
    writtenAngle_ = angle;
    syncedVersion_ = t.worldVersion();
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    // Stored before anything else, because sweptNow(), applyEnabled() and moveBody() all read it.
    bodyType_ = type;
    if (!body_) return;
    // Out of the sweep: remade in the stepping world with its new type.
    if (parked_ && !sweptNow()) {
        applyEnabled();
        return;
    }
    // A type change within the stepping world is done in place. If a body with swept_ set becomes
    // dynamic here, applyEnabled() then moves it to the parked world.
    body_->SetType(BodyTypeOf(type));
    applyMass();
    applyEnabled();
}

void Rigidbody2D::applyEnabled() {
    if (!body_) return;
    const bool parked = sweptNow();
    const bool enabled = simulated_ && !parked;
    // Nothing to do when the body is already in the right world and, in the stepping one, its
    // enabled flag matches too. A parked body stays disabled whatever simulated_ says, so its flag
    // is not compared.
    if (parked == parked_ && (parked || body_->IsEnabled() == enabled)) return;
    if (world_->world().IsLocked()) {
        Log::Error("Rigidbody change refused: the world is stepping");
        return;
    }
    // Leaving the sweep: the triggers it held are let go, and Box2D finds them again.
    if (!parked && parked_) world_->endSweptTriggers(*this);
    if (parked != parked_) {
        moveBody(parked);
        return;
    }
    if (enabled) world_->endSweptTriggers(*this);
    body_->SetEnabled(enabled);
}

// Box2D cannot hand a body from one world to another, so a twin is built in the target world and
// the old body destroyed. If the twin cannot be made, the old body stays in use.
void Rigidbody2D::moveBody(bool toParked) {
    // The position and angle below are read from the b2Body, so it must first catch up with
    // place_.
    settle();
    b2Body* old = body_;
    b2BodyDef def;
    def.type = BodyTypeOf(bodyType_);
    def.position = old->GetPosition();
    def.angle = old->GetAngle();
    def.angularDamping = old->GetAngularDamping();
    def.linearDamping = old->GetLinearDamping();
    def.allowSleep = old->IsSleepingAllowed();
    def.fixedRotation = old->IsFixedRotation();
    def.bullet = old->IsBullet();
    def.gravityScale = old->GetGravityScale();
    def.userData = old->GetUserData();
    // Made without its proxies: enabling it below makes them in the order Box2D itself would.
    def.enabled = false;
    b2Body* fresh = world_->createBody(def, toParked);
    if (!fresh) return;
    // Fixtures are listed newest first: remade oldest first, the list keeps its order.
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = old->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
        b2Fixture& f = **it;
        b2FixtureDef fd;
        fd.shape = f.GetShape();
        fd.userData = f.GetUserData();
        fd.friction = f.GetFriction();
        fd.restitution = f.GetRestitution();
        fd.restitutionThreshold = f.GetRestitutionThreshold();
        fd.density = f.GetDensity();
        fd.isSensor = f.IsSensor();
        fd.filter = f.GetFilterData();
        b2Fixture* made = fresh->CreateFixture(&fd);
        // The collider must point at the new fixture before the old body, and its fixtures with
        // it, is destroyed.
        if (Collider2D* c = ContactRecorder::ColliderOf(*it)) c->fixture_ = made;
    }
    const bool retyped = old->GetType() != def.type;
    const b2Vec2 velocity = def.type == b2_staticBody ? b2Vec2_zero : old->GetLinearVelocity();
    const float spin = def.type == b2_staticBody ? 0.0f : old->GetAngularVelocity();
    // A type change wakes a body, as Box2D's own does.
    const bool awake = retyped || old->IsAwake();
    // Its contacts end here, as switching the body off would end them.
    world_->destroyBody(old, parked_);
    body_ = fresh;
    // Changed only after the old body is destroyed, since that call needs to know which world it
    // lived in.
    parked_ = toParked;
    behind_ = false;
    place_ = fresh->GetTransform();
    placeAngle_ = fresh->GetAngle();
    applyMass();
    // Velocities go in after the mass: ResetMassData adds the spin's effect on a shifted centre to
    // the linear velocity, which would alter a body already turning.
    fresh->SetLinearVelocity(velocity);
    fresh->SetAngularVelocity(spin);
    // Comes after the velocities, because setting a nonzero one wakes the body.
    if (!awake) fresh->SetAwake(false);
    if (!toParked && simulated_) fresh->SetEnabled(true);
}

const b2Transform& Rigidbody2D::bodyTransform() const {
    return parked_ ? place_ : body_->GetTransform();
}

float Rigidbody2D::bodyAngle() const {
    return parked_ ? placeAngle_ : body_->GetAngle();
}

// Needs a body. Without a swept circle only mass, drag and the rotation lock are refreshed, and
// the circle's fields keep their former values.
void Rigidbody2D::readSweepInputs() {
    sweepInputsStale_ = false;
    SweepInputs& in = sweepInputs_;
    in.mass = body_->GetMass();
    in.drag = body_->GetLinearDamping();
    in.fixedRotation = body_->IsFixedRotation();
    if (const Collider2D* c = sweptCircle_) {
        const b2Fixture& f = *c->fixture_;
        // The cast holds because findSweptCircle() picks nothing but circle colliders.
        const auto& circle = static_cast<const b2CircleShape&>(*f.GetShape());
        in.center = circle.m_p;
        in.radius = circle.m_radius;
        in.friction = f.GetFriction();
        in.restitution = f.GetRestitution();
        in.sensor = f.IsSensor();
        in.layer = c->filteredLayer_;
    }
}

// However often place() ran since the last call, the b2Body is moved once, to the latest place.
void Rigidbody2D::settle() const {
    if (!behind_) return;
    behind_ = false;
    body_->SetTransform(place_.p, placeAngle_);
}

void Rigidbody2D::setSwept(bool swept) {
    swept_ = swept;
    applyEnabled();
}

void Rigidbody2D::setKeepSpeed(bool keep) {
    keepSpeed_ = keep;
    // Takes the speed of this moment: a velocity of (3, 4) is kept at 5 until setVelocity or an
    // impulse changes it.
    if (keep) keptSpeed_ = velocity().length();
}

// velocity_ holds the value last set, not what bounces or damping made of it, so a live body is
// asked instead.
Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    keptSpeed_ = velocity.length();
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Without a body the force is dropped with a warning, not saved for later.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) {
        Log::Warning("AddForce ignored: " + gameObject().name() + " has no body in the world");
        return;
    }
    // An impulse changes the velocity at once, so it works on a parked body too; a force would
    // wait for a Box2D step that never comes there. From rest, an impulse of 6 on mass 2 gives
    // speed 3, which becomes the kept speed.
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        keptSpeed_ = body_->GetLinearVelocity().Length();
    } else if (sweptNow()) {
        // Box2D does not step a swept body; the sweep applies the force.
        pendingForce_ += force;
        body_->SetAwake(true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::setIsBullet(bool bullet) {
    isBullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    staleSweepInputs();
    settle();  // Box2D works the mass out again, from where the body stands
    body_->SetFixedRotation(freeze);
}

void Rigidbody2D::setDrag(float drag) {
    // Negative values, and NaN by the order of the arguments, become 0.
    drag_ = std::max(0.0f, drag);
    staleSweepInputs();
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is refused too; mass <= 0 would let it through.
    if (!(mass > 0)) {
        Log::Warning("Rigidbody mass refused for " + gameObject().name() + ": must be above 0");
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    // applyEnabled() returns early for a body that stays parked, so the triggers it holds have to
    // be ended here.
    if (body_ && !simulated) world_->endSweptTriggers(*this);
    applyEnabled();
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(bodyPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? bodyAngle() * kRad2Deg : transform().eulerZ();
}

// With a body the target waits for the next step, and a second call before then replaces it.
// Without one the transform moves at once and keeps its z.
void Rigidbody2D::MovePosition(Vec2 target) {
    if (!body_) {
        transform().setPosition({target.x, target.y, transform().position().z});
        return;
    }
    moveTarget_ = target;
    movePending_ = true;
    // Tells the world that at least one body has a move waiting.
    world_->movesPending_ = true;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace dv
