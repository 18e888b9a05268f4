#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace dv {
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
struct Collision2D;
}  // namespace dv

class BlockGroup;

// One cell of a row: a numbered block (Block) or an extra-ball cell (BlockBall).
class BlockBase : public dv::Component {
  public:
    dv::Ref<BlockGroup> blockGroup;
    dv::Ref<dv::SpriteRenderer> mySprite;
    // A cell without a label keeps no number.
    dv::Ref<dv::TextMesh> textHealht;
    // The one shown is chosen by the stage number.
    std::vector<dv::Ref<dv::ParticleSystem>> SpecialEffects;
    // Set on the extra-ball cell template.
    bool isBall = false;
    int blockHealth = 0;
    // Broken or removed; cleared when the cell is set up again.
    bool isDestory = false;

    virtual void SetData(int health, bool isSpecial);
    virtual void InDamage(const dv::Collision2D& collision);
    virtual void Destory();
    virtual void Reset();
    virtual void HitFx();

    void OnCollisionEnter2D(const dv::Collision2D& collision) override;
};
