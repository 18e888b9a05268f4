/*
 * Tests the home screen and its shop as a player uses them: play allowance and refills, resuming a
 * run, back key, daily gift, settings and packs. Each test puts its values in GameData or
 * LimitManager, opens the home, taps elements by path and then reads both the stored values and
 * what is on screen. Order matters, because values set after the home has opened may need a
 * refresh before the screen shows them. Waits cover the slides and the delayed rewards.
 */
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/platform/Url.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/HomeFixture.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/GetItem.hpp"
#include "game/home/GetItemObject.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupExit.hpp"

#include <string>
#include <vector>

namespace {

using dv::DateTime;

class HomeTest : public HomeFixture {
  protected:
    // The allowance as a player would have it: `plays` left, the last play `minutesAgo` ago.
    void SetPlays(int plays, int minutesAgo = 0) {
        limit().playCount = plays;
        limit().lastPlayTime = dv::Clock::UtcNow().addTicks(-minutesAgo * DateTime::kTicksPerMinute);
        limit().SavePlayData();
        home().SetData();
        Step(0.5);
    }
    bool Shown(const dv::Ref<dv::GameObject>& object) const { return object && object->activeInHierarchy(); }
    dv::Transform& rechargePopUp() const { return home().PlayCountRechargePopUp->transform(); }
    // Counts the popups by searching the scene, so a second one made by mistake would show up as
    // 2.
    int exitPopups() const { return static_cast<int>(dv::FindObjectsOfType<PopupExit>().size()); }
};

TEST_F(HomeTest, AFirstVisitNamesThePlayerAndShowsTheCardPlaysAndCurrencies) {
    GameData::Coin = 12345;
    GameData::PlayerLevel = 3;
    // Passing true keeps the fixture from filling in "Tester", so the name stays empty and the
    // game has to supply "Player" itself.
    OpenHome(true);
    EXPECT_EQ(static_cast<std::string>(GameData::NickName), "Player");
    MyInfo& card = *home()._MyInfo;
    EXPECT_TRUE(card.gameObject().activeInHierarchy());
    EXPECT_EQ(card.textName->text(), "Player");
    EXPECT_EQ(card.textLv->text(), "3");
    EXPECT_FLOAT_EQ(card.canvasGroup->alpha(), 1);
    EXPECT_EQ(home().PlayableCountText->text(), "6");
    EXPECT_EQ(overlay()._CoinGem->textCoin->text(), "12,345");
    EXPECT_FLOAT_EQ(home().canvasGroupHome->alpha(), 1);
    const auto& music = SoundManager::Instance()->activeBGM;
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name(), SoundList::kMainTheme);
}

TEST_F(HomeTest, ThePlayButtonDimsWithNoPlayLeftAndOffersTheRefillWithTheTimeToTheNext) {
    OpenHome();
    struct Case {
        int plays;
        float alpha;
    };
    // Only zero plays dims the button, to 0.3; a single play left gives full opacity, the same as
    // six.
    for (Case c : {Case{0, 0.3f}, Case{1, 1.0f}, Case{6, 1.0f}}) {
        SetPlays(c.plays);
        EXPECT_NEAR(home().PlayButtonText->color().a, c.alpha, 1e-4) << c.plays;
        EXPECT_NEAR(home().PlayButtonImage->color().a, c.alpha, 1e-4) << c.plays;
        EXPECT_EQ(home().PlayableCountText->text(), std::to_string(c.plays));
    }
    // 4 h interval, last play 55 min ago: 3 h 5 min to go.
    SetPlays(0, 55);
    ASSERT_TRUE(Tap(widgets(), "ButtonPlay"));
    EXPECT_TRUE(Shown(home().PlayCountRechargePopUp));
    EXPECT_EQ(home().RechargeTimeText->text(), "03:05");
    // With no plays left the tap must stop at the popup and not begin loading the play scene.
    EXPECT_FALSE(PlayManager::Instance()->isLoadScene);

    home().CloseRechargePopUp();
    // Stage select goes through the same check as the play button, so it brings the popup up
    // again.
    home().Click_StageSelect();
    EXPECT_TRUE(Shown(home().PlayCountRechargePopUp));
}

TEST_F(HomeTest, TheAdRefillButtonHidesAfterFourAdRefillsUntilTheNextDay) {
    OpenHome();
    struct Case {
        int adRefillsToday;
        bool shown;
    };
    // The limit is four: after three ad refills the button is still offered, after the fourth it
    // is hidden.
    for (Case c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
        GameData::PlayGetByAdCount = c.adRefillsToday;
        SetPlays(0);
        home().ShowRechargePopUp();
        EXPECT_EQ(Shown(home().AdPlayGetButton), c.shown) << c.adRefillsToday;
    }
    setLocalNow(2024, 3, 16, 9, 0);
    // The allowance is emptied again after the clock moves, so the last play is dated on the new
    // day and the popup is shown with zero plays.
    SetPlays(0);
    home().ShowRechargePopUp();
    EXPECT_TRUE(Shown(home().AdPlayGetButton));
}

