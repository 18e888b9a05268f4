/*
 * Plays the egg shop through the loaded home scene: level locks, the two daily free eggs, currency
 * exchanges and a purchase the player cannot afford. The fixture loads home and keeps pointers to
 * the shop panel and the hatching overlay; the tests open the shop, tap its buttons and then read
 * the panels, GameData and LimitManager. Those pointers belong to one load, so a test that loads
 * home again looks up what it needs afresh. Player level has to be set before the load, because
 * the panel applies its locks during set-up.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/PanelBallSkin.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/scenes/HomeCollection.hpp"

#include <gtest/gtest.h>

namespace {

class EggShopTest : public HomeCollectionTest {
  protected:
    EggShopTest() {
        SkipTodaysGift();
        LoadHome();
        shop = dv::FindObjectOfType<PanelBallSkin>(true);
        hatching = CharacterGetSystem::instance();
    }

    void OpenShop() {
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(Tap("Button Eggs"));
        Step(0.5);
    }

    PanelBallSkin* shop = nullptr;
    CharacterGetSystem* hatching = nullptr;
};

TEST_F(EggShopTest, TheStrongerEggsUnlockWithThePlayerLevel) {
    struct Case {
        int level;
        bool epicOpen, legendOpen;
    };
    // The levels sit on the edges: 4 is the last with both eggs locked, 5 opens the epic egg and
    // 10 the legendary one as well.
    for (const Case& c : {Case{4, false, false}, Case{5, true, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.level);
        GameData::PlayerLevel = c.level;
        // Each home load starts with every egg unlocked; the panel's set-up locks what the level lacks.
        LoadHome();
        shop = dv::FindObjectOfType<PanelBallSkin>(true);
        OpenShop();
        EXPECT_EQ(shop->epicDragonEggButton->interactable, c.epicOpen);
        EXPECT_EQ(Shown(shop->epicDragonEggLockPenel.get()), !c.epicOpen);
        EXPECT_EQ(shop->legendryDragonEggButton->interactable, c.legendOpen);
        EXPECT_EQ(Shown(shop->legendryDragonEggLockPenel.get()), !c.legendOpen);
    }
}

TEST_F(EggShopTest, TheFreeRareEggIsTakenOnceADay) {
    OpenShop();
    ASSERT_TRUE(Tap(shop->dailyFreeRareButton->gameObject().transform().Find("Egg")));
    EXPECT_TRUE(Shown(hatching->Eggs[static_cast<std::size_t>(EggClass::Rare)].get()));
    EXPECT_TRUE(Shown(shop->dailyFreeRareDonePanel.get()));
    EXPECT_FALSE(LimitManager::Instance()->CanDailyGiftRareEggWatchAd());
    // Clears the overlay of the first egg, so that a visible main panel after the second request
    // could only come from a second gift.
    hatching->Reset();

    shop->DailyGiftRare();
    EXPECT_FALSE(Shown(hatching->mainPanel.get()));

    // Still taken after the app restarts the same day.
    restartApp();
    setup = SetUpGame(*engine, RunOptions{});
    LoadHome();
    OpenShop();
    EXPECT_TRUE(Shown(dv::FindObjectOfType<PanelBallSkin>(true)->dailyFreeRareDonePanel.get()));
}

TEST_F(EggShopTest, TheFreeEpicEggIsPaidByAnAd) {
    OpenShop();
    shop->DailyGiftEpic();
    ASSERT_TRUE(Shown(shop->dailyFreeEpicAdPanel.get()));
    ASSERT_TRUE(Tap("Button Watch"));
    Step(0.3);
    // The video has to be finished before it is closed; the egg and the done panel are checked
    // only after both steps.
    ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
    dv::AdsStandIn::finishVideoForTests();
    Step(0.1);
    dv::AdsStandIn::pressCloseForTests();
    Step(0.2);
    EXPECT_TRUE(Shown(hatching->Eggs[static_cast<std::size_t>(EggClass::Epic)].get()));
    EXPECT_TRUE(Shown(shop->dailyFreeEpicDonePanel.get()));
    EXPECT_FALSE(Shown(shop->dailyFreeEpicAdPanel.get()));
    EXPECT_FALSE(LimitManager::Instance()->CanDailyGiftEpicEggWatchAd());
}

TEST_F(EggShopTest, ExchangesNeedMoreThanThePrice) {
    struct Case {
        const char* button;
        int gems, coins;
        int gemsAfter, coinsAfter;
    };
    // The balance must exceed the price, not just meet it: 200 gems buy nothing, while 201 leave 1
    // gem and bring 900 coins. In the other direction 1000 coins stay put, and 1001 become 180
    // gems and 1 coin.
    const Case cases[] = {
        {"Button CoinByGem", 200, 0, 200, 0},
        {"Button CoinByGem", 201, 0, 1, 900},
        {"Button GemByCoin", 0, 1000, 0, 1000},
        {"Button GemByCoin", 0, 1001, 180, 1},
    };
    OpenShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.button << " with " << c.gems << " gems, " << c.coins << " coins");
        GameData::Gem = c.gems;
        GameData::Coin = c.coins;
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(GameData::Gem, c.gemsAfter);
        EXPECT_EQ(GameData::Coin, c.coinsAfter);
    }
}

TEST_F(EggShopTest, APurchaseWithTooFewGemsLeavesTheConfirmationOpen) {
    GameData::PlayerLevel = 10;
    LoadHome();
    shop = dv::FindObjectOfType<PanelBallSkin>(true);
    OpenShop();
    // One gem short of the price. Level 10 above is needed to unlock this egg, so the refusal
    // comes from the gems and not from the lock.
    GameData::Gem = HomeCollection::kEggPrices[3] - 1;
    ASSERT_TRUE(Tap(dv::GameObject::Find("Egg Legendry")->transform().Find("Price")->GetChild(0)));
    ASSERT_TRUE(Shown(shop->buyPopupPanel.get()));
    EXPECT_EQ(shop->buyPopupPrice->text(), std::to_string(HomeCollection::kEggPrices[3]));
    ASSERT_TRUE(Tap("Button Confirm"));
    EXPECT_TRUE(Shown(shop->buyPopupPanel.get()));
    EXPECT_EQ(GameData::Gem, HomeCollection::kEggPrices[3] - 1);
    EXPECT_FALSE(Shown(CharacterGetSystem::instance()->mainPanel.get()));
}

}  // namespace
