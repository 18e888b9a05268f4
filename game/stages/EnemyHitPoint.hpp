#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace dv {
struct Collision2D;
}

class CtrEnemy;

// The enemy's hit area, an authored collider tagged "TopTrigger" (the rocket finds it by the tag).
class EnemyHitPoint : public dv::Component {
  public:
    static constexpr const char* kTag = "TopTrigger";

    dv::Ref<CtrEnemy> ctrEnemy;

    // A rocket hit at a world point.
    void SkillCollision(dv::Vec3 point);

    void OnCollisionEnter2D(const dv::Collision2D& collision) override;
};
