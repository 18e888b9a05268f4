#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sequence/Sequence.hpp"

#include <vector>

namespace dv {
class Transform;
}

class BlockGroup;

// The block field: spawns a row at the top each turn, moves every row one step down, and keeps the
// unmoving top row of special blocks.
class CtrBlock : public dv::Component {
  public:
    // The run's base health of a block, set at start-up.
    int defaultHealth = 0;
    // Where the top row stands.
    dv::Ref<dv::Transform> TransformYzero;
    // Row positions from the top (index 0, where rows appear) to the last step (where a row leaves).
    std::vector<dv::Ref<dv::Transform>> transfomY;
    // One slot per column; shuffled before each row is filled.
    std::vector<dv::Ref<dv::Transform>> firstTransform;
    // The moving rows, oldest first; emptied rows stay until a continue removes them.
    std::vector<dv::Ref<BlockGroup>> blockGroups;
    dv::Ref<BlockGroup> TopBlockGroup;
    std::vector<const dv::Sprite*> blockSprites;

    static CtrBlock* instance();

    // A uniformly random look of a numbered block.
    const dv::Sprite* GetBlockSprite() const;

    void ShuffleSlot();
    void SpwanBlock(int numY, int addHealth);
    void SpawnTopBlocks(int health, int count);
    void DestroTopBlock();
    void NextTurn(float time, bool isSpawn);
    dv::Sequence NextTurnCo(float time, bool isSpawn);
    void DestroyContinueBlock();
    void CheckAllClear();
};
