#pragma once

#include "game/play/block/BlockBase.hpp"

namespace dv {
class Transform;
}

// A numbered block: loses the player's damage at each ball hit and breaks at zero.
class Block : public BlockBase {
  public:
    dv::Ref<dv::SpriteRenderer> shadow;
    dv::Ref<dv::ParticleSystem> fxHit;
    // Authored: the part that drops into place when the block appears (the collider stays on the
    // root, so balls meet the block where it stands), and the white overlay a hit flashes.
    dv::Ref<dv::Transform> body;
    dv::Ref<dv::SpriteRenderer> flash;

    void Reset() override;
    void SetData(int health, bool isSpecial) override;
    void InDamage(const dv::Collision2D& collision) override;
    void HitFx() override;

    void OnEnable() override;
    // Shows the frame's number and plays the hit's punch and flash: one clock per block, however
    // many balls hit it.
    void Update() override;

  private:
    // Shows the hit's look `hitAge_` seconds in; answers whether it is still playing.
    bool ShowHit();

    // The special effect SetData shows, by stage band.
    dv::ParticleSystem* SpecialEffect(int index) const;

    // Seconds since the last hit; below 0 while no hit plays.
    float hitAge_ = -1;
    // Hit since the last Update: the look starts again from there, once, however many hits the
    // frame's steps bring.
    bool hitThisFrame_ = false;
    // The picture's scale when the last hit came, where its squeeze starts from.
    float pictureFrom_ = 1;
};
