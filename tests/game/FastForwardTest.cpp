/*
 * Fires real volleys and plays whole bot runs to check the speed button, the automatic speed-up
 * and the pause, and that speed and frame rate leave a run's outcome alone. FastForwardTest starts
 * a stage, disables the home trigger so that a volley stays in flight, then taps buttons and
 * compares the speed with the engine's time scale and fixed step count. DeterminismTest rebuilds
 * engine, preferences, clock and random seed for each run, because its comparisons mean something
 * only from an equal start. Its runs yield a result line and one text picture of the field per
 * turn, which are compared as strings.
 */
#include "game/PlayFixture.hpp"

#include "engine/platform/AdsStandIn.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameAnimations.hpp"
#include "game/play/FastForward.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/autoplay/RunRecorder.hpp"
#include "game/play/autoplay/RunReplay.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/ui/PopupPause.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the player sees of the field when a turn is ready to aim: turn, score, volley, launch point,
// the enemy's health and every cell's place and number.
std::string FieldPicture() {
    std::string out;
    char buffer[96];
    const CtrGame* game = CtrGame::instance();
    const Player* player = Player::instance();
    const PlayManager* manager = PlayManager::Instance();
    const CtrEnemy* enemy = CtrEnemy::instance();
    // A missing singleton prints as -1, or 0 for the launch point, so a picture can be taken at
    // any moment and an absence shows up as a difference.
    std::snprintf(buffer, sizeof buffer, "turn %d score %d balls %d x %.5f enemy %d |",
                  game ? game->turnCount : -1, manager ? manager->score : -1,
                  player ? player->ballMaxCount : -1, player ? player->nextPosition.x : 0.0f,
                  enemy ? enemy->enemyCurrentHp : -1);
    out += buffer;
    if (const CtrBlock* field = CtrBlock::instance()) {
        auto cells = [&](const BlockGroup* row) {
            if (!row) return;
            // Cells are written in list order, so two fields with the same cells stored in another
            // order give different pictures.
            for (const auto& cell : row->blockBases) {
                // Destroyed cells may still sit in the row's list, so they are left out here.
                if (!cell || cell->isDestory) continue;
                const dv::Vec3 at = cell->transform().position();
                // The buffer is reused for each cell, which works because it is appended to the
                // result straight away. A cell at (1.5, -2) with 7 left adds " 1.500,-2.000:7".
                std::snprintf(buffer, sizeof buffer, " %.3f,%.3f:%d", at.x, at.y, cell->blockHealth);
                out += buffer;
            }
        };
        for (const auto& row : field->blockGroups) cells(row.get());
        // The top group is held apart from the list of rows, so it needs a call of its own; the
        // lambda accepts null for it.
        cells(field->TopBlockGroup.get());
    }
    return out;
}

// Presses the centre of a shown UI element, a press and a release in one frame.
void Tap(const dv::GameObject& target) {
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&target.transform());
    // A fatal assertion leaves only this function, so the calling test carries on after a failed
    // tap.
    ASSERT_NE(rect, nullptr);
    const dv::Vec2 at = rect->worldRect().center();
    // The two events are only queued. The engine has to be stepped after a tap before a test looks
    // at its effect.
    dv::Input::QueuePointerDown(at);
    dv::Input::QueuePointerUp(at);
}

// The balls of these volleys never come home: the home line is gone, so a volley flies on.
void CloseTheHomeLine() {
    // This searches the roots of the active scene, so it has to come after the stage has started
    // and before the volley is fired.
    for (dv::GameObject* root : dv::Engine::get().activeScene().rootObjects()) {
        if (root->name() == "InTrigger") root->SetActive(false);
    }
}

class FastForwardTest : public PlayTest {
  protected:
    FastForwardTest() {
        // Drawn only when a shot is asked for (DV_PLAY_SHOTS).
        SetUpPlay({}, true);
    }

    // Fires one volley straight up through the launcher's own firing, with balls enough to fly long.
    void Fire(int balls = 60) {
        Player* player = Player::instance();
        // Both counts are set together, so the volley has exactly this many balls whatever the
        // stage gave the player.
        player->ballMaxCount = player->ballCount = balls;
        player->ShotBall();
    }

