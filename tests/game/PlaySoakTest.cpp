#include "game/PlayFixture.hpp"

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/player/Ball.hpp"
#include "game/progression/CharacterDatas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the soak plays; tools/soak.sh asks for more through DV_SOAK_TURNS.
constexpr int kSuiteTurns = 300;
constexpr int kLastStage = 30;
// A volley lasts at most until the return-ball button lights up (10 s after the last ball), the bot's
// press and the 0.25 s recall; anything much longer has stalled.
constexpr double kVolleyLimit = 20;
// From a volley's end to the next aim: the ready sequence, the rows' move, the enemy's move.
constexpr double kTurnChangeLimit = 6;
// A pooled effect, badge or rocket is given back within a few seconds of its spawn.
constexpr double kEffectLifetimeLimit = 5;
// A fired ball is on its way within a frame; one still at rest a second later never left.
constexpr double kLaunchLimit = 1;

// Run n's stage: every third run a boss (stages 6 to 30 in turn), the others spread over the ordinary
// stages from 1 to 30 (a stride of 7 visits every one before any comes back).
int StageOfRun(int run) {
    if (run % 3 == 2) return 6 * (1 + (run / 3) % (kLastStage / 6));
    static const std::vector<int> ordinary = [] {
        std::vector<int> stages;
        for (int i = 0; i < kLastStage; ++i) {
            const int stage = 1 + (i * 7) % kLastStage;
            if (stage % 6 != 0) stages.push_back(stage);
        }
        return stages;
    }();
    const int nth = run - run / 3;
    return ordinary[static_cast<std::size_t>(nth) % ordinary.size()];
}

int SoakTurns() {
    const char* asked = std::getenv("DV_SOAK_TURNS");
    const int turns = asked ? std::atoi(asked) : 0;
    return turns > 0 ? turns : kSuiteTurns;
}

// Watches the pools of the play scene every frame: the short-lived copies must come back, and what
// the field holds must be exactly what the row and cell pools have handed out.
class PoolWatch {
  public:
    // Answers a fault, or an empty text.
    std::string Frame(double now) {
        CtrPool* pool = CtrPool::instance();
        if (!pool) {
            since_.clear();
            return {};
        }
        std::map<const dv::GameObject*, double> seen;
        for (const dv::PrefabRef& shortLived :
             {pool->pFxBlockHit, pool->pFxBlockBoom, pool->pFxBallGet, pool->pComboEffect, pool->pRoket}) {
            for (const dv::Ref<dv::GameObject>& copy : Active(shortLived)) {
                if (!copy) continue;
                auto it = since_.find(copy.get());
                const double from = it == since_.end() ? now : it->second;
                if (now - from > kEffectLifetimeLimit) return "a " + copy->name() + " was never given back";
                seen[copy.get()] = from;
            }
        }
        since_ = std::move(seen);
        return {};
    }

    // At the start of an aim: no ball out, and every row and cell handed out is on the field.
    static std::string AtAim() {
        CtrPool* pool = CtrPool::instance();
        CtrBlock* field = CtrBlock::instance();
        Player* player = Player::instance();
        if (!pool || !field || !player) return {};
        if (player->selectBall && !Active(player->selectBall).empty()) return "balls still out at the aim";
        std::size_t rows = field->TopBlockGroup ? 1 : 0;
        std::size_t cells = 0;
        auto countCells = [&](const BlockGroup* row) {
            if (row) cells += row->blockBases.size();
        };
        for (const auto& row : field->blockGroups) {
            rows += row ? 1 : 0;
            countCells(row.get());
        }
        countCells(field->TopBlockGroup.get());
        const std::size_t rowsOut = Active(pool->pBlockGroups).size();
        const std::size_t cellsOut = Active(pool->pBlockDefault).size() + Active(pool->pBlockAddBall).size();
        if (rowsOut != rows || cellsOut != cells) {
            std::ostringstream fault;
            fault << rowsOut << " rows and " << cellsOut << " cells out for " << rows << " rows and " << cells
                  << " cells on the field";
            return fault.str();
        }
        return {};
    }

  private:
    static const std::vector<dv::Ref<dv::GameObject>>& Active(const dv::PrefabRef& prefab) {
        static const std::vector<dv::Ref<dv::GameObject>> none;
        for (const auto& [key, pool] : PoolManager::registry()) {
            if (key.get() == prefab.get() && pool) return pool->active;
        }
        return none;
    }

    std::map<const dv::GameObject*, double> since_;
};

// Every ball fired leaves the launcher: one that sits where it was spawned only ever comes back by
// the recall, and its volley takes the full ten seconds.
class LaunchWatch {
  public:
    std::string Frame(double now) {
        Player* player = Player::instance();
        std::map<const Ball*, Flight> seen;
        if (player) {
            for (const dv::Ref<Ball>& ball : player->activeBall) {
                if (!ball || !ball->rb) continue;
                auto it = flights_.find(ball.get());
                Flight flight = it == flights_.end()
                                    ? Flight{now, ball->transform().position().xy(), false, -1e9f}
                                    : it->second;
                flight.moved = flight.moved || ball->rb->velocity().length() > 1 ||
                               (ball->transform().position().xy() - flight.from).length() > 0.05f;
                const auto* collider = ball->gameObject().GetComponent<dv::CircleCollider2D>();
                if (collider && collider->enabled()) {
                    flight.clearance =
                        std::max(flight.clearance, ball->transform().position().y - collider->worldRadius() -
                                                       player->transform().position().y);
                }
                if (!flight.moved && now - flight.since > kLaunchLimit) {
                    return "a fired ball never left the launcher (" + ball->gameObject().name() + ")";
                }
                if (collider && !collider->enabled() && !player->isReturnBall && StraightHome(flight))
                    return StraightHomeFault(now, flight);
                seen[ball.get()] = flight;
            }
            // The first ball home leaves the list at once.
            for (const auto& [ball, flight] : flights_) {
                if (!seen.count(ball) && !player->isReturnBall && StraightHome(flight))
                    return StraightHomeFault(now, flight);
            }
        }
        flights_ = std::move(seen);
        return {};
    }

