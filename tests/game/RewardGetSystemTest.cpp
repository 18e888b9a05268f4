/*
 * Tests the reward window on its own: amounts are added with AddReward, RewardOn turns them into a
 * claim, and pressing the take or ad button pays it into GameData. The fixture first lets an empty
 * result play out, so the record changes through the window alone. While a claim is open, further
 * ones wait their turn.
 */
#include "MenuFixture.hpp"

#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/progression/RewardGetSystem.hpp"
#include "game/results/CtrResult.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reward window as the result scene places it, driven through its own buttons.
class RewardGetSystemTest : public MenuTest {
  protected:
    void SetUp() override {
        dv::AdsStandIn::SetLoadDelaySeconds(0.05);
        dv::AdsStandIn::SetVideoSeconds(0.2);
        SetUpPlay({}, true);
        GameData::notFirstTimeRun = true;
        GameData::PlayerLevel = 5;
        // A result with nothing to pay, so that only the window moves the record.
        PlayManager::Instance()->countBreakeBrick = 0;
        // Three seconds let the empty result finish before the record is zeroed below, so nothing
        // of the result screen can land in the amounts under test.
        ASSERT_TRUE(Open(Data::scene_result, 3.0));
        window = RewardGetSystem::instance();
        ASSERT_NE(window, nullptr);
        GameData::Coin = 0;
        GameData::Gem = 0;
        GameData::Book = 0;
    }

    // Returns "-" for a hidden widget, so one comparison covers both visibility and amount. The
    // amount's text has to sit on the widget's first child.
    std::string Shown(const dv::Ref<dv::GameObject>& widget) {
        if (!widget->activeSelf()) return "-";
        return widget->transform().GetChild(0)->gameObject().GetComponent<dv::Text>()->text();
    }

    // The extra second covers the payout and the closing, or the opening of the next waiting
    // claim. False means that the button could not be pressed.
    bool Take() {
        if (!Press("ButtonTake")) return false;
        engine->runSeconds(1.0);
        return true;
    }

    RewardGetSystem* window = nullptr;
};

// The second coin amount wins, giving 1000 and not 1400, and the experience leaves no trace. After
// the payout the amounts are back at zero, so a later claim does not inherit them.
TEST_F(RewardGetSystemTest, AnAmountOfAKindReplacesTheEarlierOneAndExperienceIsIgnored) {
    window->AddReward(ItemGetType::Coin, 400);
    window->AddReward(ItemGetType::Coin, 1000);
    window->AddReward(ItemGetType::Exp, 77);
    window->AddReward(ItemGetType::Book, 1);
    window->RewardOn(false);
    engine->runSeconds(0.3);
    EXPECT_TRUE(window->panel->activeSelf());
    EXPECT_EQ(Shown(window->GoldReward), "1,000");
    EXPECT_EQ(Shown(window->GemReward), "-");
    EXPECT_EQ(Shown(window->BookReward), "1");
    EXPECT_FALSE(window->AdButton->activeSelf()) << "not allowed, and hidden as placed";
    ASSERT_TRUE(Take());
    EXPECT_EQ(GameData::Coin, 1000);
    EXPECT_EQ(GameData::Gem, 0);
    EXPECT_EQ(GameData::Book, 1);
    EXPECT_FALSE(window->panel->activeSelf());
    EXPECT_FALSE(window->GoldReward->activeSelf());
    EXPECT_EQ(window->gold, 0);
}

// Pressing the ad button alone must leave 400 gems; the doubling to 800 gems and 300 coins waits
// for the end of the video.
TEST_F(RewardGetSystemTest, TheAdDoublesEveryAmountOnceTheVideoIsWatched) {
    window->AddReward(ItemGetType::Gem, 400);
    window->AddReward(ItemGetType::Coin, 150);
    window->RewardOn(true);
    engine->runSeconds(0.3);
    Shot("reward_window");
    ASSERT_TRUE(window->AdButton->activeSelf());
    ASSERT_TRUE(Press(window->AdButton.get()));
    EXPECT_EQ(window->gem, 400) << "nothing changes before the ad has been watched";
    bool closed = false;
    for (int frame = 0; frame < 600 && !closed; ++frame) {
        engine->runFrames(1);
        if (dv::AdsVideoOverlay* video = dv::AdsStandIn::CurrentVideo(); video && video->closeButtonShown()) {
            closed = Press(&video->closeButton()->gameObject());
        }
    }
    ASSERT_TRUE(closed);
    engine->runSeconds(1.5);
    EXPECT_EQ(GameData::Gem, 800);
    EXPECT_EQ(GameData::Coin, 300);
    EXPECT_FALSE(window->isOpen());
}

// The second claim must neither overwrite nor join the first. The first pays 400 coins and 50
// gems, then the second opens without a gem widget and brings the coins to 400 + 700 = 1100.
TEST_F(RewardGetSystemTest, AClaimMadeWhileTheWindowIsOpenWaitsForTheFirstToBePaid) {
    window->AddReward(ItemGetType::Coin, 400);
    window->AddReward(ItemGetType::Gem, 50);
    window->RewardOn(true);
    window->AddReward(ItemGetType::Coin, 700);
    window->AddReward(ItemGetType::Book, 2);
    window->RewardOn(false);
    engine->runSeconds(0.3);
    EXPECT_EQ(Shown(window->GoldReward), "400") << "the open window keeps its amounts";
    EXPECT_EQ(window->waitingClaims(), 1);
    ASSERT_TRUE(Take());
    EXPECT_EQ(GameData::Coin, 400);
    EXPECT_EQ(GameData::Gem, 50);
    EXPECT_TRUE(window->isOpen()) << "the waiting claim opens next";
    EXPECT_EQ(Shown(window->GoldReward), "700");
    EXPECT_EQ(Shown(window->GemReward), "-");
    EXPECT_EQ(Shown(window->BookReward), "2");
    ASSERT_TRUE(Take());
    EXPECT_EQ(GameData::Coin, 1100);
    EXPECT_EQ(GameData::Book, 2);
    EXPECT_FALSE(window->isOpen());
}

}  // namespace
