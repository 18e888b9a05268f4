#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace dv

// One ball of the volley: launched with one impulse, bounced by the physics, home when it enters the
// launcher's line after having touched something.
class Ball : public dv::Component {
  public:
    dv::Ref<dv::Rigidbody2D> rb;
    // The launch impulse; authored on each ball template.
    float speed = 1;
    // Removed; guards against a second removal.
    bool isReset = false;
    dv::Ref<dv::SpriteRenderer> spriteBall;
    // Touched something since the launch; only then can it come home.
    bool _isDestoryOn = false;

    // `damage` is not used: a hit deals the player's damage.
    void SetData(int damage);
    void MoveBall();
    void ReturnBall();
    void Reset();

    void OnCollisionEnter2D(const dv::Collision2D& collision) override;
    void OnTriggerEnter2D(dv::Collider2D& other) override;
    void OnTriggerStay2D(dv::Collider2D& other) override;
};
