#pragma once

#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/art/GameArt.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/block/Block.hpp"
#include "game/play/block/BlockBall.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/block/BlockTemplates.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/ui/ComboEffect.hpp"
#include "game/scenes/PlayScene.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <algorithm>
#include <string>
#include <vector>

// What a fixture run is played with.
struct BlockFieldRun {
    int stage = 0;
    int damage = 1;
    bool boss = false;
    bool tutorial = false;
};

// A small play field for the turn loop and the block field, until the real play scene exists: the
// pools with the block templates, nine row positions from y = 4 down to y = -4, six columns, the top
// row's place, the turn loop, a bare HUD (no popups) and an enemy whose damage the test chooses.
// The enemy is disabled, so it never sets itself up; only its fields are read.
class BlockFieldTest : public GameTest {
  protected:
    static constexpr int kSteps = 9;
    static constexpr int kColumns = 6;
    static constexpr float kRowZeroY = 4.0f;
    static constexpr float kTopRowY = 5.2f;

    BlockFieldTest() { RegisterGameArt(); }

    // Builds the field and runs its creation; the first frame (the run's start-up) is left to the test.
    void Build(BlockFieldRun run = {}) {
        GameData::SelectStageNo = run.stage;
        GameData::BossStage = run.boss;
        {
            dv::ConstructionScope scope;
            pool = BuildPools(engine->activeScene());

            auto* fieldObject = dv::GameObject::Create("CtrBlock");
            field = fieldObject->AddComponent<CtrBlock>();
            SceneRegistry::Register(*field);
            for (int i = 0; i < kSteps; ++i) {
                auto* step = dv::GameObject::Create("Y" + std::to_string(i), &fieldObject->transform());
                step->transform().setPosition({0, kRowZeroY - static_cast<float>(i)});
                field->transfomY.emplace_back(&step->transform());
            }
            for (int i = 0; i < kColumns; ++i) {
                auto* slot = dv::GameObject::Create("Slot" + std::to_string(i), &fieldObject->transform());
                slot->transform().setPosition({static_cast<float>(i) - 2.5f, kRowZeroY});
                field->firstTransform.emplace_back(&slot->transform());
            }
            auto* top = dv::GameObject::Create("TopY", &fieldObject->transform());
            top->transform().setPosition({0, kTopRowY});
            field->TransformYzero = &top->transform();
            field->blockSprites = BlockTemplates::BlockLookSprites();

            game = dv::GameObject::Create("CtrGame")->AddComponent<CtrGame>();
            CtrGame::Register(*game);
            game->IsTuto = run.tutorial;
            continueButton = dv::GameObject::Create("ContinueButton");
            game->ContinuButton = continueButton;

            ui = dv::GameObject::Create("CtrUI")->AddComponent<CtrUI>();
            SceneRegistry::Register(*ui);
            enemy = dv::GameObject::Create("CtrEnemy")->AddComponent<CtrEnemy>();
            SceneRegistry::Register(*enemy);
            enemy->setEnabled(false);
        }
        enemy->playerDamage = run.damage;
        enemy->enemyHealth = enemy->enemyCurrentHp = 1000;
    }

    // Builds the field and runs the start-up until the first aim may begin.
    void Start(BlockFieldRun run = {}) {
        Build(run);
        Step(0.7);
    }

    void Step(double seconds) { engine->runSeconds(seconds, 1.0 / 60.0); }

    // A moving row at position `numY`, filled with `cells` cells of `health`, every one a numbered
    // block unless `withAddBall` (then the first is an extra-ball cell).
    BlockGroup* Row(int numY, int cells, int health, bool withAddBall = false) {
        dv::GameObject* copy = PoolManager::Spawn(pool->pBlockGroups, field->transfomY[numY]->position(), 0);
        auto* row = copy->GetComponent<BlockGroup>();
        field->blockGroups.emplace_back(row);
        // Past stage 5 with the enemy past half its health, rows have no extra-ball cell.
        const int stage = GameData::SelectStageNo;
        const int least = game->minBlockCount, most = game->maxBlockCount;
        game->minBlockCount = game->maxBlockCount = cells;
        // Stages 0 to 5 share a special look, so the stage can be moved to 5 without changing it.
        if (!withAddBall) GameData::SelectStageNo = std::max(stage, 5);
        row->SetBlockGroup(numY, health, withAddBall ? 0.0f : 1.0f);
        GameData::SelectStageNo = stage;
        game->minBlockCount = least;
        game->maxBlockCount = most;
        return row;
    }

    static std::vector<Block*> Blocks(const BlockGroup& row) {
        std::vector<Block*> out;
        for (const auto& cell : row.blockBases) {
            if (auto* block = dynamic_cast<Block*>(cell.get())) out.push_back(block);
        }
        return out;
    }
    static std::vector<BlockBall*> Balls(const BlockGroup& row) {
        std::vector<BlockBall*> out;
        for (const auto& cell : row.blockBases) {
            if (auto* ball = dynamic_cast<BlockBall*>(cell.get())) out.push_back(ball);
        }
        return out;
    }
    static std::string Label(const Block& block) { return block.textHealht ? block.textHealht->text : ""; }

    // A ball hit on a cell, as the physics would deliver it.
    static void Hit(BlockBase& cell) { cell.InDamage(dv::Collision2D{}); }

    CtrPool* pool = nullptr;
    CtrBlock* field = nullptr;
    CtrGame* game = nullptr;
    CtrUI* ui = nullptr;
    CtrEnemy* enemy = nullptr;
    dv::GameObject* continueButton = nullptr;
};
