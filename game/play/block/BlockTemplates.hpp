#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/Sprite.hpp"

#include <optional>
#include <vector>

namespace dv {
class GameObject;
}

// The object templates of the block field, as the play scene's pool holder (CtrPool) takes them,
// and the looks they draw with. Each template is made once per process, so pools always key on the
// same one. Sprites come from the game's atlas (RegisterGameArt).
//
//   pool->pBlockGroups = BlockTemplates::Row();
//   pool->pBlockDefault = BlockTemplates::NumberedBlock();
//   field->blockSprites = BlockTemplates::BlockLookSprites();
class BlockTemplates {
  public:
    BlockTemplates() = delete;

    // Sorting orders: above the background, below the balls (kBallOrder and up) and the HUD.
    static constexpr int kShadowOrder = 10;
    static constexpr int kPictureOrder = 11;
    static constexpr int kSpecialOrder = 12;
    static constexpr int kFlashOrder = 13;
    static constexpr int kLabelOrder = 14;
    static constexpr int kEffectOrder = 16;
    static constexpr int kBallOrder = 20;

    // A cell's body is this wide (the look's rounded square without its shadow margin), in world units.
    static constexpr float kBodySize = 0.875f;
    // The extra-ball cell's trigger.
    static constexpr float kAddBallRadius = 0.3f;

    // A row: an empty object with a BlockGroup; its cells become its children.
    static dv::PrefabRef Row();
    // A numbered block: tag "Block", a box collider for the balls, the look, shadow, special frames,
    // hit flash, number label and hit sparks.
    static dv::PrefabRef NumberedBlock();
    // An extra-ball cell: tag "AddBall", a circle trigger, the pulsing ring, its glow and collect burst.
    static dv::PrefabRef AddBall();
    // Pooled bursts: a hit spark, a block's break, an extra ball's collect sparkle.
    static dv::PrefabRef HitEffect();
    static dv::PrefabRef BreakEffect();
    static dv::PrefabRef CollectEffect();

    // The looks of a numbered block, "block_0".."block_7".
    static std::vector<const dv::Sprite*> BlockLookSprites();

    // The main colour of a look (its centre pixel), for break chips in the block's own colour;
    // white before the atlas is painted.
    static dv::Color LookColor(const dv::Sprite* look);
    // Restarts every burst of a pooled effect copy; with a tint, the first burst (a break's chips)
    // takes it.
    static void PlayEffect(dv::GameObject& effect, std::optional<dv::Color> tint = std::nullopt);
};