    FastForward* speed() { return FastForward::instance(); }
    // A missing button counts as hidden, but the FastForward instance itself has to exist, so a
    // stage must have been started.
    bool ButtonShown() { return speed()->button && speed()->button->activeInHierarchy(); }

    // Fires a never-ending volley on stage 3 (auto speed off) and taps the button `taps` times once it
    // shows, a tenth of a second apart.
    ::testing::AssertionResult SpeedUpAVolley(int taps) {
        // With the automatic speed off, the taps below are the only thing that raises the speed.
        GameData::AutoSpeedOff = true;
        if (!StartStage(3)) return ::testing::AssertionFailure() << "stage 3 did not start";
        CloseTheHomeLine();
        Fire();
        // The button appears after about two seconds of flight, so a limit of three leaves room
        // without hiding a late one.
        if (!RunUntil([&] { return ButtonShown(); }, 3, "the button"))
            return ::testing::AssertionFailure() << "no button";
        Step(0.2);
        // The speed goes 1x, 2x, 4x and round again, so one tap gives 2x and two give 4x.
        for (int i = 0; i < taps; ++i) {
            Tap(*speed()->button);
            Step(0.1);
        }
        return ::testing::AssertionSuccess();
    }
};

dv::GameObject* Find(std::string_view name) {
    return dv::Engine::get().findGameObject(name);
}

TEST_F(FastForwardTest, TheButtonShowsAfterTwoSecondsOfFlightAndEachTapStepsTheSpeedRound) {
    GameData::AutoSpeedOff = true;
    ASSERT_TRUE(StartStage(3));
    CloseTheHomeLine();
    Fire();
    const std::uint64_t fired = dv::Time::fixedStepCount();
    // Flight time is counted in fixed steps since the shot, which makes it game time and
    // independent of the frame length. A step is 1/60 s, so 1.9 s is 114 steps and 2.2 s is 132.
    auto flown = [&] {
        return static_cast<double>(dv::Time::fixedStepCount() - fired) * dv::Time::kFixedDeltaTime;
    };
    // The two checks stand on either side of the two-second mark: still hidden at 1.9 s, shown by
    // 2.2 s.
    ASSERT_TRUE(RunUntil([&] { return flown() >= 1.9; }, 3, "1.9 s of flight"));
    EXPECT_FALSE(ButtonShown());
    ASSERT_TRUE(RunUntil([&] { return flown() >= 2.2; }, 1, "2.2 s of flight"));
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(speed()->label->text(), "1x");
    Step(0.2);
    Shot("fast_forward_button");

    struct Tapped {
        int speed;
        const char* label;
    };
    // The third tap returns to 1x, and the fourth shows that the round starts again rather than
    // stopping there.
    for (const Tapped& step : {Tapped{2, "2x"}, Tapped{4, "4x"}, Tapped{1, "1x"}, Tapped{2, "2x"}}) {
        Tap(*speed()->button);
        Step(0.2);
        EXPECT_EQ(speed()->speed(), step.speed);
        EXPECT_EQ(speed()->label->text(), step.label);
        // Exact comparison is fine here because 1, 2 and 4 are represented exactly as floats.
        EXPECT_EQ(dv::Time::timeScale(), static_cast<float>(step.speed));
    }
}

TEST_F(FastForwardTest, TheAutomaticSpeedGoesTo2xAfterFiveSecondsAnd4xAfterTenUnlessSwitchedOff) {
    struct Case {
        bool switchedOff;
        int at4s, at6s, at11s;
    };
    // The sample times lie one second before and after the five-second mark and one after the
    // ten-second mark. With the switch off, all three must still read 1x.
    for (const Case& c : {Case{false, 1, 2, 4}, Case{true, 1, 1, 1}}) {
        SCOPED_TRACE(c.switchedOff ? "switched off" : "on, as it starts");
        GameData::AutoSpeedOff = c.switchedOff;
        ASSERT_TRUE(StartStage(3));
        CloseTheHomeLine();
        Fire();
        const std::uint64_t fired = dv::Time::fixedStepCount();
        // Times count from the shot, not from the previous call, so the calls below have to go in
        // rising order.
        auto speedAfter = [&](double seconds) {
            // An ASSERT cannot be used in a lambda that returns a value, so a timeout is recorded
            // and the speed is still returned.
            EXPECT_TRUE(RunUntil(
                [&] { return (dv::Time::fixedStepCount() - fired) * dv::Time::kFixedDeltaTime >= seconds; },
                12, "the flight"));
            return speed()->speed();
        };
        EXPECT_EQ(speedAfter(4), c.at4s);
        EXPECT_EQ(speedAfter(6), c.at6s);
        EXPECT_EQ(speedAfter(11), c.at11s);
        EXPECT_EQ(dv::Time::timeScale(), static_cast<float>(c.at11s));
    }
}

