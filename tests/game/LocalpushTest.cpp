#include "game/services/Localpush.hpp"

#include "engine/core/Core.hpp"
#include "engine/platform/NotificationsStandIn.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/GameManager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The arguments must form a real date, because the result of FromCivil is dereferenced at once.
dv::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *dv::DateTime::FromCivil(year, month, day, hour, minute, second);
}

class LocalpushTest : public GameTest {
  protected:
    // The device's clock at a UTC time; the local offset must not matter to the reminder.
    static void setUtcNow(dv::DateTime utc) { dv::Clock::SetFixed(utc, kLocalOffsetMinutes); }

    Localpush* addLocalpush() {
        auto* push = dv::GameObject::Create("Localpush")->AddComponent<Localpush>();
        // One frame runs so that the new component has been through the engine's loop before a
        // test calls its callbacks.
        engine->runFrames(1);
        return push;
    }

    static const std::vector<dv::NotificationsStandIn::Scheduled>& pending() {
        return dv::NotificationsStandIn::scheduledForTests();
    }
};

TEST_F(LocalpushTest, TheTimeLeftRunsToTheNextUtcMidnight) {
    struct Case {
        dv::DateTime now;
        std::chrono::seconds left;
        const char* what;
    };
    // Midnight itself counts as the start of a full day, giving 24 hours and not zero. The month,
    // year and leap-day cases catch a next day built by adding one to the day number.
    const std::vector<Case> cases = {
        {Utc(2024, 3, 15, 12, 0, 0), 12h, "midday"},
        {Utc(2024, 12, 31, 18, 0, 0), 6h, "31 December rolls into the next year"},
        {Utc(2024, 1, 31, 23, 0, 0), 1h, "the last day of a month"},
        {Utc(2024, 2, 28, 22, 30, 0), 90min, "the day before a leap day"},
        {Utc(2024, 12, 31, 23, 59, 59), 1s, "just before midnight"},
        {Utc(2025, 1, 1, 0, 0, 1), 24h - 1s, "just after midnight"},
        {Utc(2025, 1, 1, 0, 0, 0), 24h, "midnight itself"},
    };
    for (const auto& c : cases) {
        setUtcNow(c.now);
        EXPECT_EQ(Localpush::GetLeftTimeDay(), c.left) << c.what;
    }
}

TEST_F(LocalpushTest, TheTimeLeftKeepsTheFractionOfASecond) {
    setUtcNow(Utc(2024, 12, 31, 23, 59, 59).addTicks(dv::DateTime::kTicksPerMillisecond * 250));
    EXPECT_EQ(Localpush::GetLeftTimeDay(), 750ms);
}

TEST_F(LocalpushTest, LosingFocusSchedulesTheReminderForTheNextUtcMidnight) {
    Localpush* push = addLocalpush();
    setUtcNow(Utc(2024, 12, 31, 20, 15, 0));

    push->OnApplicationFocus(false);

    ASSERT_EQ(pending().size(), 1u);
    const dv::Notification& reminder = pending()[0].notification;
    EXPECT_EQ(reminder.title, "Break the brick with joy!");
    EXPECT_EQ(reminder.text, "Play right now!");
    // The fire time is the midnight itself: 20:15 plus the 3 h 45 min left.
    EXPECT_EQ(reminder.fireTimeUtc, Utc(2025, 1, 1));
}

TEST_F(LocalpushTest, EachNewReminderReplacesTheEarlierOnes) {
    Localpush* push = addLocalpush();
    setUtcNow(Utc(2024, 3, 15, 10, 0, 0));
    push->OnApplicationFocus(false);
    push->OnApplicationPause(true);
    // 10:00 plus 20 hours is 06:00 on the 16th, so the quit aims at the 17th while the two earlier
    // reminders aimed at the 16th.
    dv::Clock::Advance(20 * 3600);  // into the next UTC day
    push->OnApplicationQuit();

    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].notification.fireTimeUtc, Utc(2024, 3, 17));
}

TEST_F(LocalpushTest, RegainingFocusOrResumingSchedulesNothing) {
    Localpush* push = addLocalpush();
    push->OnApplicationFocus(true);
    push->OnApplicationPause(false);
    EXPECT_TRUE(pending().empty());

    push->OnApplicationFocus(false);
    ASSERT_EQ(pending().size(), 1u);
    // An unchanged id shows that the pending reminder was kept, not cancelled and scheduled again.
    const int id = pending()[0].id;
    push->OnApplicationFocus(true);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].id, id) << "coming back leaves the reminder as it was";
}

TEST_F(LocalpushTest, TheAppsQuitReachesTheReminderTheFrameAdded) {
    SetUpGame(*engine, RunOptions{});
    // addLocalpush() is not used here: the component has to come from the game's own set-up.
    GameManager::Instance()->SetSystem();
    engine->runFrames(1);
    setUtcNow(Utc(2024, 6, 1, 23, 0, 0));

    engine->sendApplicationQuit();
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].notification.fireTimeUtc, Utc(2024, 6, 2));

    // Losing focus after the quit replaces the reminder, so the count stays at one.
    engine->sendApplicationFocus(false);
    EXPECT_EQ(pending().size(), 1u);
}

}  // namespace
