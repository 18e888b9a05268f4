// Whole play frames, headless, at 540 x 960 with the software renderer: the tallest play scene with
// its ten rows full of blocks (hard enough to stay whole for any run), the boss above them, and 50 to
// 3,200 balls in flight hitting them (hit sparks, enemy bursts and floating numbers included). Each
// volley is played from the same seed drawn and undrawn; 200 and 800 balls take turns over several
// rounds so that both see the same machine, and the best round counts. Reports milliseconds per
// frame and per fixed step, how they grow with the ball count, a drawn frame at 4x (four fixed steps
// a frame, as fast-forward plays), and the allocations per warm frame, C heap (malloc, calloc,
// realloc) and C++ heap alike. Last, the drawn 800-ball frame once in each of ten fresh processes,
// and how far the slowest is from the fastest.
#include "engine/core/Core.hpp"
#include "engine/core/Time.hpp"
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

#include <sched.h>
#include <stdlib.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

// --- allocation counter -------------------------------------------------------------------------------
// The C allocator is replaced for the whole process: SDL's temporary surfaces, the font library and
// operator new (which calls malloc) all come through here. Under the address sanitizer, which owns
// the allocator itself, nothing is counted.

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};

[[maybe_unused]] void Count() {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 12;
// Blocks that hold out for any measurement, so the field stays full (at 3,200 balls the field takes
// some two thousand hits a step).
constexpr int kBlockHealth = 1000000000;
constexpr int kEnemyHealth = 1000000000;
// Balls enter a few per frame, like a volley, and spread over the field before the clock starts.
constexpr int kBallsPerFrame = 20;
constexpr double kSettleSeconds = 3;
int gMeasuredFrames = 240;

// Timestamps of the frame's stages, taken by a system added after all the others.
class FrameStages : public dv::EngineSystem {
  public:
    void onInput(const std::vector<dv::Input::Event>&) override { input = Clock::now(); }
    void onFixedStep(float) override {
        fixedEnd = Clock::now();
        ++fixedSteps;
    }
    void onAfterSequences() override { updated = Clock::now(); }
    void onRender() override { rendered = Clock::now(); }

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
    double stepMs = 0;
    double allocationsPerFrame = 0;
    // Ball hits on blocks per ball and fixed step: the same at every size when the volleys are the
    // same kind of load, so that the step's growth shows what the size alone costs.
    double blockHitsPerBallStep = 0;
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

// The health left in the field's blocks; no block breaks in a measured run, so what a stretch of
// play takes off it counts the hits.
long long HealthLeft() {
    long long left = 0;
    auto add = [&](const BlockGroup* row) {
        if (!row) return;
        for (const auto& cell : row->blockBases) {
            if (cell && !cell->isBall) left += cell->blockHealth;
        }
    };
    CtrBlock* field = CtrBlock::instance();
    for (const auto& row : field->blockGroups) add(row.get());
    add(field->TopBlockGroup.get());
    return left;
}

// The balls stay in flight: the home strip goes and a floor takes its place under the launcher.
void CloseTheFloor() {
    for (dv::GameObject* root : dv::Engine::get().activeScene().rootObjects()) {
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

// Plays one volley of `balls` and measures gMeasuredFrames warm frames of it, each running `speed`
// fixed steps (the fast-forward's clock), `windows` times over: the fastest window's times count, the
// allocations of all of them.
Figures PlayVolley(dv::Engine& engine, dv::RenderSystem& render, int balls, bool drawn, int speed = 1,
                   int windows = 1) {
    dv::Random::Seed(7);
    render.SetRenderingEnabled(drawn);
    engine.LoadScene(PlaySceneName(PlaySceneVariant::Tall10));
    engine.tick(0);
    engine.runSeconds(1.0, kFrame);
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
        engine.tick(kFrame);
    }
    engine.runSeconds(kSettleSeconds, kFrame);

    auto* stages = engine.system<FrameStages>();
    Figures f;
    f.frameMs = 1e30;
    dv::Time::setTimeScale(static_cast<float>(speed));
    // One frame at the new speed first, so the measured ones are all alike.
    engine.tick(kFrame);
    long long allocations = 0;
    const long long healthBefore = HealthLeft();
    const int stepsBefore = stages->fixedSteps;
    for (int w = 0; w < windows; ++w) {
        Figures window;
        gAllocations = 0;
        gCounting = true;
        for (int i = 0; i < gMeasuredFrames; ++i) {
            const Clock::time_point start = Clock::now();
            engine.tick(kFrame);
            const Clock::time_point end = Clock::now();
            window.frameMs += Ms(end - start);
            window.fixedMs += Ms(stages->fixedEnd - stages->input);
            window.updateMs += Ms(stages->updated - stages->fixedEnd);
            if (drawn) window.renderMs += Ms(stages->rendered - stages->updated);
        }
        gCounting = false;
        allocations += gAllocations.load();
        window.frameMs /= gMeasuredFrames;
        window.fixedMs /= gMeasuredFrames;
        window.stepMs = window.fixedMs / speed;
        window.updateMs /= gMeasuredFrames;
        window.renderMs /= gMeasuredFrames;
        if (window.frameMs < f.frameMs) f = window;
    }
    dv::Time::setTimeScale(1);
    f.allocationsPerFrame = static_cast<double>(allocations) / (gMeasuredFrames * windows);
    const std::size_t flying = player->activeBall.size();
    const int damage = std::max(1, CtrEnemy::instance()->playerDamage);
    const int steps = std::max(1, stages->fixedSteps - stepsBefore);
    f.blockHitsPerBallStep = static_cast<double>(healthBefore - HealthLeft()) / damage / steps / balls;
    std::printf(
        "%4d balls (%4zu in flight) %-7s x%d  frame %6.2f ms  per step %6.3f ms  update %5.2f ms  "
        "render %6.2f ms  %7.1f allocs/frame  %.3f block hits/ball/step\n",
        balls, flying, drawn ? "drawn" : "undrawn", speed, f.frameMs, f.stepMs, f.updateMs, f.renderMs,
        f.allocationsPerFrame, f.blockHitsPerBallStep);
    return f;
}

// Every volley, round after round so that each size sees the same machine; the fastest round counts for
// the times and the most allocating one for the allocations.
void MeasureAll(dv::Engine& engine, dv::RenderSystem& render) {
    struct Kind {
        int balls;
        bool drawn;
        int speed;
    };
    const Kind kinds[] = {{50, true, 1},   {50, false, 1},  {200, true, 1},   {800, true, 1},
                          {200, false, 1}, {800, false, 1}, {3200, false, 1}, {800, true, 4}};
    constexpr int kRounds = 3;
    std::vector<Figures> best(std::size(kinds));
    for (Figures& b : best) b.frameMs = b.stepMs = 1e30;
    double mostAllocations = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            const Figures f = PlayVolley(engine, render, kinds[k].balls, kinds[k].drawn, kinds[k].speed);
            const double allocations = std::max(best[k].allocationsPerFrame, f.allocationsPerFrame);
            if (f.frameMs < best[k].frameMs) best[k] = f;
            best[k].allocationsPerFrame = allocations;
            mostAllocations = std::max(mostAllocations, allocations);
        }
    }
    auto of = [&](int balls, bool drawn, int speed) -> const Figures& {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            if (kinds[k].balls == balls && kinds[k].drawn == drawn && kinds[k].speed == speed) return best[k];
        }
        return best[0];
    };
    std::printf("best of %d rounds:\n", kRounds);
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        std::printf("  %4d balls %-7s x%d  frame %6.3f ms  per step %6.3f ms  %7.1f allocs/frame\n",
                    kinds[k].balls, kinds[k].drawn ? "drawn" : "undrawn", kinds[k].speed, best[k].frameMs,
                    best[k].stepMs, best[k].allocationsPerFrame);
    }
    std::printf("RESULT play_frame_800=%.3f ms\n", of(800, true, 1).frameMs);
    std::printf("RESULT play_growth_200_800=%.2f x\n", of(800, true, 1).frameMs / of(200, true, 1).frameMs);
    std::printf("RESULT play_step_800=%.3f ms\n", of(800, false, 1).stepMs);
    // 4.0 is linear. Each ball does the same work at both sizes (the hits below); what grows faster
    // is the memory a step walks through, which leaves the caches as the volley grows.
    std::printf(
        "block hits per ball and step: %.3f at 800 balls, %.3f at 3,200 (equal when both are the same kind "
        "of load)\n",
        of(800, false, 1).blockHitsPerBallStep, of(3200, false, 1).blockHitsPerBallStep);
    std::printf("RESULT play_step_growth_800_3200=%.2f x\n",
                of(3200, false, 1).stepMs / of(800, false, 1).stepMs);
    std::printf("RESULT play_frame_800_x4=%.3f ms\n", of(800, true, 4).frameMs);
    std::printf("RESULT play_allocs_per_frame=%.1f allocs\n", mostAllocations);
}