  private:
    struct Flight {
        double since;
        dv::Vec2 from;
        bool moved;
        // How far its lowest point has been above the launcher's line.
        float clearance = -1e9f;
    };
    // Home on its own without ever having risen clear of the home strip below the launcher's line.
    static bool StraightHome(const Flight& flight) { return flight.clearance <= 0; }
    static std::string StraightHomeFault(double now, const Flight& flight) {
        return "a ball came home " + std::to_string(now - flight.since) + " s after its launch from x " +
               std::to_string(flight.from.x) + " without rising clear of the line";
    }
    std::map<const Ball*, Flight> flights_;
};

class PlaySoakTest : public PlayTest {};

TEST_F(PlaySoakTest, TheBotPlaysStagesAndBossesWithoutAStallALeakOrAnError) {
    const int turnsWanted = SoakTurns();
    dv::LogCapture log;
    SetUpPlay();
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    ASSERT_NE(catalogue, nullptr);
    const int characters = static_cast<int>(catalogue->stageDifficultDatas.size());

    auto* bot = dv::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    bot->settings.seed = 2024;
    int runsReported = 0, clears = 0, gameOvers = 0, bossRuns = 0;
    bot->onRunEnd = [&](const AutoPlayer::RunReport& report) {
        runsReported += 1;
        (report.cleared ? clears : gameOvers) += 1;
        bossRuns += report.boss ? 1 : 0;
    };

    PoolWatch pools;
    LaunchWatch launches;
    int turns = 0;
    int run = 0;
    while (turns < turnsWanted) {
        const int stage = StageOfRun(run);
        SCOPED_TRACE("run " + std::to_string(run) + ", stage " + std::to_string(stage));
        // Every other run takes the continue when it is offered; the character changes each run.
        bot->settings.takeContinue = run % 2 == 1;
        RunRequest request;
        request.stageNo = stage;
        request.isBoss = stage % 6 == 0;
        request.characterIndex = run % characters;
        StartRun(request);

        const int reportedBefore = runsReported;
        int lastTurn = 0;
        double volleyStart = -1, volleyEnd = -1;
        std::string fault;
        auto step = [&] {
            const double now = dv::Time::time();
            if (fault.empty()) fault = pools.Frame(now);
            if (fault.empty()) fault = launches.Frame(now);
            CtrGame* game = CtrGame::instance();
            Player* player = Player::instance();
            if (game && player && game->isStart && !game->isGameOver) {
                const bool flying = !player->activeBall.empty();
                if (flying && volleyStart < 0) volleyStart = now;
                if (!flying && volleyStart >= 0) {
                    if (now - volleyStart > kVolleyLimit)
                        fault = "a volley flew " + std::to_string(now - volleyStart) + " s";
                    volleyStart = -1;
                    volleyEnd = now;
                }
                if (flying && now - volleyStart > kVolleyLimit) fault = "a volley never came home";
                if (!game->IsLock()) {
                    if (game->turnCount != lastTurn) {
                        if (fault.empty()) fault = PoolWatch::AtAim();
                        turns += game->turnCount > lastTurn ? game->turnCount - lastTurn : 0;
                        lastTurn = game->turnCount;
                    }
                    volleyEnd = -1;
                } else if (volleyEnd >= 0 && !flying && now - volleyEnd > kTurnChangeLimit) {
                    fault = "the turn change after a volley never ended";
                }
            }
            return !fault.empty() || runsReported > reportedBefore;
        };
        // Even a long run of a tall field ends well within this.
        ASSERT_TRUE(RunUntil(step, 1800, "the run to end"));
        ASSERT_EQ(fault, "") << "at turn " << lastTurn;
        ASSERT_EQ(log.count(dv::LogLevel::Error), 0) << log.entries().back().message;
        run += 1;
    }

    EXPECT_GE(turns, turnsWanted);
    EXPECT_EQ(runsReported, run);
    EXPECT_EQ(bot->counters().runs, run);
    EXPECT_GT(clears, 0);
    EXPECT_GT(bot->counters().volleys, 0);
    EXPECT_GT(bot->counters().rockets, 0);
    EXPECT_GT(bot->counters().steepNearWall, 0) << "the bot's aims cover steep shots beside a wall";
    RecordProperty("turns", turns);
    RecordProperty("runs", run);
    std::printf(
        "soak: %d turns in %d runs (%d cleared, %d lost, %d boss runs), %d volleys, %d recalls, "
        "%d rockets, %d continues asked, %d steep shots beside a wall\n",
        turns, run, clears, gameOvers, bossRuns, bot->counters().volleys, bot->counters().recalls,
        bot->counters().rockets, bot->counters().continues, bot->counters().steepNearWall);
}

}  // namespace
