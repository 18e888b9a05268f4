#include "game/PlayFixture.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/play/block/Block.hpp"
#include "game/play/block/BlockGroup.hpp"

#include <gtest/gtest.h>

namespace {

class BlockHitLookTest : public PlayTest {
  protected:
    BlockHitLookTest() {
        SetUpPlay();
        LoadVariant(PlaySceneVariant::Standard, 7);
    }

    Block* AnyBlock() {
        for (const auto& row : CtrBlock::instance()->blockGroups) {
            if (!row) continue;
            for (const auto& cell : row->blockBases) {
                if (auto* block = dynamic_cast<Block*>(cell.get())) return block;
            }
        }
        return nullptr;
    }
};

TEST_F(BlockHitLookTest, AHitPunchesTheNumberSqueezesThePictureAndFlashesThenAllComeToRest) {
    Block* block = AnyBlock();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->textHealht && block->mySprite && block->flash);
    auto label = [&] { return block->textHealht->transform().localScale().x; };
    auto picture = [&] { return block->mySprite->transform().localScale().x; };
    auto flash = [&] { return block->flash->color.a; };

    block->HitFx();
    EXPECT_FLOAT_EQ(label(), 1.0f);
    EXPECT_NEAR(flash(), 0.55f, 1e-6f);
    engine->tick(0.03);
    EXPECT_GT(label(), 1.1f) << "punched up";
    EXPECT_LT(picture(), 1.0f) << "squeezed";
    const float fading = flash();
    EXPECT_LT(fading, 0.55f);
    EXPECT_GT(fading, 0.0f);

    // A second hit mid-way starts the look again from the top, on the same clock.
    engine->tick(0.06);
    block->HitFx();
    engine->tick(0.03);
    EXPECT_GT(label(), 1.1f);
    EXPECT_GT(flash(), fading * 0.9f);

    engine->runFrames(20, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(label(), 1.0f);
    EXPECT_FLOAT_EQ(picture(), 1.0f);
    EXPECT_FLOAT_EQ(flash(), 0.0f);
}

}  // namespace