// The drawn 800-ball frame in `processes` fresh processes one after another (this program again, with
// --fresh-frame-800): what each process's cache and heap happen to do must not change it. Each process
// counts its fastest of ten windows of 60 frames, so that what the machine does meanwhile weighs less.
void MeasureSpread(int processes) {
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // All on the core this one runs on (the children inherit it): on a shared machine some cores are
    // busier than others, and which one the scheduler picks would decide more than the process does.
    if (const int core = sched_getcpu(); core >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    std::vector<double> frames;
    for (int i = 0; i < processes && !error; ++i) {
        const std::string command = "'" + self + "' --fresh-frame-800";
        FILE* child = popen(command.c_str(), "r");
        if (!child) break;
        char line[256];
        double ms = 0;
        while (std::fgets(line, sizeof line, child)) std::sscanf(line, "FRESH %lf", &ms);
        if (pclose(child) == 0 && ms > 0) frames.push_back(ms);
    }
    if (frames.size() < 2) {
        std::printf("the fresh processes could not be measured\n");
        return;
    }
    std::printf("play_frame_800 in %zu fresh processes:", frames.size());
    for (double ms : frames) std::printf(" %.3f", ms);
    const auto [fastest, slowest] = std::minmax_element(frames.begin(), frames.end());
    std::printf(" ms\nRESULT play_frame_800_spread=%.1f %%\n", (*slowest / *fastest - 1) * 100);
}

}  // namespace

