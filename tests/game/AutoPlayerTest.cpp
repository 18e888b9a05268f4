/*
 * Lets the auto player act in a running stage and checks its choices: recalling a volley, firing
 * the rocket, and taking or declining the continue. Two plain tests check its static helpers
 * without a stage. The others start a stage and use RunUntil to wait for a condition within a
 * limit, then read the bot's counters, the game's singletons and the report kept by the run-end
 * callback.
 */
#include "game/PlayFixture.hpp"

#include "engine/platform/AdsStandIn.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/player/ButtonRocket.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

class AutoPlayerTest : public PlayTest {
  protected:
    AutoPlayerTest() {
        SetUpPlay();
        bot = dv::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        bot->onRunEnd = [this](const AutoPlayer::RunReport& report) { reported = report; };
    }

    AutoPlayer* bot = nullptr;
    // Empty until a run ends, which lets a test tell "no report yet" from a report of zeros.
    std::optional<AutoPlayer::RunReport> reported;
};

TEST(AutoPlayerAim, ThePressPointIsTheFarthestPointOfTheAimInsideTheField) {
    const dv::Vec2 pivot{0, -4};
    const dv::Vec2 low{-2.8f, -3.75f}, high{2.8f, 2.4f};
    struct Case {
        float angle;
        dv::Vec2 expected;
    };
    // Positive angles lean left. At 45 degrees the side is reached after 2.8 units across and as
    // many up, so y is -4 + 2.8 = -1.2; the top would need 6.4 units.
    const Case cases[] = {
        {0, {0, 2.4f}},
        // 45 degrees to the left meets the left side before the top.
        {45, {-2.8f, -1.2f}},
        {-45, {2.8f, -1.2f}},
    };
    for (const Case& c : cases) {
        const dv::Vec2 at = AutoPlayer::AimPoint(pivot, c.angle, low, high);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.angle;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.angle;
    }
}

TEST(AutoPlayerRunLine, NamesTheStageTheBossFlagTheTurnsTheScoreAndTheOutcome) {
    EXPECT_EQ(AutoPlayer::RunLine({12, true, 31, 4520, false}),
              "RUN stage=12 boss=1 turns=31 score=4520 outcome=gameover");
    EXPECT_EQ(AutoPlayer::RunLine({1, false, 9, 0, true}),
              "RUN stage=1 boss=0 turns=9 score=0 outcome=clear");
}

TEST_F(AutoPlayerTest, ItRecallsAVolleyOnceTheReturnButtonLightsUp) {
    bot->settings.useRocket = false;
    ASSERT_TRUE(StartStage(4));
    // The button lights up almost at once, long before the balls could be home.
    Player::instance()->maxDuration = 0.05f;
    // Waits for balls in flight first, because the empty list before the shot would satisfy the
    // recall check at once.
    ASSERT_TRUE(RunUntil([] { return !Player::instance()->activeBall.empty(); }, 5, "the first volley"));
    ASSERT_TRUE(RunUntil([] { return Player::instance()->activeBall.empty(); }, 3, "the recall"));
    EXPECT_EQ(bot->counters().recalls, 1);
    EXPECT_TRUE(Player::instance()->isReturnBall);
    ASSERT_TRUE(RunUntil([] { return CtrGame::instance()->turnCount == 2; }, 3, "the next turn"));
}

TEST_F(AutoPlayerTest, ItFiresTheRocketUpAColumnOnceItIsReady) {
    ASSERT_TRUE(StartStage(7));
    ButtonRocket* rocket = CtrGame::instance()->buttonRocket.get();
    ASSERT_NE(rocket, nullptr);
    // Filling the count and then reloading readies the rocket without playing the turns for it.
    rocket->setReloadCount(rocket->ReloadMaxCount());
    rocket->Reload();
    // The shot counts as done only when it has been counted and the aiming area is hidden again.
    auto launched = [&] { return bot->counters().rockets == 1 && !rocket->rocketArea->activeSelf(); };
    ASSERT_TRUE(RunUntil(launched, 3, "the rocket"));
    const dv::PrefabRef roket = CtrPool::instance()->pRoket;
    const auto& pools = PoolManager::registry();
    // Pools are keyed by prefab, so the rocket's pool is found by comparing the prefab pointers.
    const auto pool =
        std::find_if(pools.begin(), pools.end(), [&](const auto& p) { return p.first.get() == roket.get(); });
    ASSERT_NE(pool, pools.end());
    EXPECT_EQ(pool->second->active.size(), 1u) << "a rocket flies";
    EXPECT_FALSE(rocket->isRocketReady);
    EXPECT_TRUE(Player::instance()->gameObject().activeSelf()) << "the launcher is back";
}

struct ContinueCase {
    bool takeContinue;
    bool resumed;
};

TEST_F(AutoPlayerTest, AtGameOverItTakesTheContinueOrDeclinesIt) {
    for (const ContinueCase c : {ContinueCase{true, true}, ContinueCase{false, false}}) {
        SCOPED_TRACE(c.takeContinue ? "takes" : "declines");
        // Clears the stored report so that one seen below belongs to this case.
        reported.reset();
        bot->settings.takeContinue = c.takeContinue;
        ASSERT_TRUE(StartStage(4));
        // Game over is called directly, so the bot's answer is tested without losing a stage
        // first.
        CtrGame::instance()->GameOver();
        if (c.resumed) {
            ASSERT_TRUE(RunUntil([] { return !CtrGame::instance()->isGameOver; }, 20, "the continue"));
            EXPECT_TRUE(CtrGame::instance()->isContinue);
            EXPECT_EQ(bot->counters().continues, 1);
            // A taken continue keeps the run going, so no report may have arrived.
            EXPECT_FALSE(reported.has_value());
        } else {
            // Declining ends the run: the report must say not cleared, and the result scene must
            // be active by then.
            ASSERT_TRUE(RunUntil([&] { return reported.has_value(); }, 20, "the report"));
            EXPECT_FALSE(reported->cleared);
            EXPECT_EQ(reported->stage, 4);
            EXPECT_EQ(engine->activeScene().name(), Data::scene_result);
        }
    }
}

}  // namespace
