/*
 * Finds or adds the body and the circle collider of a ball, then writes the full set of ball
 * settings to both, so calling it again on the same object reconfigures it without adding
 * duplicates.
 */
#include "engine/physics/BallSetup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsMaterial2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace dv {

BallBody MakeBallBody(GameObject& ball, float radius, BallMotion motion) {
    BallBody out;
    out.rigidbody = ball.GetComponent<Rigidbody2D>();
    if (!out.rigidbody) out.rigidbody = ball.AddComponent<Rigidbody2D>();
    out.rigidbody->setBodyType(RigidbodyType2D::Dynamic);
    // Both flags are written on each call, so a reused body drops its earlier mode and at most one
    // of them is on.
    out.rigidbody->setIsBullet(motion == BallMotion::Bullet);
    out.rigidbody->setSwept(motion == BallMotion::Swept);
    out.rigidbody->setKeepSpeed(true);
    out.rigidbody->setGravityScale(0);
    out.rigidbody->setDrag(0);
    out.rigidbody->setAngularDrag(0);
    out.rigidbody->setFreezeRotation(true);

    out.collider = ball.GetComponent<CircleCollider2D>();
    if (!out.collider) out.collider = ball.AddComponent<CircleCollider2D>(radius);
    out.collider->setRadius(radius);
    out.collider->setSharedMaterial(PhysicsMaterial2D::Bouncy());
    return out;
}

}  // namespace dv
