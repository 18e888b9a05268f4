#include "engine/core/Core.hpp"
#include "engine/platform/Ads.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/platform/GameService.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/platform/NotificationsStandIn.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace dv;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class StandInsTest : public ::testing::Test {
  protected:
    // The time scale is static and one test sets it to 0; restoring it here also works when that
    // test stops early on a failed assertion.
    void TearDown() override { Time::setTimeScale(1); }

    // Loads an ad for the unit in the current mode and waits for the answer.
    void Load(const std::string& unit = "ca-app-pub-0000000000000000/1000000001") {
        // On failure the ad is null and the error is set. The count is checked from 0 to 1, so a
        // test that loads again must first reset loadAnswers.
        RewardedAd::Load(unit, AdRequest{},
                         [this](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError> e) {
                             ++loadAnswers;
                             ad = std::move(a);
                             error = std::move(e);
                         });
        EXPECT_EQ(loadAnswers, 0) << "never answered inside Load";
        engine.runSeconds(0.5);
        ASSERT_EQ(loadAnswers, 1);
    }

    // Records every event of the loaded ad, and the reward, in the order they came.
    void Record() {
        // The handlers belong to the ad that is loaded now, so this is called after each
        // successful Load and before Show.
        ad->OnAdFullScreenContentOpened += [this] { events.push_back("opened"); };
        ad->OnAdImpressionRecorded += [this] { events.push_back("impression"); };
        ad->OnAdPaid += [this](AdValue v) { events.push_back("paid " + v.CurrencyCode()); };
        ad->OnAdClicked += [this] { events.push_back("clicked"); };
        ad->OnAdFullScreenContentClosed += [this] { events.push_back("closed"); };
        ad->OnAdFullScreenContentFailed +=
            [this](AdError e) { events.push_back("failed " + e.GetMessage()); };
    }
    std::function<void(Reward)> RewardRecorder() {
        return [this](Reward r) { events.push_back("reward " + r.type); };
    }

    void Tap(Vec2 screen) {
        // Press and release go in on separate frames, so one tap advances the engine by two
        // frames.
        Input::QueuePointerDown(screen);
        engine.tick(kFrame);
        Input::QueuePointerUp(screen);
        engine.tick(kFrame);
    }

    // Declared before the ad so that it is destroyed after it: members go in reverse order.
    Engine engine;
    std::shared_ptr<RewardedAd> ad;
    std::optional<LoadAdError> error;
    int loadAnswers = 0;
    std::vector<std::string> events;
};

}  // namespace

// ---------------------------------------------------------------- ads

TEST_F(StandInsTest, InitializeAnswersOnALaterFrame) {
    int answers = 0;
    // Adding the flag counts only answers that report ready, so a missing, repeated or not-ready
    // answer would all miss the expected 1.
    MobileAds::Initialize([&](InitializationStatus status) { answers += status.ready; });
    EXPECT_EQ(answers, 0);
    engine.tick(kFrame);
    EXPECT_EQ(answers, 1);
}

TEST_F(StandInsTest, AFilledVideoPlaysUnderPauseThenRewardsAndClosesWhenThePlayerTapsClose) {
    // The game's own full-screen button under the video must not be pressed through it.
    GameObject* gameCanvas = engine.activeScene().CreateGameObject<RectTransform>("GameCanvas");
    gameCanvas->AddComponent<CanvasScaler>();
    gameCanvas->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject* under =
        engine.activeScene().CreateGameObject<RectTransform>("Under", &gameCanvas->transform());
    // Stretched over its parent so that the tap at the centre of the screen lands on this button
    // if the video lets it through.
    static_cast<RectTransform&>(under->transform()).Stretch();
    under->AddComponent<Image>();
    int gameClicks = 0;
    under->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });

    Load();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_NE(ad->GetResponseInfo().ToString().find("AdsStandIn"), std::string::npos);
    Record();

    Time::setTimeScale(0);  // the game pauses while the ad plays
    ad->Show(RewardRecorder());
    EXPECT_TRUE(events.empty()) << "nothing is raised inside Show";
    // One showing uses the ad up, and this already holds before the first frame of the video.
    EXPECT_FALSE(ad->CanShowAd());
    engine.tick(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    AdsVideoOverlay* video = AdsStandIn::CurrentVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->closeButtonShown());

    Tap({Screen::width() / 2.0f, Screen::height() / 2.0f});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(events.back(), "clicked");

    // The time scale is still 0, so the reward arriving shows that the countdown does not depend
    // on game time. The extra 0.2 s takes it past the end.
    engine.runSeconds(AdsStandIn::kDefaultVideoSeconds + 0.2);
    EXPECT_EQ(events.back(), "reward Reward");
    ASSERT_TRUE(video->closeButtonShown());

    Rect close = static_cast<RectTransform&>(video->closeButton()->transform()).worldRect();
    // The centre of the button's world rectangle is used directly as a screen position.
    Tap(close.center());
    engine.tick(kFrame);
    // Comparing the whole list also shows that the reward came once and that tapping close did not
    // count as a second click on the ad.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "clicked",
                                                "reward Reward", "closed"}));
    EXPECT_EQ(AdsStandIn::CurrentVideo(), nullptr);
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(StandInsTest, ClosingBeforeTheCountdownEndsClosesWithoutTheReward) {
    Load();
    Record();
    ad->Show(RewardRecorder());
    // This has to stay shorter than kDefaultVideoSeconds, or the reward would be due before the
    // close.
    engine.runSeconds(1);
    AdsStandIn::pressCloseForTests();
    engine.tick(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "closed"}));
}

