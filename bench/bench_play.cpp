// Whole play frames, headless, at 540 x 960 with the software renderer: the tallest play scene with
// its ten rows full of blocks, the boss above them, and 50, 200 or 800 balls in flight hitting them
// (hit sparks, enemy bursts and floating numbers included). Each volley is played twice from the
// same seed: drawn, and with rendering off. Reports milliseconds per frame and per fixed step, how
// the frame grows from 200 to 800 balls, and the allocations per frame once the pools are warm.
#include "engine/core/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "game/GameSetup.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/Player.hpp"
#include "game/scenes/PlayScene.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// --- allocation counter -------------------------------------------------------------------------------

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 12;
// Blocks that hold out for the whole measurement, so the field stays full.
constexpr int kBlockHealth = 90000;
constexpr int kEnemyHealth = 1000000000;
// Balls enter a few per frame, like a volley, and spread over the field before the clock starts.
constexpr int kBallsPerFrame = 20;
constexpr double kSettleSeconds = 3;
int gMeasuredFrames = 240;

// Timestamps of the frame's stages, taken by a system added after all the others.
class FrameStages : public dv::EngineSystem {
  public:
    void OnInput(const std::vector<dv::Input::Event>&) override { input = Clock::now(); }
    void OnFixedStep(float) override {
        fixedEnd = Clock::now();
        ++fixedSteps;
    }
    void OnAfterSequences() override { updated = Clock::now(); }
    void OnRender() override { rendered = Clock::now(); }

    Clock::time_point input, fixedEnd, updated, rendered;
    int fixedSteps = 0;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double frameMs = 0;
    double fixedMs = 0;
    double updateMs = 0;
    double renderMs = 0;
    double allocationsPerFrame = 0;
};

// Fills every moving row position above the launcher's line and hardens the top row and the enemy,
// so that a long volley changes nothing but the numbers.
void FillField() {
    CtrBlock* field = CtrBlock::instance();
    CtrPool* pool = CtrPool::instance();
    CtrGame* game = CtrGame::instance();
    while (!field->blockGroups.empty()) {
        if (BlockGroup* row = field->blockGroups.front().get()) {
            row->Destory(true);
        } else {
            field->blockGroups.erase(field->blockGroups.begin());
        }
    }
    const int moving = static_cast<int>(field->transfomY.size()) - 1;
    const int most = game->maxBlockCount;
    game->minBlockCount = most;
    for (int i = 0; i < moving; ++i) {
        dv::GameObject* copy = PoolManager::Spawn(pool->pBlockGroups, field->transfomY[i]->position(), 0);
        auto* row = copy->GetComponent<BlockGroup>();
        field->blockGroups.emplace_back(row);
        // Progress 1 past stage 5: six numbered blocks, no extra-ball cell.
        row->SetBlockGroup(i, kBlockHealth, 1.0f);
    }
    if (BlockGroup* top = field->TopBlockGroup.get()) {
        for (const auto& cell : top->blockBases) {
            if (cell) cell->SetData(kBlockHealth, false);
        }
    }
    CtrEnemy* enemy = CtrEnemy::instance();
    enemy->enemyHealth = enemy->enemyCurrentHp = kEnemyHealth;
    enemy->Phase75Hp = enemy->Phase50Hp = enemy->Phase25Hp = 0;
}

// The balls stay in flight: the home strip goes and a floor takes its place under the launcher.
void CloseTheFloor() {
    for (dv::GameObject* root : dv::Engine::Get().activeScene().rootObjects()) {
        if (root->name() == "InTrigger") {
            const dv::Vec3 at = root->transform().position();
            root->SetActive(false);
            dv::GameObject* floor = dv::GameObject::Create("Floor");
            floor->transform().setPosition(at);
            floor->AddComponent<dv::BoxCollider2D>(dv::Vec2{8, 1});
            return;
        }
    }
}