TEST_F(FastForwardTest, ThePausePopupsSwitchStoresTheChoiceUnderItsOwnKey) {
    ASSERT_TRUE(StartStage(3));
    EXPECT_TRUE(FastForward::AutoSpeed()) << "on unless the player turned it off";
    Tap(*Find("Button Pause"));
    Step(0.3);
    dv::GameObject* row = Find("AutoSpeedRow");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->activeInHierarchy());
    Shot("pause_auto_speed");
    // The switch is looked for among this row's own children, because a search of the whole scene
    // by so general a name could find another row's switch.
    dv::GameObject* toggle = nullptr;
    for (dv::Transform* child : row->transform().children()) {
        if (child->gameObject().name() == "Switch") toggle = &child->gameObject();
    }
    ASSERT_NE(toggle, nullptr);
    Tap(*toggle);
    Step(0.1);
    EXPECT_FALSE(FastForward::AutoSpeed());
    // The stored value is the inverse of the setting: 1 means off, and a missing key reads as 0,
    // which is on.
    EXPECT_EQ(dv::PlayerPrefs::GetInt("AutoSpeedOff", 0), 1);
    EXPECT_FALSE(GameData::HapticOff) << "the vibration keeps its own choice";
    // A second tap must bring the setting back, which shows that the switch toggles rather than
    // only turning off.
    Tap(*toggle);
    Step(0.1);
    EXPECT_TRUE(FastForward::AutoSpeed());
}

TEST_F(FastForwardTest, APauseFreezesTheVolleyAndItsCloseResumesAtTheChosenSpeed) {
    ASSERT_TRUE(SpeedUpAVolley(1));
    ASSERT_EQ(speed()->speed(), 2);

    Tap(*Find("Button Pause"));
    Step(0.1);
    EXPECT_EQ(dv::Time::timeScale(), 0);
    // The count is taken once the pause is in force, so steps made before the popup opened do not
    // enter the comparison.
    const std::uint64_t paused = dv::Time::fixedStepCount();
    Step(1);
    EXPECT_EQ(dv::Time::fixedStepCount(), paused) << "nothing moves while paused";

    Tap(*Find("ButtonResume"));
    // A single frame has to be enough to restore the speed, so the engine is ticked once instead
    // of being stepped for a while.
    engine->tick(kFrame);
    EXPECT_EQ(dv::Time::timeScale(), 2);
    EXPECT_EQ(speed()->speed(), 2);
    // Counting starts after the resuming frame. From here 0.1 s at 2x is 0.2 s of game time, and
    // at 60 steps a second that makes 12.
    const std::uint64_t resumed = dv::Time::fixedStepCount();
    Step(0.1);
    EXPECT_EQ(dv::Time::fixedStepCount() - resumed, 12u) << "a tenth of a second at 2x is twelve steps";
}

TEST_F(FastForwardTest, EveryVolleyLeavesAt1xAndItsTurnChangeRunsAt1x) {
    ASSERT_TRUE(SpeedUpAVolley(2));
    ASSERT_EQ(speed()->speed(), 4);

    // The recall ends the volley; the turn change and the next aim are at normal speed.
    Tap(*CtrUI::instance()->btnReturnBall);
    // With the home line closed the volley would not end by itself, so the recall is what lets the
    // game unlock for the next turn.
    ASSERT_TRUE(RunUntil([] { return !CtrGame::instance()->IsLock(); }, 5, "the next turn"));
    EXPECT_EQ(dv::Time::timeScale(), 1);
    EXPECT_FALSE(ButtonShown());

    Fire();
    // Half a second is well short of the two seconds the button waits for, so a button shown here
    // would be left over from the volley before.
    Step(0.5);
    EXPECT_EQ(speed()->speed(), 1);
    EXPECT_EQ(dv::Time::timeScale(), 1);
    EXPECT_FALSE(ButtonShown());
}