TEST_F(StandInsTest, TheTestHooksSkipTheCountdown) {
    // With no countdown the reward is due within the three frames run below, but the video still
    // waits to be closed.
    AdsStandIn::SetVideoSeconds(0);
    Load();
    Record();
    ad->Show(RewardRecorder());
    engine.runFrames(3);
    EXPECT_EQ(events.back(), "reward Reward");
    AdsStandIn::pressCloseForTests();
    engine.tick(kFrame);
    EXPECT_EQ(events.back(), "closed");

    // Thirty seconds cannot pass in the few frames run here, so the reward can only come from
    // finishVideoForTests.
    AdsStandIn::SetVideoSeconds(30);
    loadAnswers = 0;
    events.clear();
    Load();
    Record();
    ad->Show(RewardRecorder());
    engine.tick(kFrame);
    AdsStandIn::finishVideoForTests();
    // A frame between the two hooks lets the reward be raised before the close is asked for.
    engine.tick(kFrame);
    AdsStandIn::pressCloseForTests();
    engine.tick(kFrame);
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "paid USD", "reward Reward", "closed"}));
}

TEST_F(StandInsTest, FailureModesAnswerAsTheGameExpects) {
    // What one mode should lead to: whether an ad arrives, whether it says it can be shown, and
    // the events that follow Show. The last two are not looked at when nothing loads.
    struct Case {
        const char* mode;
        bool loads;
        bool canShow;
        std::vector<std::string> eventsAfterShow;
    };
    const std::vector<Case> cases = {
        {"noload", false, false, {}},
        {"noshow", true, false, {"failed The ad is not ready to be shown"}},
        {"failopen", true, true, {"failed The ad failed to open full screen content"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(AdsStandIn::SetMode(c.mode));
        loadAnswers = 0;
        events.clear();
        Load();
        EXPECT_EQ(static_cast<bool>(ad), c.loads);
        if (!c.loads) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->GetMessage(), "No fill");
            EXPECT_EQ(error->GetCode(), AdError::kNoFill);
            // There is no ad to record or show in this case.
            continue;
        }
        EXPECT_EQ(ad->CanShowAd(), c.canShow);
        Record();
        // Called even when CanShowAd is false: the refusal must arrive as a failed event on a
        // later frame, not from inside Show.
        ad->Show(RewardRecorder());
        EXPECT_TRUE(events.empty());
        engine.runSeconds(1);
        EXPECT_EQ(events, c.eventsAfterShow);
        EXPECT_EQ(AdsStandIn::CurrentVideo(), nullptr);
    }
    // An unknown name is refused and leaves the mode as the last case of the loop set it.
    EXPECT_FALSE(AdsStandIn::SetMode("sometimes"));
    EXPECT_EQ(AdsStandIn::mode(), AdsStandIn::Mode::FailOpen);
}

TEST_F(StandInsTest, AnEmptyAdUnitIsAnInvalidRequest) {
    // A refusal is as late as a filled answer, since the helper's own checks on timing apply here
    // too.
    Load("");
    EXPECT_FALSE(ad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), AdError::kInvalidRequest);
}

TEST_F(StandInsTest, ADestroyedAdRaisesNothingMoreAndTakesItsVideoAway) {
    Load();
    Record();
    ad->Show(RewardRecorder());
    engine.tick(kFrame);
    ASSERT_NE(AdsStandIn::CurrentVideo(), nullptr);
    ad->Destroy();
    ad.reset();
    // Long enough for the countdown to have ended, so a video still alive would have raised its
    // reward; the close hook after it must do nothing either.
    engine.runSeconds(AdsStandIn::kDefaultVideoSeconds + 1);
    AdsStandIn::pressCloseForTests();
    engine.runFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    EXPECT_EQ(AdsStandIn::CurrentVideo(), nullptr);
}

