#pragma once

#include "game/play/block/BlockBase.hpp"

// A numbered block: loses the player's damage at each ball hit and breaks at zero.
class Block : public BlockBase {
  public:
    dv::Ref<dv::SpriteRenderer> shadow;
    dv::Ref<dv::ParticleSystem> fxHit;

    void Reset() override;
    void SetData(int health, bool isSpecial) override;
    void InDamage(const dv::Collision2D& collision) override;
    void HitFx() override;

    void OnEnable() override;
};
