#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class Collider2D;
class Rigidbody2D;
}  // namespace dv

// The rocket: flies straight up its column for three seconds, breaking blocks, collecting extra-ball
// cells and striking the enemy on the way.
class Roket : public dv::Component {
  public:
    // Fetched from its own object on first use.
    dv::Ref<dv::Rigidbody2D> rb;
    // Returned to its pool.
    bool isDestory = false;

    void SetRoket();
    dv::Sequence CheckTimerCo();

    void OnTriggerEnter2D(dv::Collider2D& other) override;
};
