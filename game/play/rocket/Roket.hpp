#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class Collider2D;
class Rigidbody2D;
}  // namespace dv

// The rocket: flies straight up its column for three seconds, breaking blocks, collecting extra-ball
// cells and striking the enemy on the way. It is a trigger, so nothing it touches slows it down.
class Roket : public dv::Component {
  public:
    // Fetched from its own object on first use.
    dv::Ref<dv::Rigidbody2D> rb;
    // Returned to its pool.
    bool isDestory = false;

    // Along the rocket's own up axis, in mass x units per second.
    static constexpr float kImpulse = 18.0f;
    // Seconds of flight before it goes back to its pool.
    static constexpr float kLifeSeconds = 3.0f;

    void SetRoket();
    dv::Sequence CheckTimerCo();

    void OnTriggerEnter2D(dv::Collider2D& other) override;
};