TEST_F(HomeTest, ABookRefillsTheAllowanceToSixAndTooFewBooksChangeNothing) {
    OpenHome();
    dv::LogCapture log;
    GameData::Book = 0;
    SetPlays(2);
    home().ShowRechargePopUp();
    ASSERT_TRUE(Tap(rechargePopUp(), "Popup/ButtonBook"));
    EXPECT_EQ(limit().playCount, 2);
    EXPECT_TRUE(Shown(home().PlayCountRechargePopUp));
    EXPECT_TRUE(log.contains("be short of coins"));

    GameData::Book = 3;
    // The failed attempt left the popup open, so the same button is tapped again without reopening
    // it.
    ASSERT_TRUE(Tap(rechargePopUp(), "Popup/ButtonBook"));
    // The allowance is set to 6, not raised by 6: two plays plus a book still make 6, not 8.
    EXPECT_EQ(limit().playCount, 6);
    EXPECT_EQ(GameData::Book, 2);
    EXPECT_FALSE(Shown(home().PlayCountRechargePopUp));
    EXPECT_EQ(home().PlayableCountText->text(), "6");
}

TEST_F(HomeTest, AWatchedAdRefillsHalfASecondAfterTheVideoAndCountsTheDaysAds) {
    OpenHome();
    SetPlays(0);
    home().ShowRechargePopUp();
    ASSERT_TRUE(Tap(rechargePopUp(), "Popup/AdPlayGetButton"));
    WatchAd();
    // The ad has only just closed, 0.1 s ago, so the half-second delay is still running and
    // nothing is granted yet. The next 0.6 s carries the test past it.
    EXPECT_EQ(limit().playCount, 0);
    Step(0.6);
    EXPECT_EQ(limit().playCount, 6);
    EXPECT_EQ(GameData::PlayGetByAdCount, 1);
    EXPECT_FALSE(Shown(home().PlayCountRechargePopUp));
}

TEST_F(HomeTest, TheStartPanelResumesALongRunAtHalfItsTurnAndScoreOncePerRun) {
    struct Case {
        int turn;
        int score;
        bool offered;
        int savedTurn;
        int savedScore;
    };
    // A run of 49 turns is too short and stays untouched, even with 999 points. At 50 turns the
    // offer appears, even with 10 points. Halves are rounded down: 101 turns and 3001 points
    // become 50 and 1500.
    for (Case c :
         {Case{49, 999, false, 49, 999}, Case{50, 10, true, 25, 5}, Case{101, 3001, true, 50, 1500}}) {
        SCOPED_TRACE(c.turn);
        // Each row starts from a restarted app, so the halves saved by one row can't leak into the
        // next; the game then has to be set up again.
        restartApp();
        setup = SetUpGame(*engine, RunOptions{});
        GameData::Turn = c.turn;
        GameData::Score = c.score;
        OpenHome();
        ASSERT_TRUE(Tap(widgets(), "ButtonPlay"));
        PanelStart& panel = *home().panelStart;
        EXPECT_EQ(panel.gameObject().activeSelf(), c.offered);
        // When no resume is offered, the tap goes straight on to loading the play scene.
        EXPECT_EQ(PlayManager::Instance()->isLoadScene, !c.offered);
        EXPECT_EQ(GameData::Save_Turn, c.savedTurn);
        EXPECT_EQ(GameData::Save_Score, c.savedScore);
        if (!c.offered) continue;
        EXPECT_EQ(panel.textTurnScore->text(), PanelStart::TurnScoreText(c.savedTurn, c.savedScore));
        // Closing and opening again offers the same halves.
        panel.Close();
        Step(0.5);
        ASSERT_TRUE(Tap(widgets(), "ButtonPlay"));
        // Guards against halving on every opening, which would turn 50 into 25 the second time.
        EXPECT_EQ(GameData::Save_Turn, c.savedTurn);
        EXPECT_EQ(GameData::Save_Score, c.savedScore);
        EXPECT_TRUE(panel.gameObject().activeSelf());
    }
    // Resuming asks the play scene for the saved run.
    ASSERT_TRUE(Tap(home().panelStart->transform(), "Popup/ButtonResume"));
    EXPECT_TRUE(PlayManager::Instance()->isSaveGameStart);
    EXPECT_TRUE(PlayManager::Instance()->isLoadScene);
}

