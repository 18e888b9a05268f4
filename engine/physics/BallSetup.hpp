#pragma once

namespace dv {

class GameObject;
class Rigidbody2D;
class CircleCollider2D;

struct BallBody {
    Rigidbody2D* rigidbody = nullptr;
    CircleCollider2D* collider = nullptr;
};

// Makes `ball` a ball: a dynamic bullet circle of `radius` that keeps its speed forever (restitution 1,
// friction 0, no damping, no gravity, no spin). Bounces stay elastic however slow the ball is because
// the world's restitution threshold is 0. Adds the components, or reuses the ones already there.
BallBody MakeBallBody(GameObject& ball, float radius);

}  // namespace dv