Figures PlayVolley(dv::Engine& engine, dv::RenderSystem& render, int balls, bool drawn) {
    dv::Random::Seed(7);
    render.SetRenderingEnabled(drawn);
    engine.LoadScene(PlaySceneName(PlaySceneVariant::Tall10));
    engine.Tick(0);
    engine.RunSeconds(1.0, kFrame);
    FillField();
    CloseTheFloor();

    Player* player = Player::instance();
    std::mt19937 directions(11);
    std::uniform_real_distribution<float> angle(-70, 70);
    int spawned = 0;
    while (spawned < balls) {
        for (int i = 0; i < kBallsPerFrame && spawned < balls; ++i, ++spawned) {
            player->shotRot->transform().setEulerZ(angle(directions));
            dv::GameObject* copy = PoolManager::Spawn(player->selectBall, player->nextPosition, 0);
            if (auto* ball = copy ? copy->GetComponent<Ball>() : nullptr) {
                player->activeBall.emplace_back(ball);
                ball->SetData(1);
            }
        }
        engine.Tick(kFrame);
    }
    engine.RunSeconds(kSettleSeconds, kFrame);

    auto* stages = engine.system<FrameStages>();
    Figures f;
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < gMeasuredFrames; ++i) {
        const Clock::time_point start = Clock::now();
        engine.Tick(kFrame);
        const Clock::time_point end = Clock::now();
        f.frameMs += Ms(end - start);
        f.fixedMs += Ms(stages->fixedEnd - stages->input);
        f.updateMs += Ms(stages->updated - stages->fixedEnd);
        if (drawn) f.renderMs += Ms(stages->rendered - stages->updated);
    }
    gCounting = false;
    f.frameMs /= gMeasuredFrames;
    f.fixedMs /= gMeasuredFrames;
    f.updateMs /= gMeasuredFrames;
    f.renderMs /= gMeasuredFrames;
    f.allocationsPerFrame = static_cast<double>(gAllocations.load()) / gMeasuredFrames;
    const std::size_t flying = player->activeBall.size();
    std::printf(
        "%4d balls (%zu in flight) %-9s  frame %6.2f ms  fixed step %6.2f ms  update %5.2f ms  "
        "render %6.2f ms  %7.1f allocs/frame\n",
        balls, flying, drawn ? "drawn" : "undrawn", f.frameMs, f.fixedMs, f.updateMs, f.renderMs,
        f.allocationsPerFrame);
    return f;
}

}  // namespace

// With arguments, plays one volley for a profiler: bench_play <balls> <drawn|undrawn> [frames].
int main(int argc, char** argv) {
    dv::Log::SetConsoleEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "dv-bench-play-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    dv::PlayerPrefs::Open(folder);
    {
        dv::Engine engine;
        dv::RenderSystem* render =
            dv::RenderSystem::Create(engine, {.headless = true, .width = 540, .height = 960});
        if (!render) return 1;
        dv::CanvasSystem::Install(engine);
        GameSetup setup = SetUpGame(engine, RunOptions{});
        if (engine.quitRequested()) return 1;
        PlayManager::Instance();
        GameData::SelectStageNo = kStage;
        GameData::BossStage = true;
        // Makes the physics world before the stage clock joins, so the clock's fixed-step stamp
        // follows the physics step.
        dv::PhysicsWorld::Get();
        engine.AddSystem(std::make_unique<FrameStages>());

        if (argc == 3 || argc == 4) {
            if (argc == 4) gMeasuredFrames = std::max(1, std::atoi(argv[3]));
            PlayVolley(engine, *render, std::atoi(argv[1]), std::string(argv[2]) != "undrawn");
            return 0;
        }
        std::vector<Figures> drawn;
        std::vector<Figures> undrawn;
        for (int balls : {50, 200, 800}) {
            drawn.push_back(PlayVolley(engine, *render, balls, true));
            undrawn.push_back(PlayVolley(engine, *render, balls, false));
        }
        std::printf("undrawn growth 200 -> 800: %.2f x\n", undrawn[2].frameMs / undrawn[1].frameMs);
        std::printf("RESULT play_frame_800=%.3f ms\n", drawn[2].frameMs);
        std::printf("RESULT play_growth_200_800=%.2f x\n", drawn[2].frameMs / drawn[1].frameMs);
        std::printf("RESULT play_allocs_per_frame=%.1f allocs\n", drawn[2].allocationsPerFrame);
        engine.LoadScene(PlaySceneName(PlaySceneVariant::Standard));
        engine.Tick(0);
    }
    dv::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