TEST_F(HomeTest, TheBackKeyClosesWhatIsOpenBeforeItAsksToQuit) {
    OpenHome();
    ASSERT_TRUE(Tap(widgets(), "Dock/ButtonShop"));
    Step(0.6);
    ASSERT_TRUE(home().panelShop->isOpen);
    // One press closes one thing: first the shop, then the refill popup, and only with nothing
    // open does it ask to quit.
    BackKey();
    EXPECT_FALSE(home().panelShop->isOpen);
    EXPECT_EQ(exitPopups(), 0);
    Step(0.6);

    home().ShowRechargePopUp();
    BackKey();
    EXPECT_FALSE(Shown(home().PlayCountRechargePopUp));
    EXPECT_EQ(exitPopups(), 0);

    BackKey();
    EXPECT_EQ(exitPopups(), 1);
    // The popup needs a moment after it is created before the next press is sent to it.
    Step(0.3);
    EXPECT_TRUE(PlayManager::Instance()->isPopupOn);
    // The popup's own back key closes it; the home makes no second one meanwhile.
    BackKey();
    Step(0.1);
    EXPECT_EQ(exitPopups(), 0);
}

TEST_F(HomeTest, TheDailyGiftIsUsedOnlyWhenItsAdPays) {
    OpenHome();
    ASSERT_TRUE(Shown(home().CanRewardImage));
    ASSERT_TRUE(Tap(widgets(), "ButtonDailyGift"));
    ASSERT_TRUE(Shown(home().DailyGiftPanel));

    // An ad that never loads leaves the gift for later.
    dv::AdsStandIn::SetMode(dv::AdsStandIn::Mode::NoLoad);
    ASSERT_TRUE(Tap(home().GiftButton.get()));
    Step(10);
    EXPECT_TRUE(limit().CanWatchAd());
    EXPECT_TRUE(Shown(home().CanRewardImage));
    EXPECT_EQ(GameData::Gem, 0);

    dv::AdsStandIn::SetMode(dv::AdsStandIn::Mode::Fill);
    ASSERT_TRUE(Tap(home().GiftButton.get()));
    WatchAd();
    // The day's gift counts as used as soon as the ad has been watched; the gems and coins arrive
    // during the 0.8 s that follow.
    EXPECT_FALSE(limit().CanWatchAd());
    EXPECT_TRUE(Shown(home().NotRewardImage));
    Step(0.8);
    EXPECT_EQ(GameData::Gem, CtrHome::kDailyGiftGems);
    EXPECT_EQ(GameData::Coin, CtrHome::kDailyGiftCoins);
    EXPECT_FALSE(Shown(home().DailyGiftPanel));

    // Taken today: the page does not open again.
    ASSERT_TRUE(Tap(widgets(), "ButtonDailyGift"));
    EXPECT_FALSE(Shown(home().DailyGiftPanel));
}

