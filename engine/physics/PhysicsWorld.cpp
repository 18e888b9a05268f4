#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace dv {

namespace {

// Calls `call` on every component of `object` that is not on its way out. Index loop with a liveness
// check before each call: a handler may add components (the vector grows) or destroy the object
// outright. `alive` reads non-null while the object lives.
template <class Alive, class F>
void ForEachComponent(GameObject& object, const Alive& alive, F&& call) {
    // The others' handlers do nothing, and skipping them spares reading them at all. The next index
    // is asked for only while the object lives.
    for (std::size_t i = 0; alive; ++i) {
        i = object.nextMayHearContacts(i);
        if (i >= object.components().size()) return;
        Component* c = object.components()[i].get();
        if (object.isPendingDestroy()) return;
        if (!c->isPendingDestroy()) call(*c);
    }
}

// A contact reaches the collider's object and, when the collider rides on a rigidbody further up, the
// rigidbody's object too (a ball whose shape sits on a child still hears its hits). `alive` reads the
// receiver while it lives and null once it is destroyed; the object goes with its collider, since
// only a whole object is ever destroyed at once.
template <class Alive, class F>
void ForEachReceiver(Collider2D& receiver, const Alive& alive, F&& call) {
    Ref<GameObject> carrier(receiver.ridesOnAnotherObject() ? &receiver.attachedRigidbody()->gameObject()
                                                            : nullptr);
    ForEachComponent(receiver.gameObject(), alive, call);
    if (carrier) ForEachComponent(*carrier, carrier, call);
}

// Whether anything on the receiver's object (or on its rigidbody's, see ForEachReceiver) may hear a
// contact at all: most hits have one side that nothing listens on (a wall, a plain block).
bool AnyoneMayHear(const Collider2D& receiver) {
    const GameObject& object = receiver.gameObject();
    if (object.nextMayHearContacts(0) < object.components().size()) return true;
    if (!receiver.ridesOnAnotherObject()) return false;
    const GameObject& carrier = receiver.attachedRigidbody()->gameObject();
    return carrier.nextMayHearContacts(0) < carrier.components().size();
}

// A collider that can still hear contacts: alive, not being destroyed, shape in the world.
bool Listening(const Collider2D* c) {
    return c && !c->isPendingDestroy() && c->isAttached();
}

std::int64_t CellOf(b2Vec2 p, float size) {
    auto x = static_cast<std::int64_t>(std::floor(p.x / size));
    auto y = static_cast<std::int64_t>(std::floor(p.y / size));
    return (x << 32) + y;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      parked_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(&recorder_);
    world_->SetContactFilter(&recorder_);
    b2BodyDef flag;
    flag.enabled = false;
    flagBody_ = world_->CreateBody(&flag);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine tears scenes down before its systems, so every component has let go of its body.
    // Anything left belongs to no one; the world frees it.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::get() {
    Engine& engine = Engine::get();
    if (auto* existing = engine.system<PhysicsWorld>()) return *existing;
    return *engine.addSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::find() {
    return Engine::exists() ? Engine::get().system<PhysicsWorld>() : nullptr;
}

// ---------------------------------------------------------------- bookkeeping

b2Body* PhysicsWorld::createBody(const b2BodyDef& def, bool parked) {
    if (world_->IsLocked()) {
        Log::Error("Physics body refused: the world is stepping");
        return nullptr;
    }
    return (parked ? parked_ : world_)->CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body, bool parked) {
    if (!body) return;
    // Game code never runs while the world is locked (contacts are handed out after the step), so
    // this holds; the check keeps a misuse from corrupting the world.
    if (world_->IsLocked()) {
        Log::Error("Physics body destruction refused: the world is stepping");
        return;
    }
    (parked ? parked_ : world_)->DestroyBody(body);
}

void PhysicsWorld::addBody(Rigidbody2D* body) {
    body->bodyIndex_ = bodies_.size();
    bodies_.push_back(body);
}

void PhysicsWorld::removeBody(Rigidbody2D* body) {
    std::size_t i = body->bodyIndex_;
    if (i >= bodies_.size() || bodies_[i] != body) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->bodyIndex_ = i;
    bodies_.pop_back();
    body->bodyIndex_ = static_cast<std::size_t>(-1);
}

void PhysicsWorld::addStaticCollider(Collider2D* collider) {
    collider->staticIndex_ = staticColliders_.size();
    staticColliders_.push_back(collider);
}

void PhysicsWorld::removeStaticCollider(Collider2D* collider) {
    std::size_t i = collider->staticIndex_;
    if (i >= staticColliders_.size() || staticColliders_[i] != collider) return;
    staticColliders_[i] = staticColliders_.back();
    staticColliders_[i]->staticIndex_ = i;
    staticColliders_.pop_back();
    collider->staticIndex_ = static_cast<std::size_t>(-1);
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerCollisionMatrix::kLayers || layerB < 0 ||
        layerB >= LayerCollisionMatrix::kLayers) {
        Log::Warning("IgnoreLayerCollision refused: layers " + std::to_string(layerA) + ", " +
                     std::to_string(layerB));
        return;
    }
    if (matrix_.collides(layerA, layerB) == !ignore) return;
    matrix_.set(layerA, layerB, !ignore);
    refilterAll();
}

void PhysicsWorld::refilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void PhysicsWorld::setRestitutionThreshold(float threshold) {
    restitutionThreshold_ = std::max(0.0f, threshold);
    for (b2World* w : {world_.get(), parked_.get()}) {
        for (b2Body* b = w->GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                f->SetRestitutionThreshold(restitutionThreshold_);
        }
    }
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        c->SetRestitutionThreshold(restitutionThreshold_);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SyncTransforms() {
    syncTransforms(true);
}

void PhysicsWorld::syncForQueries() {
    syncTransforms(false);
}

void PhysicsWorld::syncTransforms(bool sweptToo) {
    // Colliders take their layer when they attach: only a layer changed since can differ.
    const bool relayered = GameObject::layerChanges() != layersSeen_;
    if (sweptToo) layersSeen_ = GameObject::layerChanges();
    for (Collider2D* c : staticColliders_) {
        if (c->transform().worldVersion() != c->syncedVersion_) c->syncOwnBody();
        if (relayered && c->gameObject().layer() != c->filteredLayer_) {
            c->filteredLayer_ = c->gameObject().layer();
            c->fixture_->Refilter();
        }
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!sweptToo && rb->parked_) continue;
        if (rb->placed_->worldVersion() != rb->syncedVersion_) rb->teleportToTransform();
        if (!relayered) continue;
        for (Collider2D* c : rb->colliders_) {
            if (c->gameObject().layer() != c->filteredLayer_) {
                rb->staleSweepInputs();
                c->filteredLayer_ = c->gameObject().layer();
                c->fixture_->Refilter();
            }
        }
    }
}

void PhysicsWorld::onFixedStep(float dt) {
    SyncTransforms();
    if (movesPending_) {
        movesPending_ = false;
        for (Rigidbody2D* rb : bodies_) {
            if (!rb->movePending_) continue;
            // Sweep to the target in one step: a velocity that lands there, undone after the step.
            rb->movePending_ = false;
            rb->restoreVelocity_ = true;
            restoresPending_ = true;
            rb->velocityBeforeMove_ = FromB2(rb->body_->GetLinearVelocity());
            Vec2 current = FromB2(rb->bodyPosition());
            rb->body_->SetLinearVelocity(ToB2((rb->moveTarget_ - current) / dt));
            rb->body_->SetAwake(true);
        }
    }
    if (newContactsOwed_) {
        newContactsOwed_ = false;
        flagBody_->SetEnabled(true);
        flagBody_->SetEnabled(false);
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    sweepBodies(dt);
    ++stepCount_;
    writeBack();
    deliver();
}

void PhysicsWorld::writeBack() {
    // The swept bodies have written theirs as they were swept.
    for (Rigidbody2D* rb : others_) {
        restoreVelocity(*rb);
        writeBody(*rb);
    }
    if (restoresPending_) {
        restoresPending_ = false;
        for (Rigidbody2D* rb : bodies_) restoreVelocity(*rb);
    }
}

void PhysicsWorld::restoreVelocity(Rigidbody2D& rb) {
    if (!rb.restoreVelocity_) return;
    rb.restoreVelocity_ = false;
    rb.body_->SetLinearVelocity(ToB2(rb.velocityBeforeMove_));
}

void PhysicsWorld::writeBody(Rigidbody2D& rb) {
    const b2Body* body = rb.body_;
    bool live = rb.parked_ ? rb.simulated_ : body->IsEnabled();
    if (body->GetType() == b2_staticBody || !body->IsAwake() || !live) return;
    writeTransform(rb, rb.bodyPosition(), rb.bodyAngle());
}

inline void PhysicsWorld::writeSwept(Rigidbody2D& rb) {
    // Dynamic and simulated, or it would not have been swept.
    if (rb.body_->IsAwake()) writeTransform(rb, rb.place_.p, rb.placeAngle_);
}

inline void PhysicsWorld::writeTransform(Rigidbody2D& rb, b2Vec2 p, float angle) {
    bool moved = p.x != rb.writtenX_ || p.y != rb.writtenY_;
    bool turned = angle != rb.writtenAngle_;
    if (!moved && !turned) return;
    Transform& t = *rb.placed_;
    if (moved) {
        t.setPositionXY({p.x, p.y});
        rb.writtenX_ = p.x;
        rb.writtenY_ = p.y;
    }
    if (turned) {
        t.setEulerZ(angle * kRad2Deg);
        rb.writtenAngle_ = angle;
    }
    rb.syncedVersion_ = t.worldVersion();
}

// ---------------------------------------------------------------- swept bodies

// What a swept body may meet: anything whose layer its own layer collides with (never itself: its
// b2Body is in the parked world, not in the one swept through).
struct PhysicsWorld::SweepFilter {
    std::uint32_t layers;  // the collision matrix's row of its layer
};

bool PhysicsWorld::acceptForSweep(const void* context, b2Fixture* fixture) {
    const auto& filter = *static_cast<const SweepFilter*>(context);
    const Collider2D* other = ContactRecorder::ColliderOf(fixture);
    // The layer its contacts were last filtered with: kept current before every step.
    return other && (filter.layers >> (other->filteredLayer_ & 31) & 1u);
}

void PhysicsWorld::sweepBodies(float dt) {
    swept_.clear();
    sweptLayers_ = 0;
    sweptWidest_ = 0;
    others_.clear();
    // Nothing in Box2D's broad phase moves while the balls are swept (they are not in it, and the
    // bodies they push only change speed), so one snapshot of it serves every ball.
    bool prepared = false;
    const std::size_t n = bodies_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (!rb->parked_ || !rb->simulated_) {
            others_.push_back(rb);
            continue;
        }
        if (!prepared) {
            sweep_.Prepare(*world_);
            prepared = true;
        }
        sweepBody(*rb, dt);
    }
    sweep_.Finish();
    meetSweptBodies();
    // After every sweep: a swept ball may have pushed one of these.
    for (Rigidbody2D* rb : others_) keepSpeed(*rb);
}

void PhysicsWorld::sweepBody(Rigidbody2D& rb, float dt) {
    b2Body* body = rb.body_;
    Collider2D* shape = rb.sweptCircle_;
    if (rb.sweptShape_ != shape) {
        endSweptTriggers(rb);
        rb.sweptShape_ = shape;
    }

    const Rigidbody2D::SweepInputs& in = rb.sweepInputs();
    const b2Vec2 flying = body->GetLinearVelocity();
    b2Vec2 velocity = flying;
    if (rb.pendingForce_ != Vec2{} && in.mass > 0) velocity += (dt / in.mass) * ToB2(rb.pendingForce_);
    rb.pendingForce_ = {};
    // Box2D's own damping, so a swept body slows the way a stepped one would.
    if (in.drag > 0) velocity *= 1.0f / (1.0f + dt * in.drag);
    float angle = rb.placeAngle_;
    if (!in.fixedRotation) angle += dt * body->GetAngularVelocity();
    if (velocity.x == 0 && velocity.y == 0 && !shape) return;

    // Setting a parked body's velocity to what it is changes nothing once it is awake (its sleep
    // time stays 0: it is never stepped), and spares a write to the far end of the b2Body.
    auto setVelocity = [body, flying](b2Vec2 v) {
        if (std::bit_cast<std::uint64_t>(v) != std::bit_cast<std::uint64_t>(flying) || !body->IsAwake())
            body->SetLinearVelocity(v);
    };
    // Where the b2Body would have moved in the stepping world.
    newContactsOwed_ = true;
    if (!shape) {
        rb.place(rb.place_.p + dt * velocity, angle);
        keptVelocity(rb, velocity);
        setVelocity(velocity);
        writeSwept(rb);
        return;
    }
    SweptCircle ball;
    ball.center = b2Mul(rb.place_, in.center);
    ball.velocity = velocity;
    ball.radius = in.radius;
    ball.mass = in.mass > 0 ? in.mass : 1.0f;
    ball.friction = in.friction;
    ball.restitution = in.restitution;
    ball.sensor = in.sensor;
    SweepFilter filter{matrix_.row(in.layer)};
    sweep_.Step(*world_, ball, dt, &acceptForSweep, &filter);

    // The body's origin follows the circle (a circle may sit off the body's centre).
    rb.turn(angle);
    rb.place(ball.center - b2Mul(rb.place_.q, in.center), angle);
    // A swept ball's speed is final once it has moved (balls meeting each other undo this, see
    // meetSweptBodies), so it is kept right away rather than in a later pass over the bodies.
    b2Vec2 kept = ball.velocity;
    keptVelocity(rb, kept);
    setVelocity(kept);
    if (!ball.sensor) {
        swept_.push_back({&rb, shape, ball.center, ball.velocity, ball.radius, 0});
        sweptLayers_ |= 1u << (in.layer & 31);
        sweptWidest_ = std::max(sweptWidest_, ball.radius);
    }
    // Its transform follows now, while all of it is at hand (meetSweptBodies writes again what it moves).
    writeSwept(rb);

    for (const BallSweep::Bounce& bounce : sweep_.bounces()) {
        Collider2D* other = ContactRecorder::ColliderOf(bounce.fixture);
        ContactEvent& e = recorder_.record(ContactEvent::Kind::CollisionEnter, other, shape);
        e.point = FromB2(bounce.point);
        e.normal = FromB2(bounce.normal);
        e.relativeVelocity = FromB2(bounce.relativeVelocity);
    }

    if (!sweep_.touches().empty() || !rb.sweptTriggers_.empty()) sweptTriggers(rb, *shape);
}

void PhysicsWorld::sweptTriggers(Rigidbody2D& rb, Collider2D& shape) {
    // Sensors: an enter when the path first reaches one, an exit when the ball is no longer in it, both
    // in the same step for a ball that flew right through.
    auto& held = rb.sweptTriggers_;
    const auto& touches = sweep_.touches();
    for (const BallSweep::Touch& touch : touches) {
        Collider2D* other = ContactRecorder::ColliderOf(touch.fixture);
        auto it =
            std::find_if(held.begin(), held.end(), [&](const Ref<Collider2D>& r) { return r == other; });
        bool was = it != held.end();
        if (!was && touch.touched) recordTrigger(true, shape, *other);
        if (!touch.overlapsAtEnd && (was || touch.touched)) recordTrigger(false, shape, *other);
        if (was && !touch.overlapsAtEnd) held.erase(it);
        if (!was && touch.overlapsAtEnd) held.push_back(other);
    }
    // Held triggers out of reach now: switched off, destroyed, moved away or filtered out.
    for (std::size_t i = 0; i < held.size();) {
        Collider2D* other = held[i].get();
        bool seen = other && std::any_of(touches.begin(), touches.end(), [&](const BallSweep::Touch& t) {
                        return ContactRecorder::ColliderOf(t.fixture) == other;
                    });
        if (seen) {
            ++i;
            continue;
        }
        if (other) recordTrigger(false, shape, *other);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PhysicsWorld::meetSweptBodies() {
    if (swept_.size() < 2) return;
    const float widest = sweptWidest_;
    bool any = false;
    for (std::uint32_t rest = sweptLayers_; rest && !any; rest &= rest - 1)
        any = (matrix_.row(std::countr_zero(rest)) & sweptLayers_) != 0;
    // The game's balls ignore each other: then this costs a look at their layers.
    if (!any || widest <= 0) return;
    // The sweep kept their speeds already; meetings see the velocities it left, then speeds are kept.
    for (const SweptEntry& s : swept_) s.body->body_->SetLinearVelocity(s.unkept);

    float cellSize = 2 * widest;
    for (SweptEntry& s : swept_) s.cell = CellOf(s.center, cellSize);
    std::sort(swept_.begin(), swept_.end(),
              [](const SweptEntry& l, const SweptEntry& r) { return l.cell < r.cell; });
    auto byCell = [](const SweptEntry& e, std::int64_t cell) { return e.cell < cell; };
    for (std::size_t i = 0; i < swept_.size(); ++i) {
        SweptEntry& first = swept_[i];
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                std::int64_t cell = first.cell + (dx << 32) + dy;
                auto it = std::lower_bound(swept_.begin(), swept_.end(), cell, byCell);
                for (; it != swept_.end() && it->cell == cell; ++it) {
                    SweptEntry& second = *it;
                    if (&second <= &first) continue;  // each pair once
                    if (!matrix_.collides(first.shape->filteredLayer_, second.shape->filteredLayer_))
                        continue;
                    b2Vec2 gap = second.center - first.center;
                    float distance = gap.Length();
                    float reach = first.radius + second.radius;
                    if (distance >= reach || distance <= 0) continue;
                    b2Vec2 normal = (1.0f / distance) * gap;
                    b2Body* a = first.body->body_;
                    b2Body* b = second.body->body_;
                    b2Vec2 relative = b->GetLinearVelocity() - a->GetLinearVelocity();
                    float closing = b2Dot(relative, normal);
                    float invA = a->GetMass() > 0 ? 1.0f / a->GetMass() : 1.0f;
                    float invB = b->GetMass() > 0 ? 1.0f / b->GetMass() : 1.0f;
                    // Apart by the overlap, shared by mass, then an elastic exchange along the normal.
                    b2Vec2 push = ((reach - distance) / (invA + invB)) * normal;
                    first.center -= invA * push;
                    second.center += invB * push;
                    first.body->place(first.body->place_.p - invA * push, first.body->placeAngle_);
                    second.body->place(second.body->place_.p + invB * push, second.body->placeAngle_);
                    newContactsOwed_ = true;
                    if (closing >= 0) continue;
                    b2Fixture* fa = first.shape->fixture_;
                    b2Fixture* fb = second.shape->fixture_;
                    float restitution = b2MixRestitution(fa->GetRestitution(), fb->GetRestitution());
                    float j = -(1.0f + restitution) * closing / (invA + invB);
                    a->SetLinearVelocity(a->GetLinearVelocity() - (invA * j) * normal);
                    b->SetLinearVelocity(b->GetLinearVelocity() + (invB * j) * normal);
                    ContactEvent& e =
                        recorder_.record(ContactEvent::Kind::CollisionEnter, first.shape, second.shape);
                    e.point = FromB2(first.center + first.radius * normal);
                    e.normal = FromB2(normal);
                    e.relativeVelocity = FromB2(relative);
                }
            }
        }
    }
    for (const SweptEntry& s : swept_) {
        keepSpeed(*s.body);
        writeSwept(*s.body);
    }
}

inline bool PhysicsWorld::keptVelocity(Rigidbody2D& rb, b2Vec2& v) {
    // A body being moved to a target flies at whatever speed reaches it.
    if (!rb.keepSpeed_ || rb.keptSpeed_ <= 0 || rb.restoreVelocity_) return false;
    if (std::bit_cast<std::uint64_t>(v) == std::bit_cast<std::uint64_t>(rb.keptChecked_) &&
        std::bit_cast<std::uint32_t>(rb.keptSpeed_) == std::bit_cast<std::uint32_t>(rb.keptCheckedFor_))
        return false;
    float speed = v.Length();
    if (speed <= 0 || std::fabs(speed - rb.keptSpeed_) <= 1e-6f * rb.keptSpeed_) {
        rb.keptChecked_ = v;
        rb.keptCheckedFor_ = rb.keptSpeed_;
        return false;
    }
    v = (rb.keptSpeed_ / speed) * v;
    return true;
}

void PhysicsWorld::keepSpeed(Rigidbody2D& rb) {
    b2Vec2 v = rb.body_->GetLinearVelocity();
    if (keptVelocity(rb, v)) rb.body_->SetLinearVelocity(v);
}

void PhysicsWorld::endSweptTriggers(Rigidbody2D& rb) {
    Collider2D* shape = rb.sweptShape_;
    for (const Ref<Collider2D>& held : rb.sweptTriggers_) {
        if (shape && held) recordTrigger(false, *shape, *held.get());
    }
    rb.sweptTriggers_.clear();
}

void PhysicsWorld::recordTrigger(bool enter, Collider2D& shape, Collider2D& other) {
    // The trigger side first, as Box2D's sensor contacts have it.
    bool otherIsTrigger = other.isTrigger();
    recorder_.record(enter ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::TriggerExit,
                     otherIsTrigger ? &other : &shape, otherIsTrigger ? &shape : &other);
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::deliver() {
    // Hand out a copy: handlers may end contacts (switching colliders off), which records new events
    // for the next step into the recorder's buffer while this one is being read.
    std::vector<ContactEvent>& events = recorder_.delivering();
    events.clear();
    std::swap(events, recorder_.events());
    delivering_ = true;
    // By index and by reference: a collider destroyed by a handler clears its side of every event.
    for (const ContactEvent& e : events) {
        Collider2D* a = e.a;
        Collider2D* b = e.b;
        switch (e.kind) {
            case ContactEvent::Kind::CollisionEnter:
                deliverCollision(e);
                break;
            case ContactEvent::Kind::TriggerEnter:
                if (!Listening(a) || !Listening(b)) break;
                triggerPairs_.push_back({a, b, true});
                deliverTrigger(TriggerPhase::Enter, *a, *b);
                break;
            case ContactEvent::Kind::TriggerExit: {
                if (!a || !b) break;  // a side is gone; its pair is dropped below
                auto before = triggerPairs_.size();
                removeTriggerPair(a, b);
                // Only pairs that were announced are closed, so enters and exits stay balanced.
                if (triggerPairs_.size() != before) deliverTrigger(TriggerPhase::Exit, *a, *b);
                break;
            }
        }
    }

    // A pair whose side was destroyed has no one left to tell.
    std::erase_if(triggerPairs_, [](const TriggerPair& p) { return !p.trigger || !p.other; });
    stayScratch_.clear();
    for (TriggerPair& p : triggerPairs_) {
        if (!p.fresh) stayScratch_.push_back(p);
        p.fresh = false;
    }
    for (const TriggerPair& p : stayScratch_) {
        Collider2D* trigger = p.trigger.get();
        Collider2D* other = p.other.get();
        if (!Listening(trigger) || !Listening(other)) continue;
        deliverTrigger(TriggerPhase::Stay, *trigger, *other);
    }
    stayScratch_.clear();
    delivering_ = false;
    events.clear();
    recorder_.deliveryDone();
}

void PhysicsWorld::removeTriggerPair(const Collider2D* trigger, const Collider2D* other) {
    auto it = std::find_if(triggerPairs_.begin(), triggerPairs_.end(), [&](const TriggerPair& p) {
        return p.trigger.get() == trigger && p.other.get() == other;
    });
    if (it != triggerPairs_.end()) triggerPairs_.erase(it);
}

void PhysicsWorld::deliverCollision(const ContactEvent& e) {
    // Each side sees itself as `otherCollider`, with the normal out of the other side's surface and
    // the other's velocity relative to its own.
    for (int side = 0; side < 2; ++side) {
        // The event's own sides, read again before every call: a handler may destroy either.
        Collider2D* const& self = side == 0 ? e.a : e.b;
        Collider2D* const& partner = side == 0 ? e.b : e.a;
        Collider2D* me = self;
        Collider2D* them = partner;
        if (!Listening(me) || !them || !AnyoneMayHear(*me)) continue;
        Collision2D seen;
        seen.collider = them;
        seen.otherCollider = me;
        seen.rigidbody = them->attachedRigidbody();
        seen.otherRigidbody = me->attachedRigidbody();
        seen.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
        seen.contact = {e.point, side == 0 ? -e.normal : e.normal};
        ForEachReceiver(*me, self, [&](Component& c) {
            if (partner && self) c.OnCollisionEnter2D(seen);
        });
    }
}

void PhysicsWorld::deliverTrigger(TriggerPhase phase, Collider2D& trigger, Collider2D& other) {
    // Both sides hear it, each given the other's collider. Either may be destroyed by a handler.
    Ref<Collider2D> sides[2] = {&trigger, &other};
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = sides[side].get();
        if (!self || self->isPendingDestroy() || !sides[1 - side]) return;
        const Ref<Collider2D>& partner = sides[1 - side];
        ForEachReceiver(*self, sides[side], [&](Component& c) {
            Collider2D* p = partner.get();
            if (!p) return;
            switch (phase) {
                case TriggerPhase::Enter:
                    c.OnTriggerEnter2D(*p);
                    break;
                case TriggerPhase::Stay:
                    c.OnTriggerStay2D(*p);
                    break;
                case TriggerPhase::Exit:
                    c.OnTriggerExit2D(*p);
                    break;
            }
        });
    }
}

}  // namespace dv
