#include "game/PlayFixture.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/block/Block.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace {

class BlockHitLookTest : public PlayTest {
  protected:
    BlockHitLookTest() {
        SetUpPlay();
        LoadVariant(PlaySceneVariant::Standard, 7);
    }

    static std::vector<Block*> Blocks() {
        std::vector<Block*> out;
        for (const auto& row : CtrBlock::instance()->blockGroups) {
            if (!row) continue;
            for (const auto& cell : row->blockBases) {
                if (auto* block = dynamic_cast<Block*>(cell.get())) out.push_back(block);
            }
        }
        return out;
    }
    Block* AnyBlock() {
        std::vector<Block*> all = Blocks();
        return all.empty() ? nullptr : all.front();
    }

    // What the player sees of a block's hit.
    struct Look {
        std::string number;
        float label = 0, picture = 0, flash = 0;
    };
    static Look LookOf(const Block& block) {
        return {block.textHealht->text, block.textHealht->transform().localScale().x,
                block.mySprite->transform().localScale().x, block.flash->color.a};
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
    engine->tick(0);  // the look is shown by the frame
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

// A big volley hits a block many times between two frames: the frame shows the number the last hit
// left (group separators included) and the look of one hit, the same as a block hit once.
TEST_F(BlockHitLookTest, HitsBetweenTwoFramesShowTheLastNumberAndTheLookOfOneHit) {
    for (int row = 1; row <= 2; ++row) CtrBlock::instance()->SpwanBlock(row, 1);
    std::vector<Block*> blocks = Blocks();
    ASSERT_GE(blocks.size(), 2u);
    Block& many = *blocks[0];
    Block& once = *blocks[1];
    const int damage = CtrEnemy::instance()->playerDamage;
    ASSERT_GT(damage, 0);
    for (Block* block : {&many, &once}) block->SetData(1000 + 5 * damage, false);
    engine->runFrames(30, kFrame);  // the appear animation is over

    const std::string before = LookOf(many).number;
    for (int i = 0; i < 3; ++i) many.InDamage(dv::Collision2D{});
    once.InDamage(dv::Collision2D{});
    EXPECT_EQ(many.blockHealth, 1000 + 2 * damage);
    EXPECT_EQ(LookOf(many).number, before) << "written once, by the frame";
    for (int frame = 0; frame < 3; ++frame) {
        engine->tick(kFrame);
        SCOPED_TRACE(frame);
        const Look seen = LookOf(many), single = LookOf(once);
        EXPECT_EQ(seen.number, Utility::ChangeThousandsSeparator(1000 + 2 * damage));
        EXPECT_EQ(single.number, Utility::ChangeThousandsSeparator(1000 + 4 * damage));
        EXPECT_FLOAT_EQ(seen.label, single.label);
        EXPECT_FLOAT_EQ(seen.picture, single.picture);
        EXPECT_FLOAT_EQ(seen.flash, single.flash);
        EXPECT_GT(seen.flash, 0.0f);
    }

    // The next frame's hit starts the look again.
    engine->runFrames(30, kFrame);
    many.InDamage(dv::Collision2D{});
    engine->tick(kFrame);
    EXPECT_GT(LookOf(many).flash, 0.0f);
    EXPECT_EQ(LookOf(many).number, Utility::ChangeThousandsSeparator(1000 + damage));
}

// A block that leaves the field and is set up again between two frames (a pooled copy handed out
// anew) forgets the hits before: its own hit plays, and it shows its new number.
TEST_F(BlockHitLookTest, ABlockSetUpAgainBetweenTwoFramesStartsAfresh) {
    Block* block = AnyBlock();
    ASSERT_NE(block, nullptr);
    const int damage = CtrEnemy::instance()->playerDamage;
    block->SetData(100 * damage, false);
    engine->runFrames(30, kFrame);
    block->InDamage(dv::Collision2D{});
    block->Reset();
    block->SetData(7 * damage, false);
    block->InDamage(dv::Collision2D{});
    engine->tick(kFrame);
    EXPECT_GT(LookOf(*block).flash, 0.0f) << "the hit after the set-up plays";
    EXPECT_EQ(LookOf(*block).number, Utility::ChangeThousandsSeparator(6 * damage));
}

}  // namespace
