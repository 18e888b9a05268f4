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
// Balls carry the tag "Ball"; a numbered block is tagged "Block" and an extra-ball cell "AddBall",
// which is how the rocket tells them apart.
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

    // Sets the cell up for a new row with its number.
    virtual void SetData(int health, bool isSpecial);
    // A ball hit: the player's damage comes off the number; at zero the block breaks and scores.
    virtual void InDamage(const dv::Collision2D& collision);
    // Removes the cell from its row and gives it back to its pool; the second call does nothing.
    virtual void Destory();
    // Puts the looks back to their state before the appear animation.
    virtual void Reset();
    // The feedback of a hit.
    virtual void HitFx();

    void OnCollisionEnter2D(const dv::Collision2D& collision) override;
    // Shows the number the frame's hits left.
    void Update() override;

  protected:
    // Writes the number with group separators, sized so that 1 to 99,999 fit the cell.
    void ShowHealth(int health);

  private:
    // Hit since the number was last written. A big volley hits a block dozens of times a frame and
    // only the last number is ever seen, so it is written once, in Update, before the frame is drawn.
    bool healthChanged_ = false;
};