// With arguments, plays one volley for a profiler: bench_play <balls> <drawn|undrawn> [frames [speed]];
// `bench_play --spread [processes]` measures only the spread across fresh processes.
int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--spread") {
        MeasureSpread(argc > 2 ? std::max(2, std::atoi(argv[2])) : 10);
        return 0;
    }
    dv::Log::SetConsoleEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "dv-bench-play-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    dv::PlayerPrefs::Open(folder);
    {
        dv::Engine engine;
        dv::RenderSystem* render =
            dv::RenderSystem::Create(engine, {.headless = true, .width = 540, .height = 960});
        if (!render) return 1;
        dv::CanvasSystem::install(engine);
        GameSetup setup = SetUpGame(engine, RunOptions{});
        if (engine.quitRequested()) return 1;
        PlayManager::Instance();
        GameData::SelectStageNo = kStage;
        GameData::BossStage = true;
        // Makes the physics world before the stage clock joins, so the clock's fixed-step stamp
        // follows the physics step.
        dv::PhysicsWorld::get();
        engine.addSystem(std::make_unique<FrameStages>());

        if (first == "--fresh-frame-800") {
            gMeasuredFrames = 60;
            const Figures f = PlayVolley(engine, *render, 800, true, 1, 10);
            std::printf("FRESH %.4f\n", f.frameMs);
        } else if (argc >= 3 && argc <= 5) {
            if (argc >= 4) gMeasuredFrames = std::max(1, std::atoi(argv[3]));
            const int speed = argc == 5 ? std::clamp(std::atoi(argv[4]), 1, 8) : 1;
            PlayVolley(engine, *render, std::atoi(argv[1]), std::string(argv[2]) != "undrawn", speed);
        } else {
            MeasureAll(engine, *render);
        }
        engine.LoadScene(PlaySceneName(PlaySceneVariant::Standard));
        engine.tick(0);
    }
    dv::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (argc == 1) MeasureSpread(10);
    return 0;
}