TEST_F(HomeTest, TheSettingsSheetSlidesOutOverALockAndItsLinksOpenTheBuildsAddresses) {
    std::vector<std::string> opened;
    // Replaces the real opener, so no browser starts and each address is recorded. The lambda
    // refers to the local list, so it has to be removed again before the test returns.
    dv::Url::setOpenerForTests([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    OpenHome();
    ASSERT_TRUE(Tap(widgets(), "MyInfo/ButtonSettings"));
    Step(0.4);
    EXPECT_TRUE(home().isOpenSetting);
    EXPECT_TRUE(Shown(home().lockScreen));
    EXPECT_FLOAT_EQ(home().panelSetting->anchoredPosition().y, home().posOpenY);
    EXPECT_FALSE(Shown(home().settingObjHaptic));
    EXPECT_NEAR(home().canvasGroupHome->transform().localScale().x, 0.9f, 1e-3);

    struct Link {
        const char* button;
        const std::string& url;
    };
    for (const Link& link :
         {Link{"ButtonReview", Data::url_app}, Link{"ButtonOtherGames", Data::url_othergame},
          Link{"ButtonFacebook", Data::url_facebook}}) {
        // Emptied before each tap, so a size of 1 proves that this button opened exactly one
        // address.
        opened.clear();
        ASSERT_TRUE(Tap(*home().panelSetting, link.button)) << link.button;
        ASSERT_EQ(opened.size(), 1u) << link.button;
        EXPECT_EQ(opened.front(), link.url);
    }
    // A press beside the sheet lands on the lock and closes the sheet.
    dv::CanvasSystem::ForceUpdateCanvases();
    const dv::Rect lock = static_cast<dv::RectTransform&>(home().lockScreen->transform()).worldRect();
    const dv::Rect sheet = home().panelSetting->worldRect();
    // Picks a point in the half of the lock the sheet does not occupy. On a lock 960 high with its
    // lower edge at 0, a sheet centred above 480 gives a press at 192, otherwise at 768.
    const float awayFromSheet =
        sheet.center().y > lock.center().y ? lock.y + 0.2f * lock.height : lock.y + 0.8f * lock.height;
    TapAt({lock.center().x, awayFromSheet});
    Step(0.4);
    EXPECT_FALSE(home().isOpenSetting);
    EXPECT_FALSE(Shown(home().lockScreen));
    // Closing must undo everything opening did: the lock goes, the sheet returns to its closed
    // height and the home grows back from 0.9 to full size.
    EXPECT_FLOAT_EQ(home().panelSetting->anchoredPosition().y, home().posCloseY);
    EXPECT_NEAR(home().canvasGroupHome->transform().localScale().x, 1.0f, 1e-3);
    dv::Url::setOpenerForTests(nullptr);
}

class ShopTest : public HomeTest {
  protected:
    // Reaches the shop through its dock button and waits out the slide, so the packs are in place
    // before a test taps them.
    void OpenShop() {
        OpenHome();
        ASSERT_TRUE(Tap(widgets(), "Dock/ButtonShop"));
        Step(0.6);
        ASSERT_TRUE(home().panelShop->isOpen);
    }
    dv::Transform& shop() const { return home().panelShop->transform(); }
    PopupBuy& popup() const { return *home()._PopupBuy; }
};

TEST_F(ShopTest, OpeningFillsThePackLabelsFromTheArrays) {
    OpenShop();
    PanelShop& panel = *home().panelShop;
    // Labels are grouped by thousands, so 2000 reads "2,000".
    EXPECT_EQ(panel.textGemValue[5]->text(), "2,000");
    EXPECT_EQ(panel.textCoinValue[2]->text(), "1,200");
    EXPECT_EQ(panel.textCoinCost[2]->text(), "140");
}

TEST_F(ShopTest, ACoinPackNeedsItsGemsAndIsPaidOnceOnConfirmation) {
    GameData::Gem = 19;
    OpenShop();
    ASSERT_TRUE(Tap(shop(), "Body/Coins/CoinPack0"));
    // Too few gems ends in a toast, and the confirmation popup never opens.
    EXPECT_EQ(toast(), PanelShop::kNotEnoughToast);
    EXPECT_FALSE(popup().gameObject().activeSelf());

    GameData::Gem = 50;
    ASSERT_TRUE(Tap(shop(), "Body/Coins/CoinPack1"));
    Step(0.3);
    ASSERT_TRUE(popup().gameObject().activeSelf());
    EXPECT_EQ(popup().textValue->text(), "400");
    ASSERT_TRUE(Tap(&popup().buttonOK->transform()));
    // The second pack costs the whole 50 gems, so a single payment leaves exactly 0 and one grant
    // of 400 coins.
    EXPECT_EQ(GameData::Gem, 0);
    EXPECT_EQ(GameData::Coin, 400);
    EXPECT_EQ(overlay()._GetItem->_itemCoin->count, 11);
    EXPECT_FALSE(popup().gameObject().activeSelf());

    // Cancelled, nothing is bought, and a later OK does not pay for it.
    GameData::Gem = 50;
    ASSERT_TRUE(Tap(shop(), "Body/Coins/CoinPack1"));
    Step(0.3);
    ASSERT_TRUE(Tap(popup().transform(), "Popup/ButtonCancel"));
    EXPECT_EQ(GameData::Gem, 50);
    EXPECT_EQ(GameData::Coin, 400);
}

TEST_F(ShopTest, GemPacksGrantTheirFixedAmountsWhateverTheLabelsSay) {
    OpenShop();
    // Sets every label value to 1; if the grant were read from this array, the first tap would add
    // 1 gem and not 30.
    home().panelShop->buyGemValue = {1, 1, 1, 1, 1, 1};
    const int amounts[] = {30, 80, 170, 360, 950, 2000};
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Tap(shop(), "Body/Gems/GemPack" + std::to_string(i)));
        // The balance is checked after each pack, not just at the end: 30, 110, 280, 640, 1590,
        // 3590.
        total += amounts[i];
        EXPECT_EQ(GameData::Gem, total) << i;
    }
    EXPECT_EQ(overlay()._GetItem->_itemGem->count, 20);
    // Packs are numbered 0 to 5, so 6 is just past the end and must be ignored without granting
    // anything.
    home().panelShop->Click_BuyGem(6);
    EXPECT_EQ(GameData::Gem, total);
}

}  // namespace
