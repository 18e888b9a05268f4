#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameArt.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/services/AdUnits.hpp"
#include "game/services/AdmobManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene with the ad manager as the builders place it, the shared overlay for its toast, and the ad
// stand-in with a quick load and a short video.
class AdmobTest : public GameTest {
  protected:
    AdmobTest() {
        dv::Time::setTimeScale(1);
        dv::AdsStandIn::SetLoadDelaySeconds(0.2);
        dv::AdsStandIn::SetVideoSeconds(1);
        RegisterGameArt();
        RegisterOverlayTemplates();
        PlayManager* manager = PlayManager::Instance();
        // Without a play manager the overlay stays null, and Toast then reads as empty.
        overlay = manager ? manager->commonUI.get() : nullptr;
        ads = AdmobManager::Create(dv::SceneManager::GetActiveScene());
        // One frame runs after the manager is created, so no test makes its first request in the
        // frame of creation.
        engine->runFrames(1);
    }
    // The time scale is static state and a test may set it to 0, so normal speed is put back for
    // whatever runs next.
    ~AdmobTest() override { dv::Time::setTimeScale(1); }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    // Asks for an ad of `kind` that counts its answers into `answers`.
    void Ask(int kind, int& answers) {
        // The counter is captured by reference, so it must live as long as the request can still
        // answer.
        ads->AdOn([&answers] { ++answers; }, kind);
    }

    // Watches the video to the end and closes it.
    void WatchToTheEnd() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
        // Finishing and closing are separate events, and the 0.1 seconds after each, about six
        // frames, lets the manager react before the caller looks.
        dv::AdsStandIn::finishVideoForTests();
        Step(0.1);
        dv::AdsStandIn::pressCloseForTests();
        Step(0.1);
    }

    bool BackgroundShown() const { return ads->BlackBackground && ads->BlackBackground->activeSelf(); }
    std::string Toast() const { return overlay && overlay->textToast ? overlay->textToast->text() : ""; }

    CommonUI* overlay = nullptr;
    AdmobManager* ads = nullptr;
};

// The lines the manager itself writes, in order (the stand-in's own lines left out).
std::vector<std::string> ManagerLines(const dv::LogCapture& log) {
    // Lines are picked by how they begin, so a manager line with a different opening would be left
    // out of the list.
    std::vector<std::string> lines;
    for (const auto& entry : log.entries()) {
        if (entry.message.starts_with("Rewarded ad") ||
            entry.message.starts_with("Loading the rewarded ad")) {
            lines.push_back(entry.message);
        }
    }
    return lines;
}

}  // namespace

TEST(AdUnits, TheBuildsAdUnitsHaveTheSdksShape) {
    for (std::string_view unit : {AdUnits::DailyGift(), AdUnits::Revive(), AdUnits::AccessBonus(),
                                  AdUnits::ClearBonus(), AdUnits::PlayCount(), AdUnits::DailyGiftEpicEgg()}) {
        EXPECT_TRUE(AdUnits::IsWellFormed(unit)) << unit;
    }
    // Each rejected id breaks one rule: a tilde in place of the slash, one digit too few before
    // the slash, a letter among the last digits, and no text at all.
    EXPECT_FALSE(AdUnits::IsWellFormed("ca-app-pub-0000000000000000~1000000000"));
    EXPECT_FALSE(AdUnits::IsWellFormed("ca-app-pub-000000000000000/1000000000"));
    EXPECT_FALSE(AdUnits::IsWellFormed("ca-app-pub-0000000000000000/10000000x0"));
    EXPECT_FALSE(AdUnits::IsWellFormed(""));
}

