/*
 * Covers missions from the shipped catalogue through the rows of the mission panel to the payout.
 * A test sets a counter in GameData, opens the panel so the rows work out their state, taps the
 * claim button and steps time while the rewards arrive. Daily rows can be claimed once a day,
 * whereas campaign rows move on to a higher target. The last test feeds the catalogue's loader
 * faulty text and expects an error that names the fault.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/progression/MissionData.hpp"
#include "game/progression/MissionList.hpp"
#include "game/progression/MissionPanel.hpp"

#include <gtest/gtest.h>

namespace {

class MissionTest : public HomeCollectionTest {
  protected:
    // The panel is looked up before any test opens it, so a test can change a row's mission first
    // and then open the panel on it.
    MissionTest() {
        SkipTodaysGift();
        LoadHome();
        panel = dv::FindObjectOfType<MissionPanel>(true);
    }

    // A failed assertion leaves only this helper, not the test that called it, though the test is
    // still marked as failed.
    void OpenMissions() {
        ASSERT_TRUE(Tap("Button Missions"));
        Step(0.5);
    }

    MissionList& DailyRow(std::string_view id) {
        for (const auto& row : panel->dailyMissions) {
            if (row->FixedMission.ID == id) return *row;
        }
        // A reference has to be returned, so after recording the failure the first row stands in.
        // This needs at least one daily row.
        ADD_FAILURE() << "no daily row " << id;
        return *panel->dailyMissions.front();
    }

    MissionPanel* panel = nullptr;
};

TEST_F(MissionTest, TheShippedMissionsCoverEveryDailyCounterAndFiveCampaigns) {
    const MissionCatalogue* missions = MissionCatalogue::Asset();
    ASSERT_NE(missions, nullptr);
    int dailyCounters = 0;
    for (const char* counter : {"NumberOfDailyDestroBlock", "NumberOfDailyDownBoss",
                                "NumberOfDailyGamePlayed", "NumberOfDailyScore", "NumberOfDailyTurn"}) {
        for (const MissionData& m : missions->dailyMissions) dailyCounters += m.ID == counter ? 1 : 0;
    }
    // The sum is 5 when each of the five counters has its one mission.
    EXPECT_EQ(dailyCounters, 5);
    EXPECT_GE(missions->campaignMissions.size(), 5u);
    // The panel holds one row for each mission of the catalogue.
    EXPECT_EQ(panel->dailyMissions.size(), missions->dailyMissions.size());
    EXPECT_EQ(panel->campaignMissions.size(), missions->campaignMissions.size());
}

TEST_F(MissionTest, ADailyMissionIsClaimedOnceUntilTheNextDay) {
    MissionList& row = DailyRow("NumberOfDailyGamePlayed");
    const int target = row.FixedMission.TargetAmount;
    GameData::NumberOfDailyGamePlayed = target - 1;
    OpenMissions();
    EXPECT_EQ(row.state(), MissionList::kInProgress);
    EXPECT_FALSE(Shown(row.RewardableHilightObject.get()));

    // Exactly the target is enough.
    GameData::NumberOfDailyGamePlayed = target;
    // Opening the daily tab again makes the row work out its state from the changed counter.
    panel->DailyMissionOpen();
    EXPECT_EQ(row.state(), MissionList::kClaimable);
    EXPECT_TRUE(Shown(row.RewardableHilightObject.get()));
    EXPECT_FLOAT_EQ(row.MissionSlider->value(), 1.0f);

    ASSERT_TRUE(Tap(row.Buttons[MissionList::kClaimable].get()));
    Step(0.5);
    EXPECT_EQ(GameData::Coin, row.FixedMission.GoldReward);
    EXPECT_EQ(row.state(), MissionList::kClaimed);
    panel->DailyMissionOpen();
    EXPECT_EQ(row.state(), MissionList::kClaimed);
    // The claimed button takes no second claim.
    row.MissionRewardGet();
    Step(0.5);
    // Asking for the reward again, past the button, pays nothing: the coins still equal one
    // reward.
    EXPECT_EQ(GameData::Coin, row.FixedMission.GoldReward);

    // The date changes while the panel is closed; opening it afterwards is what shows the daily
    // counter back at 0.
    setLocalNow(2024, 3, 16, 9, 0);
    panel->Close();
    Step(0.5);
    OpenMissions();
    EXPECT_EQ(row.state(), MissionList::kInProgress);
    EXPECT_EQ(row.SliderCurrentText->text(), "0");
}

TEST_F(MissionTest, ACampaignTargetGrowsByItsBaseAfterEveryClaim) {
    MissionList& row = *panel->campaignMissions.front();
    // A base target of 50 paying 100 coins. With 120 blocks the targets 50 and 100 are reached and
    // 150 is not, so exactly two claims go through.
    row.FixedMission = {"NumberOfDestroBlock", "", "Demolisher", "", 50, 100, 0, 0, false};
    GameData::NumberOfDestroBlock = 120;
    OpenMissions();
    ASSERT_TRUE(Tap("Tab Campaign"));
    EXPECT_EQ(row.SliderTargetText->text(), "50");
    EXPECT_EQ(row.state(), MissionList::kClaimable);

    ASSERT_TRUE(Tap(row.Buttons[MissionList::kClaimable].get()));
    EXPECT_EQ(row.SliderTargetText->text(), "100");
    EXPECT_EQ(row.state(), MissionList::kClaimable);
    ASSERT_TRUE(Tap(row.Buttons[MissionList::kClaimable].get()));
    EXPECT_EQ(row.SliderTargetText->text(), "150");
    EXPECT_EQ(row.state(), MissionList::kInProgress);
    Step(0.5);
    // Two claims of 100 each; the second began before the first had been given time to finish, and
    // neither is lost.
    EXPECT_EQ(GameData::Coin, 200);
    // Two claims take the index to 3, which fits the third target, 3 times 50. The counter itself
    // is not spent by claiming.
    EXPECT_EQ(GameData::GetMissionIndex("NumberOfDestroBlock"), 3);
    EXPECT_EQ(GameData::NumberOfDestroBlock, 120);
}

TEST_F(MissionTest, AClaimPaysGemsThenCoinsThenBooksAFifthOfASecondApart) {
    MissionList& row = DailyRow("NumberOfDailyTurn");
    // One reward of each kind with a different amount, so the order can be read from the balances:
    // gems at once, coins one gap later, books after two.
    row.FixedMission.GoldReward = 100;
    row.FixedMission.GemReward = 10;
    row.FixedMission.BookReward = 1;
    GameData::NumberOfDailyTurn = 1000;
    OpenMissions();
    ASSERT_TRUE(Tap(row.Buttons[MissionList::kClaimable].get()));
    // The tap's release frame started the payout.
    EXPECT_EQ(GameData::Gem, 10);
    EXPECT_EQ(GameData::Coin, 0);
    Step(MissionList::kRewardGap);
    EXPECT_EQ(GameData::Coin, 100);
    EXPECT_EQ(GameData::Book, 0);
    // Leaving the panel at once loses nothing of the claim.
    panel->Close();
    Step(MissionList::kRewardGap);
    EXPECT_EQ(GameData::Book, 1);
}

TEST(MissionCatalogue, ABadMissionsFileIsRefusedNamingTheField) {
    const std::string good = R"({"ID": "NumberOfDailyTurn", "Icon": "", "TItle": "T", "Descript": "",
                                 "TargetAmount": 5, "GoldReward": 10, "GemReward": 0, "BookReward": 0})";
    const std::string campaign = R"({"ID": "NumberOfTurn", "Icon": "", "TItle": "T", "Descript": "",
                                     "TargetAmount": 5, "GoldReward": 10, "GemReward": 0, "BookReward": 0})";
    auto doc = [](const std::string& daily, const std::string& camp) {
        return R"({"dailyMissions": [)" + daily + R"(], "campaignMissions": [)" + camp + "]}";
    };
    auto with = [](std::string text, const std::string& from, const std::string& to) {
        // The text is a copy, so the good samples stay whole for the other cases. `from` must
        // occur in it, otherwise replace() throws on the position find() returns.
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    // Each entry breaks one thing in a document that is otherwise good, so the error can be tied
    // to that change. Daily and campaign counters may not trade places, and for a repeated ID the
    // second entry, index 1, is the one named.
    const Case cases[] = {
        {doc(with(good, "NumberOfDailyTurn", "NumberOfTurn"), campaign), "dailyMissions[0].ID"},
        {doc(good, with(campaign, "NumberOfTurn", "NumberOfDailyTurn")), "campaignMissions[0].ID"},
        {doc(good, with(campaign, "\"TargetAmount\": 5", "\"TargetAmount\": 0")),
         "campaignMissions[0].TargetAmount"},
        {doc(with(good, "\"GoldReward\": 10", "\"GoldReward\": 0"), campaign), "pays nothing"},
        {doc(good, with(campaign, "\"GoldReward\": 10", "\"GoldReward\": -1")),
         "campaignMissions[0].GoldReward"},
        {doc(good + "," + good, campaign), "dailyMissions[1].ID"},
        {doc(with(good, "\"TItle\": \"T\", ", ""), campaign), "dailyMissions[0].TItle: missing"},
        {R"({"dailyMissions": []})", "dailyMissions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        dv::LogCapture log;
        EXPECT_FALSE(MissionCatalogue::LoadFromText(c.text, "missions.json"));
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, c.fault));
    }
    // The unaltered document loads, which shows that the refusals above come from the changes and
    // not from the samples.
    EXPECT_TRUE(MissionCatalogue::LoadFromText(doc(good, campaign), "missions.json"));
}

}  // namespace
