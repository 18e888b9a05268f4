#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/ContactRecorder.hpp"
#include "engine/physics/LayerCollisionMatrix.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
struct b2BodyDef;

namespace dv {

class Collider2D;
class Rigidbody2D;

// The Box2D world of the running engine, without gravity. Each fixed step:
//  1. bodies follow their transforms: static colliders whose object moved, and rigidbodies whose
//     transform was set from code (a teleport), are placed where the transform says;
//  2. the world steps (8 velocity and 3 position iterations);
//  3. moving bodies write their position and rotation back to their transforms;
//  4. the contacts recorded during the step are handed to every component of both objects:
//     OnCollisionEnter2D, OnTriggerEnter2D, OnTriggerStay2D (every later step while they overlap)
//     and OnTriggerExit2D.
// Handlers may destroy, spawn, move and switch off objects freely: the world is not locked while they
// run, events hold Refs, and each call first checks that both sides are still alive.
//
// Units: one world unit is one Box2D metre.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world; made and added to the engine on first use.
    static PhysicsWorld& Get();
    // Null when the running engine has none (or no engine runs).
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;
    // Places every body where its transform says, without stepping. Queries call it first, so a cast
    // made right after a block moved sees the block at its new place.
    void SyncTransforms();

    b2World& world() { return *world_; }
    const LayerCollisionMatrix& collisionMatrix() const { return matrix_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);

    // Approach speed below which contacts stop bouncing. Box2D's own default (1 unit/s) would kill a
    // slow ball's bounce; ours is 0, so every bounce of a bouncy body is elastic.
    float restitutionThreshold() const { return restitutionThreshold_; }
    void setRestitutionThreshold(float threshold);

    std::uint64_t stepCount() const { return stepCount_; }
    bool isDelivering() const { return delivering_; }
    std::size_t bodyCount() const { return bodies_.size(); }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    enum class TriggerPhase { Enter, Stay, Exit };
    struct TriggerPair {
        Ref<Collider2D> trigger;
        Ref<Collider2D> other;
        bool fresh;  // entered during this delivery; stays start with the next step
    };

    b2Body* createBody(const b2BodyDef& def);
    void destroyBody(b2Body* body);
    void addBody(Rigidbody2D* body);
    void removeBody(Rigidbody2D* body);
    void addStaticCollider(Collider2D* collider);
    void removeStaticCollider(Collider2D* collider);
    void writeBack();
    void deliver();
    void deliverCollision(const ContactEvent& event);
    void deliverTrigger(TriggerPhase phase, Collider2D& trigger, Collider2D& other);
    void removeTriggerPair(const Collider2D* trigger, const Collider2D* other);
    void refilterAll();

    LayerCollisionMatrix matrix_;
    ContactRecorder recorder_{matrix_};
    std::unique_ptr<b2World> world_;  // after the recorder: the world holds a pointer to it

    std::vector<Rigidbody2D*> bodies_;          // dense; each knows its slot
    std::vector<Collider2D*> staticColliders_;  // colliders on their own static body; dense too
    std::vector<ContactEvent> deliveryBuffer_;  // the events being handed out (swapped with the recorder's)
    std::vector<TriggerPair> triggerPairs_;
    std::vector<TriggerPair> stayScratch_;
    float restitutionThreshold_ = 0;
    std::uint64_t stepCount_ = 0;
    bool delivering_ = false;
};

}  // namespace dv