TEST_F(AdmobTest, AWatchedVideoCoversLoadsShowsAndCallsBackOnceItCloses) {
    dv::LogCapture log;
    int answers = 0;
    Ask(AdmobManager::kRevive, answers);
    // No frame has run since the request, so the cover must go up inside AdOn itself.
    EXPECT_TRUE(BackgroundShown()) << "covered at once";
    EXPECT_TRUE(ads->isRequesting());
    Step(0.5);
    EXPECT_TRUE(dv::AdsStandIn::IsShowingVideo());
    EXPECT_FALSE(BackgroundShown()) << "the video covers the screen itself";
    EXPECT_EQ(answers, 0);

    WatchToTheEnd();
    EXPECT_EQ(answers, 1);
    // Another second shows that the callback is not repeated after the close.
    Step(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Toast(), "") << "a watched video needs no toast";

    auto lines = ManagerLines(log);
    // Stops here when lines are missing, since the indexing and the begin() + 2 below need them.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Loading the rewarded ad.");
    EXPECT_TRUE(lines[1].starts_with("Rewarded ad loaded with response : { ResponseId: standin-"))
        << lines[1];
    // From the third line on, the comparison is exact in order and number, so one extra manager
    // line fails it too.
    const std::vector<std::string> rest(lines.begin() + 2, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "Rewarded ad full screen content opened.",
                        "Rewarded ad recorded an impression.",
                        "Rewarded ad paid 12500 USD.",
                        "Rewarded ad rewarded the user. Type: Reward, amount: 10.",
                        "Rewarded ad full screen content closed.",
                    }));
}

TEST_F(AdmobTest, AVideoClosedEarlyStillPaysOnce) {
    int answers = 0;
    Ask(AdmobManager::kClearBonus, answers);
    // Loading takes 0.2 seconds, so about 0.3 of the video's 1 second has played when the close is
    // pressed, and the answer is still expected.
    Step(0.5);
    ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
    dv::AdsStandIn::pressCloseForTests();
    Step(0.2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(dv::AdsStandIn::IsShowingVideo());
}

TEST_F(AdmobTest, TwoRequestsInARowAnswerOnlyTheSecondAndOnlyOnce) {
    int first = 0, second = 0;
    Ask(AdmobManager::kDailyGift, first);
    // One frame is well inside the 0.2 second load, so the second request arrives while the first
    // is still loading.
    Step(kFrame);
    Ask(AdmobManager::kPlayCount, second);
    Step(0.5);
    WatchToTheEnd();
    // Long enough for a leftover first request to load and answer, had it not been dropped.
    Step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(dv::AdsStandIn::IsShowingVideo()) << "no second video follows";
}

TEST_F(AdmobTest, EachKindLoadsItsOwnUnitAndAnyOtherTheDailyGiftUnit) {
    struct Case {
        int kind;
        std::string unit;
    } cases[] = {
        {0, ads->dailyGift_adUnitId},  {1, ads->revive_adUnitId},     {2, ads->accessBonus_adUnitId},
        {3, ads->clearBonus_adUnitId}, {4, ads->playCount_adUnitId},  {5, ads->dailyGiftEpicEgg_adUnitId},
        {7, ads->dailyGift_adUnitId},  {-1, ads->dailyGift_adUnitId},
    };
    // Eight cases go in, but 7 and -1 repeat the daily gift unit, so six remain; two kinds sharing
    // a unit would leave fewer.
    std::set<std::string> units;
    for (const Case& c : cases) {
        units.insert(c.unit);
        // A new capture for each case keeps an earlier kind's loading line from answering for this
        // one.
        dv::LogCapture log;
        int answers = 0;
        Ask(c.kind, answers);
        Step(0.1);
        EXPECT_TRUE(log.contains("Ads stand-in: loading " + c.unit)) << "kind " << c.kind;
        Step(0.5);
        WatchToTheEnd();
        EXPECT_EQ(answers, 1) << "kind " << c.kind;
    }
    EXPECT_EQ(units.size(), 6u) << "six kinds, six units";
}

TEST_F(AdmobTest, ASecondManagerInTheSceneDestroysItself) {
    AdmobManager* second = AdmobManager::Create(dv::SceneManager::GetActiveScene());
    // The reference turns false once the object is destroyed, so it can be tested after the frame,
    // when the plain pointer may no longer be used.
    dv::Ref<dv::GameObject> secondObject(&second->gameObject());
    EXPECT_EQ(AdmobManager::Instance(), ads);
    engine->runFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AdmobManager::Instance(), ads);

    // The next scene brings its own manager, which takes over.
    dv::SceneManager::Register("Next", [](dv::Scene& scene) { AdmobManager::Create(scene); });
    dv::SceneManager::LoadScene("Next");
    engine->runFrames(2);
    ASSERT_NE(AdmobManager::Instance(), nullptr);
    EXPECT_NE(AdmobManager::Instance()->gameObject().name(), "");
    int answers = 0;
    // The request goes through Instance because ads was taken from the scene that has just been
    // left.
    AdmobManager::Instance()->AdOn([&answers] { ++answers; }, AdmobManager::kDailyGift);
    Step(0.5);
    EXPECT_TRUE(dv::AdsStandIn::IsShowingVideo());
}

