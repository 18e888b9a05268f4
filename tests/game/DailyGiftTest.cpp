/*
 * Follows the seven-day gift calendar from the home visit that opens it to the moment the gift is
 * paid. After loading, the calendar runs two timed steps, first the day's stamp and then the
 * reward window, whose button pays coins, gems or books; day 7 leads to an egg instead. The day,
 * the gift being due and the offer not yet taken are kept in GameData, so the tests set them
 * before LoadHome and read them after it. Leaving early or restarting must neither lose a gift nor
 * pay it twice.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/DailyRewardSystem.hpp"

#include <gtest/gtest.h>

namespace {

// The extra 0.1 s puts the check clearly past the second step instead of right on its edge.
constexpr double kBothSteps = 2 * DailyRewardSystem::kStepSeconds + 0.1;

class DailyGiftTest : public HomeCollectionTest {
  protected:
    // Looked up afresh on each call, because the tests load home repeatedly and a kept pointer
    // could belong to an earlier visit.
    DailyRewardSystem* Calendar() const { return dv::FindObjectOfType<DailyRewardSystem>(true); }
    bool CalendarShown() const { return Shown(Calendar()->panel.get()); }
    bool WindowShown() const { return Shown(Calendar()->rewardWindow.get()); }
    // Days count from 1 and DayLists from 0, so day 1 is DayLists[0]. The child index chooses
    // which of the day's marks is returned.
    dv::GameObject* Mark(int day, int child) const {
        return &Calendar()
                    ->DayLists[static_cast<std::size_t>(day - 1)]
                    ->transform()
                    .GetChild(child)
                    ->gameObject();
    }
    bool Stamped(int day) const { return Shown(Mark(day, DailyRewardSystem::kStampChild)); }
    // The next calendar date, reached the way the app reaches it: a new start of the home screen.
    void NextDay(int day) {
        // Counted from 15 March: NextDay(1) is the 16th.
        setLocalNow(2024, 3, 15 + day, 10, 0);
        LoadHome();
    }
};

TEST_F(DailyGiftTest, AFreshInstallIsGivenDayOnesCoinsOnTheFirstHomeVisit) {
    LoadHome();
    ASSERT_TRUE(CalendarShown());
    EXPECT_FALSE(Stamped(1));
    Step(DailyRewardSystem::kStepSeconds);
    EXPECT_TRUE(Stamped(1));
    EXPECT_FALSE(WindowShown());
    Step(DailyRewardSystem::kStepSeconds);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(Calendar()->rewardAmountText->text(), "1,000");
    ASSERT_TRUE(Tap("Button Take"));
    EXPECT_EQ(GameData::Coin, 1000);
    EXPECT_EQ(GameData::CanRewardDailyEvent, 0);
    EXPECT_EQ(GameData::DailyRewardOffer, 0);
    EXPECT_FALSE(CalendarShown());

    // A second visit the same date does not open it.
    LoadHome(kBothSteps);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(GameData::Coin, 1000);
}

TEST_F(DailyGiftTest, LeavingBeforeTheClaimStepKeepsTheGiftDue) {
    // Stops after the stamp but before the claim step. The stamp is only a picture, so the gift
    // must still be due on the next visit.
    LoadHome(DailyRewardSystem::kStepSeconds + 0.5);
    EXPECT_TRUE(Stamped(1));
    LoadHome(0.1);
    EXPECT_EQ(GameData::CanRewardDailyEvent, 1);
    ASSERT_TRUE(CalendarShown());
    Step(kBothSteps);
    ASSERT_TRUE(Tap("Button Take"));
    EXPECT_EQ(GameData::Coin, 1000);
}

TEST_F(DailyGiftTest, AGiftLeftOnTheWindowIsOfferedAgainAfterARestart) {
    LoadHome(kBothSteps);
    ASSERT_TRUE(WindowShown());
    // The window is open but nothing has been taken. After the restart the offer has to come from
    // the stored data, and the total must be 1000, not 2000.
    restartApp();
    setup = SetUpGame(*engine, RunOptions{});
    LoadHome(kBothSteps);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(Calendar()->rewardAmountText->text(), "1,000");
    ASSERT_TRUE(Tap("Button Take"));
    EXPECT_EQ(GameData::Coin, 1000);
    LoadHome(kBothSteps);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(GameData::Coin, 1000);
}

TEST_F(DailyGiftTest, EachDayOfTheWeekPaysItsGift) {
    struct Case {
        int day;
        int coins, gems, books;
    };
    const Case cases[] = {{2, 0, 300, 0}, {3, 0, 0, 1}, {4, 1000, 0, 0}, {5, 1500, 0, 0}, {6, 0, 400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Zeroed for each case so that the totals are that day's gift alone. The due flag is set
        // again because the previous claim cleared it.
        GameData::Coin = 0;
        GameData::Gem = 0;
        GameData::Book = 0;
        GameData::Day = c.day;
        GameData::CanRewardDailyEvent = 1;
        LoadHome(kBothSteps);
        // For day 4 this checks days 1 to 3; the current day is not among them.
        for (int before = 1; before < c.day; ++before) {
            EXPECT_TRUE(Shown(Mark(before, DailyRewardSystem::kClaimedChild)));
        }
        ASSERT_TRUE(Tap("Button Take"));
        EXPECT_EQ(GameData::Coin, c.coins);
        EXPECT_EQ(GameData::Gem, c.gems);
        EXPECT_EQ(GameData::Book, c.books);
    }
}

TEST_F(DailyGiftTest, TheAdDoublesDaySixToEightHundredGems) {
    GameData::Day = 6;
    LoadHome(kBothSteps);
    ASSERT_TRUE(Tap("AdButton"));
    Step(0.3);
    ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
    // Until the video has been watched the window waits with its amounts unchanged.
    EXPECT_TRUE(WindowShown());
    // The video is first brought to its end and then closed, and the gems are read only after
    // both. Day 6 pays 400, so doubled it is 800.
    dv::AdsStandIn::finishVideoForTests();
    Step(0.1);
    dv::AdsStandIn::pressCloseForTests();
    Step(0.2);
    EXPECT_EQ(GameData::Gem, 800);
    EXPECT_FALSE(WindowShown());
}

TEST_F(DailyGiftTest, DaySevenHatchesAnEpicEggAndTheNextDateStartsOver) {
    struct Case {
        const char* what;
        int storedDay;
    };
    // A day past seven (the day-7 claim never finished) is paid as day 7.
    for (const Case& c : {Case{"day 7", 7}, Case{"day 9", 9}}) {
        SCOPED_TRACE(c.what);
        GameData::Day = c.storedDay;
        GameData::CanRewardDailyEvent = 1;
        setLocalNow(2024, 3, 15, 12, 0);
        // Marks today as already played, so loading home does not count a new date and move the
        // stored day on before the claim.
        GameData::LastPlayedDate = GameData::TodayText();
        LoadHome(kBothSteps);
        CharacterGetSystem* hatching = CharacterGetSystem::instance();
        EXPECT_FALSE(WindowShown());
        ASSERT_TRUE(Shown(hatching->Eggs[static_cast<std::size_t>(EggClass::Epic)].get()));
        // The day returns to 0 as soon as the egg is handed out, so the next date counts up to day
        // 1.
        EXPECT_EQ(GameData::Day, 0);
        // Due until the egg is open.
        EXPECT_EQ(GameData::DailyRewardOffer, 7);
        // Gives the egg time to arrive before it is tapped.
        Step(1.2);
        ASSERT_TRUE(Tap(hatching->Eggs[static_cast<std::size_t>(EggClass::Epic)].get()));
        EXPECT_EQ(GameData::DailyRewardOffer, 0);
        Step(4);
        // Ends the hatching before home is loaded for the next date, and leaves the second case a
        // clean start.
        hatching->Reset();

        NextDay(1);
        EXPECT_EQ(GameData::Day, 1);
        Step(kBothSteps);
        ASSERT_TRUE(WindowShown());
        EXPECT_EQ(Calendar()->rewardAmountText->text(), "1,000");
        ASSERT_TRUE(Tap("Button Take"));
    }
}

}  // namespace
