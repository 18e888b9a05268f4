#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <typeinfo>

namespace dv {

namespace {

// Calls `call` on every component of `object` that is not on its way out. Index loop with a liveness
// check before each call: a handler may add components (the vector grows) or destroy the object
// outright.
template <class F>
void ForEachComponent(GameObject& object, F&& call) {
    Ref<GameObject> alive(&object);
    for (std::size_t i = 0; alive && i < alive->components().size(); ++i) {
        Component* c = alive->components()[i].get();
        if (alive->isPendingDestroy()) return;
        if (!c->isPendingDestroy()) call(*c);
    }
}

// A contact reaches the collider's object and, when the collider rides on a rigidbody further up, the
// rigidbody's object too (a ball whose shape sits on a child still hears its hits).
template <class F>
void ForEachReceiver(Collider2D& receiver, F&& call) {
    Rigidbody2D* rb = receiver.attachedRigidbody();
    Ref<GameObject> carrier(rb && &rb->gameObject() != &receiver.gameObject() ? &rb->gameObject() : nullptr);
    ForEachComponent(receiver.gameObject(), call);
    if (carrier) ForEachComponent(*carrier, call);
}

// A collider that can still hear contacts: alive, not being destroyed, shape in the world.
bool Listening(const Collider2D* c) {
    return c && !c->isPendingDestroy() && c->isAttached();
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(&recorder_);
    world_->SetContactFilter(&recorder_);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine tears scenes down before its systems, so every component has let go of its body.
    // Anything left belongs to no one; the world frees it.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Get();
    if (auto* existing = engine.system<PhysicsWorld>()) return *existing;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Get().system<PhysicsWorld>() : nullptr;
}

// ---------------------------------------------------------------- bookkeeping

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    if (world_->IsLocked()) {
        Log::Error("Physics body refused: the world is stepping");
        return nullptr;
    }
    return world_->CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body) return;
    // Game code never runs while the world is locked (contacts are handed out after the step), so
    // this holds; the check keeps a misuse from corrupting the world.
    if (world_->IsLocked()) {
        Log::Error("Physics body destruction refused: the world is stepping");
        return;
    }
    world_->DestroyBody(body);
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
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->SetRestitutionThreshold(restitutionThreshold_);
    }
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        c->SetRestitutionThreshold(restitutionThreshold_);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SyncTransforms() {
    for (Collider2D* c : staticColliders_) {
        if (c->transform().worldVersion() != c->syncedVersion_) c->syncOwnBody();
        if (c->gameObject().layer() != c->filteredLayer_) {
            c->filteredLayer_ = c->gameObject().layer();
            c->fixture_->Refilter();
        }
    }
    for (Rigidbody2D* rb : bodies_) {
        if (rb->transform().worldVersion() != rb->syncedVersion_) rb->teleportToTransform();
        for (Collider2D* c : rb->colliders_) {
            if (c->gameObject().layer() != c->filteredLayer_) {
                c->filteredLayer_ = c->gameObject().layer();
                c->fixture_->Refilter();
            }
        }
    }
}

void PhysicsWorld::OnFixedStep(float dt) {
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->movePending_) continue;
        // Sweep to the target in one step: a velocity that lands there, undone after the step.
        rb->movePending_ = false;
        rb->restoreVelocity_ = true;
        rb->velocityBeforeMove_ = FromB2(rb->body_->GetLinearVelocity());
        Vec2 current = FromB2(rb->body_->GetPosition());
        rb->body_->SetLinearVelocity(ToB2((rb->moveTarget_ - current) / dt));
        rb->body_->SetAwake(true);
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    writeBack();
    deliver();
}

void PhysicsWorld::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->restoreVelocity_) {
            rb->restoreVelocity_ = false;
            body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        }
        if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        bool moved = p.x != rb->writtenX_ || p.y != rb->writtenY_;
        bool turned = angle != rb->writtenAngle_;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        if (moved) {
            // A plain root transform's local position is its world position: skip the inverse map.
            if (!t.parent() && typeid(t) == typeid(Transform)) {
                t.setLocalPosition({p.x, p.y, t.localPosition().z});
            } else {
                t.setPosition({p.x, p.y, t.position().z});
            }
            rb->writtenX_ = p.x;
            rb->writtenY_ = p.y;
        }
        if (turned) {
            t.setEulerZ(angle * kRad2Deg);
            rb->writtenAngle_ = angle;
        }
        rb->syncedVersion_ = t.worldVersion();
    }
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::deliver() {
    // Hand out a copy: handlers may end contacts (switching colliders off), which records new events
    // for the next step into the recorder's buffer while this one is being read.
    deliveryBuffer_.clear();
    std::swap(deliveryBuffer_, recorder_.events());
    delivering_ = true;
    for (const ContactEvent& e : deliveryBuffer_) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        switch (e.kind) {
            case ContactEvent::Kind::CollisionEnter:
                deliverCollision(e);
                break;
            case ContactEvent::Kind::TriggerEnter:
                if (!Listening(a) || !Listening(b)) break;
                triggerPairs_.push_back({e.a, e.b, true});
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
    deliveryBuffer_.clear();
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
        const Ref<Collider2D>& self = side == 0 ? e.a : e.b;
        const Ref<Collider2D>& partner = side == 0 ? e.b : e.a;
        Collider2D* me = self.get();
        Collider2D* them = partner.get();
        if (!Listening(me) || !them) continue;
        Collision2D seen;
        seen.collider = them;
        seen.otherCollider = me;
        seen.rigidbody = them->attachedRigidbody();
        seen.otherRigidbody = me->attachedRigidbody();
        seen.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
        seen.contact = {e.point, side == 0 ? -e.normal : e.normal};
        ForEachReceiver(*me, [&](Component& c) {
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
        ForEachReceiver(*self, [&](Component& c) {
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
