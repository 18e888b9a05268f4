#pragma once

#include "game/play/block/BlockBase.hpp"

namespace dv {
class Collider2D;
class Transform;
}  // namespace dv

// An extra-ball cell: a passing ball or rocket collects it, and the volley grows by one ball.
class BlockBall : public BlockBase {
  public:
    // The idle glow while the cell waits.
    dv::Ref<dv::ParticleSystem> fxLoop;
    dv::Ref<dv::ParticleSystem> fxGet;
    // Authored: the ring that pulses while the cell waits.
    dv::Ref<dv::Transform> body;

    void Reset() override;
    void SetData(int health, bool isSpecial) override;
    void AddBall();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(dv::Collider2D& other) override;

  private:
    dv::Collider2D* Trigger() const;
};
