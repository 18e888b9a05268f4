#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class ParticleSystem;
}

// A boss template's two attack effects. CtrEnemy plays them itself; these calls are for authored
// bindings.
class BossEnemy : public dv::Component {
  public:
    dv::Ref<dv::ParticleSystem> AttackEffect;
    dv::Ref<dv::ParticleSystem> SpecialEffect;

    void Attack();
    void SpecialAttack();
};