// --- the same outcome at any speed and frame rate --------------------------------------------------

struct Played {
    std::string runLine;
    // Holds one picture for each moment the field becomes ready to aim, the first turn included.
    std::vector<std::string> turns;
    int speedTaps = 0;
    // Starting at 1 means a run that is never sped up reports 1.
    float fastestScale = 1;
};

// The parameter is ((stage, boss), seed, frames per second). Stage and boss flag form an inner
// tuple so that they vary together and Combine does not pair a stage with the wrong flag.
class DeterminismTest : public PlayTest,
                        public ::testing::WithParamInterface<std::tuple<std::tuple<int, bool>, int, int>> {
  protected:
    // One whole run by the bot with `seed`, at `speed`, in frames of 1/fps s; recorded into `record`
    // when given, or playing `replay` back instead of choosing.
    Played Play(int stage, bool boss, std::uint64_t seed, int speed, int fps, RunRecord* record = nullptr,
                const RunRecord* replay = nullptr) {
        // Every run from the same start: a fresh engine and managers, an empty player record.
        engine.reset();
        // The preferences are closed before their folder is deleted and opened again on the empty
        // one, so nothing stored by an earlier run can reach this one.
        dv::PlayerPrefs::Close();
        // The overload with an error code keeps a failed removal from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(prefsDir, ignored);
        std::filesystem::create_directories(prefsDir);
        dv::PlayerPrefs::Open(prefsDir);
        engine = std::make_unique<dv::Engine>();
        RegisterGameAnimations(*engine);
        // Clock and random generator are static and outlive the engine, so a new engine alone
        // would not give an equal start.
        dv::Time::Reset();
        dv::Random::Seed(seed);
        // The bot's taps are then the only source of speed, which the checks on taps and fastest
        // scale rely on.
        GameData::AutoSpeedOff = true;
        SetUpPlay();
        auto* bot = dv::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        bot->settings.seed = seed;
        bot->settings.speed = speed;
        std::optional<AutoPlayer::RunReport> report;
        // The callback writes to a local by reference. That holds because the engine, and the bot
        // with it, is gone before this function returns.
        bot->onRunEnd = [&](const AutoPlayer::RunReport& r) { report = r; };
        RunRequest request;
        request.stageNo = stage;
        request.isBoss = boss;
        RunRecorder* recorder = nullptr;
        if (record) {
            recorder = dv::GameObject::Create("RunRecorder")->AddComponent<RunRecorder>();
            recorder->path = (prefsDir / "run.txt").string();
            recorder->seed = seed;
        }
        if (replay) {
            // The bot gets its own copy, so it does not depend on how long the caller's record
            // lives.
            bot->settings.replay = std::make_shared<RunRecord>(*replay);
            StartFromRecord(*replay, request);
        }
        StartRun(request);

        Played out;
        const double frame = 1.0 / fps;
        // Readiness lasts for many frames while the bot aims, so only the change from not ready to
        // ready takes a picture.
        bool wasReady = false;
        // Ten minutes of game time is far more than any of these runs takes.
        for (int i = 0; i < 600 * fps && !report; ++i) {
            engine->tick(frame);
            // The scale is sampled after each frame, so even a short spell at a higher speed shows
            // in the maximum.
            out.fastestScale = std::max(out.fastestScale, dv::Time::timeScale());
            CtrGame* game = CtrGame::instance();
            const bool ready = game && game->isStart && !game->isGameOver && !game->IsLock();
            if (ready && !wasReady) out.turns.push_back(FieldPicture());
            wasReady = ready;
        }
        EXPECT_TRUE(report) << "the run did not end";
        if (report) out.runLine = AutoPlayer::RunLine(*report);
        // Counters and record belong to components in the engine's scene, so both are read before
        // the engine is reset.
        out.speedTaps = bot->counters().speedTaps;
        if (recorder) *record = recorder->record();
        engine.reset();
        return out;
    }
};