// ---------------------------------------------------------------- notifications

TEST_F(StandInsTest, NotificationsAreLoggedKeptAndCancelled) {
    LogCapture log;
    const DateTime midnight = *DateTime::FromCivil(2025, 1, 1);
    Notification reminder{"Break the brick with joy!", "Play right now!", midnight, "reminder"};

    // An id of 0 means that nothing was scheduled; real ids are positive.
    EXPECT_EQ(Notifications::Schedule(reminder), 0) << "no channel yet";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "reminder"));

    Notifications::CreateChannel("reminder", "Reminders", NotificationImportance::Default, "Daily reminder");
    int first = Notifications::Schedule(reminder);
    int second = Notifications::Schedule(Notification{"b", "c", midnight.addDays(1), "reminder"});
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(
        log.contains(LogLevel::Info,
                     "Notification scheduled: Break the brick with joy! / Play right now! at 2025-01-01 "
                     "00:00:00 UTC"));
    const auto& scheduled = NotificationsStandIn::scheduledForTests();
    // Entries are expected in the order they were scheduled, which the two index checks below rely
    // on.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].notification.title, "Break the brick with joy!");
    EXPECT_EQ(scheduled[1].notification.fireTimeUtc, midnight.addDays(1));

    // Cancelling by id must leave the other notification in place, so one of the two remains.
    Notifications::Cancel(first);
    EXPECT_EQ(NotificationsStandIn::scheduledForTests().size(), 1u);
    Notifications::CancelAll();
    EXPECT_TRUE(NotificationsStandIn::scheduledForTests().empty());
}

// What one engine set up or kept is gone with it: the next engine (the next test's) starts fresh, and
// with no engine at all nothing is kept.
TEST(StandInStateTest, EachEngineStartsWithTheDefaultsAndNothingPending) {
    const Notification reminder{"t", "x", *DateTime::FromCivil(2025, 1, 1), "reminder"};
    {
        Engine first;
        AdsStandIn::SetMode(AdsStandIn::Mode::NoLoad);
        AdsStandIn::SetVideoSeconds(0);
        AdsStandIn::SetReward(Reward{"Gem", 3});
        Notifications::CreateChannel("reminder", "Reminders", NotificationImportance::Default, "");
        // This and the next two checks prove that the changes took effect; without them, finding
        // the defaults later would show nothing.
        EXPECT_GT(Notifications::Schedule(reminder), 0);
        EXPECT_EQ(AdsStandIn::mode(), AdsStandIn::Mode::NoLoad);
        EXPECT_EQ(NotificationsStandIn::scheduledForTests().size(), 1u);
    }
    {
        LogCapture log;
        // With no engine the setter only logs a warning, and reading the mode gives the default,
        // Fill.
        AdsStandIn::SetMode(AdsStandIn::Mode::NoShow);
        EXPECT_EQ(AdsStandIn::mode(), AdsStandIn::Mode::Fill);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "no engine is running"));
        EXPECT_EQ(Notifications::Schedule(reminder), 0);
        EXPECT_TRUE(NotificationsStandIn::scheduledForTests().empty());
    }
    Engine second;
    EXPECT_EQ(AdsStandIn::mode(), AdsStandIn::Mode::Fill);
    EXPECT_EQ(AdsStandIn::videoSeconds(), AdsStandIn::kDefaultVideoSeconds);
    EXPECT_EQ(AdsStandIn::reward().type, "Reward");
    EXPECT_EQ(AdsStandIn::reward().amount, 10);
    EXPECT_TRUE(NotificationsStandIn::channelsForTests().empty());
    EXPECT_TRUE(NotificationsStandIn::scheduledForTests().empty());
    // The same notification was accepted under the first engine, so the 0 here comes from the lost
    // channel.
    EXPECT_EQ(Notifications::Schedule(reminder), 0) << "the channel went with the first engine";
}

// ---------------------------------------------------------------- game service

TEST_F(StandInsTest, TheGameServiceIsNeverSignedInAndFailsSignInOnTheNextFrame) {
    EXPECT_FALSE(GameService::IsSignedIn());
    std::vector<bool> answers;
    GameService::SignIn([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    engine.tick(kFrame);
    // Comparing the whole vector checks that there was exactly one answer and that it was false.
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Capturing starts only now, so a message logged during sign-in cannot satisfy the check
    // below.
    LogCapture log;
    GameService::ShowLeaderboard();
    EXPECT_TRUE(log.contains("leaderboard"));
}