// No fill, an ad that cannot be shown, an ad that fails to open a continue: the player gets the screen
// back at once with the toast, and nothing is paid.
TEST_F(AdmobTest, AnAdThatNeverShowsGivesTheScreenBackWithTheToastAndPaysNothing) {
    struct Case {
        dv::AdsStandIn::Mode mode;
        int kind;
        const char* errorLine;
    } cases[] = {
        {dv::AdsStandIn::Mode::NoLoad, AdmobManager::kRevive,
         "Rewarded ad failed to load an ad with error : No fill"},
        {dv::AdsStandIn::Mode::NoLoad, AdmobManager::kDailyGift,
         "Rewarded ad failed to load an ad with error : No fill"},
        {dv::AdsStandIn::Mode::NoShow, AdmobManager::kRevive, nullptr},
        {dv::AdsStandIn::Mode::FailOpen, AdmobManager::kRevive,
         "Rewarded ad failed to open full screen content with error : The ad failed to open"},
    };
    for (const Case& c : cases) {
        dv::AdsStandIn::SetMode(c.mode);
        dv::LogCapture log;
        int answers = 0;
        Ask(c.kind, answers);
        // One second is past the 0.2 second load but far short of the eight-second give-back, so
        // the failure itself must return the screen.
        Step(1);
        const std::string mode(dv::AdsStandIn::ModeName(c.mode));
        EXPECT_FALSE(BackgroundShown()) << mode;
        EXPECT_FALSE(ads->isRequesting()) << mode;
        EXPECT_EQ(Toast(), AdmobManager::kNoAdToast) << mode;
        // The NoShow case names no error line, so its null skips this check.
        if (c.errorLine) {
            EXPECT_TRUE(log.contains(dv::LogLevel::Error, c.errorLine)) << mode;
        }
        // This brings the case to ten seconds, past the eight-second give-back, so a timer left
        // running would show its effect.
        Step(9);
        EXPECT_EQ(answers, 0) << mode;
        EXPECT_FALSE(dv::AdsStandIn::IsShowingVideo()) << mode;
        // The toast is emptied so that the next case cannot pass on text left by this one.
        overlay->textToast->setText("");
    }
}

TEST_F(AdmobTest, AVideoThatFailsToOpenStillPaysTheKindsOtherThanTheContinue) {
    dv::AdsStandIn::SetMode(dv::AdsStandIn::Mode::FailOpen);
    int answers = 0;
    // The same failure with kRevive pays nothing in the test above; here the kind alone turns it
    // into one answer and no toast.
    Ask(AdmobManager::kAccessBonus, answers);
    Step(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(Toast(), "");
}

TEST_F(AdmobTest, ARequestThatHangsGivesTheScreenBackAfterEightSecondsAndItsLateAdNeverShows) {
    dv::AdsStandIn::SetLoadDelaySeconds(20);
    int answers = 0;
    Ask(AdmobManager::kRevive, answers);
    // Real time: the paused game does not hold the give-back up.
    dv::Time::setTimeScale(0);
    // The checks sit on either side of the limit: still covered at 7.9 seconds, given back by 8.1.
    Step(7.9);
    EXPECT_TRUE(BackgroundShown());
    EXPECT_EQ(Toast(), "");
    Step(0.2);
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(Toast(), AdmobManager::kNoAdToast);
    // The total is now 21.1 seconds, past the 20 second load, so the abandoned ad has had its
    // chance to appear.
    Step(13);
    EXPECT_FALSE(dv::AdsStandIn::IsShowingVideo()) << "the late ad is let go";
    EXPECT_EQ(answers, 0);

    // The next try works as usual.
    dv::Time::setTimeScale(1);
    // The short delay must be back before the next request, or that one would hang as well.
    dv::AdsStandIn::SetLoadDelaySeconds(0.2);
    Ask(AdmobManager::kRevive, answers);
    Step(0.5);
    WatchToTheEnd();
    // The counter is shared with the abandoned request, so 1 also shows that the first try added
    // nothing.
    EXPECT_EQ(answers, 1);
}
