#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

#include <box2d/b2_math.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;

namespace dv {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // spread over the next step (newtons: mass * units / s^2)
    Impulse,  // at once (mass * units / s)
};

// A body in the physics world. Colliders on the same object and its children ride on it. The body
// exists while the component is enabled and its object active (created in OnEnable, destroyed in
// OnDisable, so a pooled ball that is switched off leaves the world entirely).
//
// Every setter works before the body exists too: the values are applied when it is made.
// After each step the body's position and rotation are written to the transform. Setting the
// transform from code (a teleport) is read back into the body before the next step.
//
// Speed limit: Box2D moves a body at most b2_maxTranslation (2 units) per step, so at 60 steps a
// second nothing goes faster than 120 units/s; faster velocities are clipped by the solver. A swept
// body has no such limit.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);

    // Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // Continuous collision against other moving bodies too (static ones are always swept).
    bool isBullet() const { return isBullet_; }
    void setIsBullet(bool bullet);
    // A swept body is moved by the bridge instead of Box2D: each step its first circle collider is cast
    // along its path and bounces off every shape it meets, in order, with exact closed-form casts
    // (BallSweep), so nothing is passed through whatever the speed, and a perfectly bouncy bounce keeps
    // the speed exactly. This is how balls fly by the hundred at a cost linear in their number.
    // The price: it is not in Box2D's broad phase, so other bodies, ray casts and overlap queries do
    // not see it (it sees them, pushes dynamic ones, and hears triggers); two swept bodies meet each
    // other only when their layers collide, and then discretely at the end of each step. Dynamic
    // bodies only (any other type is left to Box2D); colliders other than the first circle ride along
    // unseen.
    bool isSwept() const { return swept_; }
    void setSwept(bool swept);
    // Holds the speed at the magnitude last given by setVelocity or an impulse: after every step a
    // moving body's velocity is scaled back to it, its direction untouched. Balls keep their launch
    // speed through every bounce this way, whatever the materials and solver do to it.
    bool keepSpeed() const { return keepSpeed_; }
    void setKeepSpeed(bool keep);
    // The world has no gravity; kept so bodies can be set up the usual way.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Linear damping per second; 0 keeps a ball's speed forever.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // The body's mass whatever the size of its colliders.
    float mass() const { return mass_; }
    void setMass(float mass);
    // A body that is not simulated keeps its colliders but takes no part in contacts or queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    // The body's place in the world (the transform follows it after each step).
    Vec2 position() const;
    // Degrees, counter-clockwise.
    float rotation() const;
    // Moves the body to `target` during the next step, sweeping through what lies between (for a
    // kinematic body: pushes dynamic bodies out of the way), then restores its velocity.
    void MovePosition(Vec2 target);

    bool IsAwake() const;
    void WakeUp();
    bool hasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void createBody();
    void destroyBody();
    // Remakes the body in the other world (the parked one while swept), fixtures and motion carried.
    void moveBody(bool toParked);
    void applyMass();
    // Reads a transform set from code back into the body.
    void teleportToTransform();
    bool sweptNow() const { return swept_ && bodyType_ == RigidbodyType2D::Dynamic; }
    // Box2D simulates the body only while it is simulated and not swept by the bridge.
    void applyEnabled();

    // A swept body's b2Body lives in the world's parked b2World, which never steps, so the stepping
    // world walks none of them. Its place is kept in place_ and reaches the b2Body only when Box2D is
    // about to read it (settle): the sweep moves every ball every step, and a b2Body move costs a
    // sine, a cosine and a pass over its fixtures.
    const b2Transform& bodyTransform() const;
    b2Vec2 bodyPosition() const { return bodyTransform().p; }
    float bodyAngle() const;
    // Parked only: the body's new place; the rotation is worked out again only when the angle changed
    // (the same bits b2Body::SetTransform would work out). The caller owes the world its new-contacts
    // flag (PhysicsWorld::oweNewContacts).
    void turn(float angle) {
        if (std::bit_cast<std::uint32_t>(angle) == std::bit_cast<std::uint32_t>(placeAngle_)) return;
        place_.q.Set(angle);
        placeAngle_ = angle;
    }
    void place(b2Vec2 position, float angle) {
        turn(angle);
        place_.p = position;
        behind_ = true;
    }
    // Brings the b2Body up to place_.
    void settle() const;

    // What the sweep reads of the b2Body and of its circle, kept beside the place: read again after
    // anything that may change it (mass, drag, the rotation lock, shapes, materials, layers).
    struct SweepInputs {
        b2Vec2 center{0, 0};  // the circle's, on the body
        float radius = 0;
        float friction = 0;
        float restitution = 0;
        float mass = 0;
        float drag = 0;
        int layer = 0;
        bool sensor = false;
        bool fixedRotation = false;
    };
    void staleSweepInputs() { sweepInputsStale_ = true; }
    const SweepInputs& sweepInputs() {
        if (sweepInputsStale_) readSweepInputs();
        return sweepInputs_;
    }
    void readSweepInputs();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    bool isBullet_ = false;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 1;
    bool simulated_ = true;
    bool swept_ = false;
    bool keepSpeed_ = false;
    float keptSpeed_ = 0;

    // Finds sweptCircle_ again; called whenever colliders_ changes.
    void findSweptCircle();

    // Read for every ball every step, so kept together.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool parked_ = false;          // body_ is in the parked world
    mutable bool behind_ = false;  // parked: body_ has not caught up with place_ yet
    bool sweepInputsStale_ = true;
    b2Transform place_{};  // parked: where the body is
    float placeAngle_ = 0;
    SweepInputs sweepInputs_;
    // The last velocity found within reach of the kept speed, and that speed: in free flight neither
    // changes from step to step.
    b2Vec2 keptChecked_{0, 0};
    float keptCheckedFor_ = -1;
    // Read every step for every body: kept here rather than reached through the object each time.
    Transform* placed_ = nullptr;
    Collider2D* sweptCircle_ = nullptr;                     // the first circle in colliders_
    std::vector<Collider2D*> colliders_;                    // riding on this body
    std::size_t bodyIndex_ = static_cast<std::size_t>(-1);  // slot in the world's dense body list
    std::uint64_t syncedVersion_ = 0;  // transform version after the last write-back or teleport
    float writtenX_ = 0, writtenY_ = 0, writtenAngle_ = 0;
    bool movePending_ = false;
    bool restoreVelocity_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
    Vec2 pendingForce_{};                         // swept: forces of this step, applied by the sweep
    Collider2D* sweptShape_ = nullptr;            // swept: the circle cast last step (cleared as it detaches)
    std::vector<Ref<Collider2D>> sweptTriggers_;  // swept: triggers the shape overlaps
};

}  // namespace dv
