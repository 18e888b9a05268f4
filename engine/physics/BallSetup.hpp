#pragma once

namespace dv {

class GameObject;
class Rigidbody2D;
class CircleCollider2D;

struct BallBody {
    Rigidbody2D* rigidbody = nullptr;
    CircleCollider2D* collider = nullptr;
};

// How a ball is carried through the world.
enum class BallMotion {
    // Moved by the bridge's own sweep (Rigidbody2D::setSwept): exact bounces, nothing passed through
    // at any speed, a cost linear in the balls in flight. Not seen by ray casts or by other bodies.
    Swept,
    // A Box2D bullet with continuous collision: seen by everything, but a crowded field costs the
    // square of its balls (hundreds of balls take tens of milliseconds a step).
    Bullet,
};

// Makes `ball` a ball: a dynamic circle of `radius` that keeps its launch speed forever (restitution 1,
// friction 0, no damping, no gravity, no spin, and its speed held at the magnitude it was launched
// with, so no solver rounding can wear it down). Bounces stay elastic however slow the ball is because
// the world's restitution threshold is 0. Adds the components, or reuses the ones already there.
BallBody MakeBallBody(GameObject& ball, float radius, BallMotion motion = BallMotion::Swept);

}  // namespace dv