TEST_P(DeterminismTest, ARunPlaysTheSameAtEverySpeedAndFrameRate) {
    const auto [where, seed, fps] = GetParam();
    const auto [stage, boss] = where;
    // The reference is played afresh for each parameter set, at 1x and 60 frames a second.
    const Played reference = Play(stage, boss, seed, 1, 60);
    ASSERT_FALSE(reference.turns.empty());
    for (int speed : {1, 2, 4}) {
        // This combination is the reference itself. At 60 frames a second two runs are compared,
        // at 30 and 144 three.
        if (speed == 1 && fps == 60) continue;
        const Played run = Play(stage, boss, seed, speed, fps);
        SCOPED_TRACE("speed " + std::to_string(speed) + "x at 1/" + std::to_string(fps) + " s");
        EXPECT_EQ(run.runLine, reference.runLine);
        // The first turn that differs is the one to look at.
        const std::size_t common = std::min(run.turns.size(), reference.turns.size());
        // Only the turns both runs have are indexed; a difference in length is reported by the
        // size check afterwards.
        for (std::size_t t = 0; t < common; ++t) {
            ASSERT_EQ(run.turns[t], reference.turns[t]) << "after turn " << t;
        }
        EXPECT_EQ(run.turns.size(), reference.turns.size());
        if (speed > 1) {
            // The speed really was in force, set through the button.
            EXPECT_GT(run.speedTaps, 0);
            // Equality also catches overshooting: the round passes 2x before 4x, so a 2x run with
            // one tap too many would report 4.
            EXPECT_EQ(run.fastestScale, static_cast<float>(speed));
        }
    }
}

// This is a plain test on the parameterised fixture. It passes its own values to Play and must not
// call GetParam, which has no value here.
TEST_F(DeterminismTest, ARecordedRunReplaysToTheSameLineAndTheSameFieldAfterEveryTurn) {
    struct Case {
        int stage;
        bool boss;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{3, false, 11}, Case{6, true, 5}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        RunRecord record;
        const Played played = Play(c.stage, c.boss, c.seed, 1, 60, &record);
        ASSERT_FALSE(played.runLine.empty());
        EXPECT_EQ(record.stage, c.stage);
        EXPECT_EQ(record.seed, c.seed);
        ASSERT_FALSE(record.actions.empty());
        // Read back from its text, as --replay does, and played at another speed and frame rate.
        std::string error;
        const std::optional<RunRecord> file = RunRecord::Read(record.Write(), error);
        ASSERT_TRUE(file) << error;
        RunRecord again;
        // Seed 999 is neither case's own, so an equal outcome has to come from the record and not
        // from seeding the run alike.
        const Played replayed = Play(c.stage, c.boss, 999, 4, 30, &again, &*file);
        EXPECT_EQ(replayed.runLine, played.runLine);
        EXPECT_EQ(replayed.turns, played.turns);
        // The replay did what was recorded at the very same steps: a recall replayed late would play
        // on unseen while no ball meets anything.
        again.seed = record.seed;
        // The replay's recorder was given seed 999, so the original seed is copied in before the
        // two texts are compared.
        EXPECT_EQ(again.Write(), record.Write());
    }
}

// Test names may hold only letters, digits and underscores and must be unique. Stage 6 with the
// boss, seed 11 and 144 frames gives "Boss6Seed11Fps144".
std::string CaseName(const ::testing::TestParamInfo<DeterminismTest::ParamType>& info) {
    const std::tuple<int, bool> where = std::get<0>(info.param);
    return std::string(std::get<1>(where) ? "Boss" : "Stage") + std::to_string(std::get<0>(where)) + "Seed" +
           std::to_string(std::get<1>(info.param)) + "Fps" + std::to_string(std::get<2>(info.param));
}

// Two stages, two seeds and three frame rates make twelve tests, each playing several whole runs.
INSTANTIATE_TEST_SUITE_P(StagesSeedsAndFrameRates, DeterminismTest,
                         ::testing::Combine(::testing::Values(std::make_tuple(3, false),
                                                              std::make_tuple(6, true)),
                                            ::testing::Values(5, 11), ::testing::Values(30, 60, 144)),
                         CaseName);

}  // namespace
