#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/BallSweep.hpp"
#include "engine/physics/ContactRecorder.hpp"
#include "engine/physics/LayerCollisionMatrix.hpp"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;
struct b2BodyDef;

namespace dv {

class Collider2D;
class Rigidbody2D;

// The Box2D world of the running engine, without gravity. Each fixed step:
//  1. bodies follow their transforms: static colliders whose object moved (position, rotation or lossy
//     scale), and rigidbodies whose transform was set from code (a teleport), are placed where the
//     transform says; a collider whose object changed layer has its contacts filtered again;
//  2. the world steps (8 velocity and 3 position iterations), then every swept body (a ball, see
//     Rigidbody2D::setSwept) is moved through the step by the bridge, one sweep per ball, keeps its
//     speed and writes its place to its transform at once; the other bodies that keep their speed are
//     scaled back to it;
//  3. the other moving bodies write their position and rotation back to their transforms;
//  4. the contacts recorded during the step are handed out: OnCollisionEnter2D, OnTriggerEnter2D,
//     OnTriggerStay2D (every later step while the pair overlaps) and OnTriggerExit2D. Each reaches
//     every component of both objects (and of the rigidbody's object when a collider sits on a child
//     of it), enabled or not, like the engine we follow; objects being destroyed hear nothing more.
// Handlers may destroy, spawn, move and switch off objects freely: the world is not locked while they
// run (Box2D objects are made and destroyed at once, never mid-step), events hold Refs, and each call
// first checks that both sides are still alive.
//
// Swept bodies keep their b2Body in a second b2World that never steps (in no broad phase, walked by
// no solver), with their place held on the Rigidbody2D between steps; Box2D's world then holds only
// what it simulates.
//
// Units: one world unit is one Box2D metre. Costs per step stay flat per body: dense lists, transform
// versions to skip bodies nobody moved, and event buffers reused from step to step. Balls are swept
// rather than left to Box2D's continuous pass, whose cost grows with the square of the balls in flight
// (it rescans every contact for each impact, and a ball's broad-phase box meets every ball near it).
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world; made and added to the engine on first use.
    static PhysicsWorld& get();
    // Null when the running engine has none (or no engine runs).
    static PhysicsWorld* find();

    void onFixedStep(float dt) override;
    // Places every body where its transform says, without stepping.
    void SyncTransforms();
    // The same for what queries can meet: every body but the swept ones, which are in no query's
    // reach (the step places them before it moves them). Queries call it first, so a cast made right
    // after a block moved sees the block at its new place; a ray cast every step among hundreds of
    // swept bodies then skips them all.
    void syncForQueries();

    b2World& world() { return *world_; }
    const LayerCollisionMatrix& collisionMatrix() const { return matrix_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);

    // Approach speed below which contacts stop bouncing. Box2D 2.4.1 keeps it per fixture
    // (b2FixtureDef::restitutionThreshold, a contact takes the smaller of its two) with a default of
    // 1 unit/s, which would kill a slow ball's bounce; ours is 0, so every bounce of a bouncy body is
    // elastic. Applies to every fixture now and later.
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

    // In the stepping world, or in the parked one (swept bodies, see Rigidbody2D::place).
    b2Body* createBody(const b2BodyDef& def, bool parked = false);
    void destroyBody(b2Body* body, bool parked = false);
    // A parked body moved or got a fixture: in the stepping world that raises Box2D's "look for new
    // contacts" flag, which also decides when touched proxies (a refiltered layer, a type change) pair
    // up. The flag is raised before the next step as it was when swept bodies lived there.
    void oweNewContacts() { newContactsOwed_ = true; }
    void addBody(Rigidbody2D* body);
    void removeBody(Rigidbody2D* body);
    void addStaticCollider(Collider2D* collider);
    void removeStaticCollider(Collider2D* collider);
    void syncTransforms(bool sweptToo);
    void writeBack();
    // Writes a moving body's place to its transform.
    static void writeBody(Rigidbody2D& rb);
    // The same for a body just swept.
    static void writeSwept(Rigidbody2D& rb);
    static void writeTransform(Rigidbody2D& rb, b2Vec2 position, float angle);
    static void restoreVelocity(Rigidbody2D& rb);
    // A collider going away: the events still naming it read null on its side.
    void forgetCollider(const Collider2D& collider) { recorder_.forget(collider); }
    void deliver();
    void deliverCollision(const ContactEvent& event);
    void deliverTrigger(TriggerPhase phase, Collider2D& trigger, Collider2D& other);
    void removeTriggerPair(const Collider2D* trigger, const Collider2D* other);
    void refilterAll();
    struct SweepFilter;
    static bool acceptForSweep(const void* context, b2Fixture* fixture);
    void sweepBodies(float dt);
    void sweepBody(Rigidbody2D& rb, float dt);
    // The sensors the last sweep of `rb`'s `shape` reached, against the ones it held.
    void sweptTriggers(Rigidbody2D& rb, Collider2D& shape);
    // Swept bodies whose layers collide meet each other here, after all of them moved.
    void meetSweptBodies();
    // Scales `v` back to the speed `rb` keeps; false when it is left as it is.
    static bool keptVelocity(Rigidbody2D& rb, b2Vec2& v);
    // The same for the body's own velocity.
    static void keepSpeed(Rigidbody2D& rb);
    // Ends every trigger overlap the body's swept shape holds (it left the world or the sweep).
    void endSweptTriggers(Rigidbody2D& rb);
    void recordTrigger(bool enter, Collider2D& shape, Collider2D& other);

    LayerCollisionMatrix matrix_;
    ContactRecorder recorder_{matrix_};
    std::unique_ptr<b2World> world_;  // after the recorder: the world holds a pointer to it
    // Never steps: holds the swept bodies (disabled, so in no broad phase), whose count would otherwise
    // size every step's island arrays and which Box2D would walk three times a step.
    std::unique_ptr<b2World> parked_;
    // In world_: static, disabled, no fixtures; switching it on and off raises the new-contacts flag.
    b2Body* flagBody_ = nullptr;
    bool newContactsOwed_ = false;
    bool movesPending_ = false;     // some body has a MovePosition waiting
    std::uint64_t layersSeen_ = 0;  // GameObject::layerChanges() at the last full sync

    std::vector<Rigidbody2D*> bodies_;          // dense; each knows its slot
    std::vector<Collider2D*> staticColliders_;  // colliders on their own static body; dense too
    std::vector<TriggerPair> triggerPairs_;
    std::vector<TriggerPair> stayScratch_;
    struct SweptEntry {
        Rigidbody2D* body;
        Collider2D* shape;
        b2Vec2 center;
        b2Vec2 unkept;  // the velocity the sweep left, before keeping the speed
        float radius;
        std::int64_t cell;
    };
    BallSweep sweep_;
    std::vector<SweptEntry> swept_;     // the solid swept bodies of this step, for meetSweptBodies
    std::uint32_t sweptLayers_ = 0;     // their layers
    float sweptWidest_ = 0;             // and their largest radius
    std::vector<Rigidbody2D*> others_;  // the bodies this step did not sweep (Box2D's own, and idle ones)
    bool restoresPending_ = false;      // some body flew to a MovePosition target this step
    float restitutionThreshold_ = 0;
    std::uint64_t stepCount_ = 0;
    bool delivering_ = false;
};

}  // namespace dv
