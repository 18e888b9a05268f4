/*
 * Drives the player's own page and the nickname dialogs through taps, swipes and the back key. The
 * page opens in statistics mode; its change button turns on the icon carousel, where icons are
 * browsed, bought with gems or an ad, and then chosen as a separate step. Results are checked both
 * in GameData and on the widgets, including the home card that shows the same name and icon. Steps
 * of simulated time between the inputs let panels and the carousel settle before the next check.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "game/HomeFixture.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/NickName.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelMyPageScroll.hpp"
#include "game/home/PanelMyPageScrollContent.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupExit.hpp"
#include "game/home/PopupInputName.hpp"
#include "game/home/ProfileIconCatalogue.hpp"

#include <string>

namespace {

class MyPageTest : public HomeFixture {
  protected:
    void OpenPage() {
        OpenHome();
        ASSERT_TRUE(Tap(widgets(), "Dock/ButtonMyPage"));
        Step(0.6);
        ASSERT_TRUE(page().isOpen);
    }
    PanelMyPage& page() const { return *home().panelMyPage; }
    PanelMyPageScroll& scroll() const { return *page().panelMyPageScroll; }
    // False for an empty reference too, and for an object whose parent is switched off.
    bool Shown(const dv::Ref<dv::GameObject>& object) const { return object && object->activeInHierarchy(); }

    // A drag across the carousel by `dx` screen pixels from its centre, held for `holdSeconds`.
    void Swipe(float dx, double holdSeconds = 0.05) {
        // The layout is brought up to date first, so that the centre read next is where the
        // carousel really lies.
        dv::CanvasSystem::ForceUpdateCanvases();
        const dv::Vec2 from = static_cast<dv::RectTransform&>(scroll().transform()).worldRect().center();
        dv::Input::QueuePointerDown(from);
        engine->tick(kFrame);
        // The finger travels in four equal moves, one a frame: a swipe of -120 passes -30, -60 and
        // -90 on its way.
        for (int step = 1; step <= 4; ++step) {
            dv::Input::QueuePointerMove({from.x + dx * static_cast<float>(step) / 4, from.y});
            engine->tick(kFrame);
        }
        Step(holdSeconds);
        dv::Input::QueuePointerUp({from.x + dx, from.y});
        engine->tick(kFrame);
        Step(0.4);
    }

    // The first icon of the list priced in `type`.
    int FirstIconOf(CostType type) const {
        // Answers the index in the catalogue, or -1 when nothing has that price type. Callers
        // require more than 0, which also rules out icon 0, already owned on a fresh record.
        const auto& icons = ProfileIconCatalogue::Asset()->icons;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            if (icons[i].costType == type) return static_cast<int>(i);
        }
        return -1;
    }

    // Goes only towards higher indices and ends once the icon is reached, so the carousel must be
    // in change mode and `icon` must not lie past the last one.
    void SwipeTo(int icon) {
        while (scroll().selectNum < icon) Swipe(-120);
    }
};

TEST_F(MyPageTest, AFreshRecordOpensOnTheOwnedFirstIconInStatisticsMode) {
    GameData::BestScore = 45210;
    GameData::BestTurn = 132;
    GameData::CountBreakBricks = 1234;
    OpenPage();
    EXPECT_TRUE(GameData::isIconUnlocked(0));
    EXPECT_EQ(scroll().selectNum, 0);
    EXPECT_FALSE(scroll().isOn);
    EXPECT_TRUE(Shown(scroll().btnSelected));
    EXPECT_FALSE(Shown(scroll().btnSelect));
    EXPECT_EQ(page().textBestScore->text(), "45,210");
    EXPECT_EQ(page().textTurn->text(), "TURN 132");
    EXPECT_EQ(page().textCountBreakBricks->text(), "1,234");
    EXPECT_FALSE(overlay()._CoinGem->gameObject().activeSelf()) << "my page hides the currency bar";
}

TEST_F(MyPageTest, SwipesPastFiftyPixelsMoveOneIconAndStopAtBothEnds) {
    OpenPage();
    ASSERT_TRUE(Tap(page().btnChange->transform()));
    Step(0.3);
    ASSERT_TRUE(scroll().isOn);
    EXPECT_TRUE(overlay()._CoinGem->gameObject().activeSelf()) << "icon-change mode shows what you can pay";

    struct Case {
        float dx;
        int expected;
    };
    // From icon 0: a right swipe has nowhere to go, a short drag is no swipe, a left one moves on.
    for (Case c : {Case{120, 0}, Case{-40, 0}, Case{-120, 1}, Case{120, 0}}) {
        // The cases build on each other: the last swipe returns from icon 1, where the one before
        // it ended.
        Swipe(c.dx);
        EXPECT_EQ(scroll().selectNum, c.expected) << c.dx;
    }
    const int last = static_cast<int>(scroll().contents.size()) - 1;
    SwipeTo(last);
    EXPECT_EQ(scroll().selectNum, last);
    Swipe(-120);
    EXPECT_EQ(scroll().selectNum, last);
    // The content moves left by one width for each icon, so at the last one it stands at minus the
    // width times its index.
    EXPECT_NEAR(scroll().contentTransform->localPosition().x, -scroll().contentSizeWidth * last, 1e-3);
}

TEST_F(MyPageTest, AGemIconIsRefusedWithTooFewGemsAndPaidExactlyOnceWhenConfirmed) {
    const int icon = FirstIconOf(CostType::Gem);
    ASSERT_GT(icon, 0);
    const int cost = ProfileIconCatalogue::Asset()->icons[static_cast<std::size_t>(icon)].cost;
    // One gem short, the closest balance that must still be refused.
    GameData::Gem = cost - 1;
    OpenPage();
    ASSERT_TRUE(Tap(page().btnChange->transform()));
    Step(0.3);
    SwipeTo(icon);
    ASSERT_TRUE(Shown(scroll().btnBuyGem));
    EXPECT_EQ(scroll().textCostGem->text(), std::to_string(cost));
    ASSERT_TRUE(Tap(scroll().btnBuyGem->transform()));
    EXPECT_EQ(toast(), PanelShop::kNotEnoughToast);
    // The refusal comes before the confirmation popup, not after it.
    EXPECT_FALSE(home()._PopupBuy->gameObject().activeSelf());

    GameData::Gem = cost + 5;
    ASSERT_TRUE(Tap(scroll().btnBuyGem->transform()));
    Step(0.3);
    ASSERT_TRUE(home()._PopupBuy->gameObject().activeSelf());
    ASSERT_TRUE(Tap(&home()._PopupBuy->buttonOK->transform()));
    Step(0.3);
    // Exactly the price is gone from cost + 5. The checks below show that buying unlocks the icon
    // but leaves icon 0 chosen.
    EXPECT_EQ(GameData::Gem, 5);
    EXPECT_TRUE(GameData::isIconUnlocked(icon));
    EXPECT_TRUE(Shown(scroll().btnSelect)) << "bought, not yet chosen";
    EXPECT_EQ(GameData::Select_Icon, 0);

    ASSERT_TRUE(Tap(scroll().btnSelect->transform()));
    EXPECT_EQ(GameData::Select_Icon, icon);
    EXPECT_TRUE(Shown(scroll().btnSelected));
    // Choosing an owned icon costs nothing.
    EXPECT_EQ(GameData::Gem, 5);
}

TEST_F(MyPageTest, AnAdIconUnlocksOnlyAfterItsAdIsWatched) {
    const int icon = FirstIconOf(CostType::Ads);
    ASSERT_GT(icon, 0);
    OpenPage();
    ASSERT_TRUE(Tap(page().btnChange->transform()));
    Step(0.3);
    SwipeTo(icon);
    ASSERT_TRUE(Shown(scroll().btnBuyAds));
    EXPECT_EQ(scroll().textAds->text(), "");
    ASSERT_TRUE(Tap(scroll().btnBuyAds->transform()));
    // The tap only starts the ad; the icon unlocks once WatchAd() has played it through.
    EXPECT_FALSE(GameData::isIconUnlocked(icon));
    WatchAd();
    EXPECT_TRUE(GameData::isIconUnlocked(icon));
    EXPECT_TRUE(Shown(scroll().btnSelect));
}

TEST_F(MyPageTest, TheBackKeyLeavesIconChangeModeFirstAndClosesThePageSecond) {
    // Icon 2 is made owned and chosen before the page opens, so the carousel starts there and one
    // left swipe reaches 3, an icon that is merely looked at.
    GameData::setIconUnlocked(2, true);
    GameData::Select_Icon = 2;
    OpenPage();
    ASSERT_TRUE(Tap(page().btnChange->transform()));
    Step(0.3);
    Swipe(-120);
    ASSERT_EQ(scroll().selectNum, 3);

    BackKey();
    Step(0.4);
    EXPECT_TRUE(page().isOpen);
    EXPECT_FALSE(scroll().isOn);
    EXPECT_EQ(scroll().selectNum, 2) << "the centre snaps back to the chosen icon";
    // The content has moved back as well, to minus two widths, and not just the index.
    EXPECT_NEAR(scroll().contentTransform->localPosition().x, -scroll().contentSizeWidth * 2, 1e-3);
    EXPECT_TRUE(Shown(page().btnChange));

    BackKey();
    Step(0.6);
    EXPECT_FALSE(page().isOpen);
    // The home card shows the chosen icon 2, not the icon 3 that was browsed.
    EXPECT_EQ(home()._MyInfo->imageIcon->sprite, home()._MyInfo->IconSprite(2));
}

TEST(NickNameFilterTest, KeepsOnlyAsciiLettersAndDigits) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"abc", "abc"},    {"a-b_c", "abc"}, {"Dragon 42!", "Dragon42"},
        {"héllo", "hllo"}, {"", ""},         {"-_-", ""},
    };
    // The accented letter in the fourth case takes two bytes in UTF-8, neither of them an ASCII
    // letter or digit, so both are dropped.
    for (const Case& c : cases) EXPECT_EQ(NickName::Filter(c.typed), c.kept) << c.typed;
}

class NickNameTest : public MyPageTest {
  protected:
    // Answers null when the button cannot be tapped, because a gtest ASSERT cannot be used in a
    // function that returns a value. Callers check the pointer before using it.
    PopupInputName* OpenPopup() {
        OpenPage();
        if (!Tap(page().transform(), "Body/MyInfoGroup/NameRow/ButtonNickName")) return nullptr;
        Step(0.3);
        return dv::FindObjectOfType<PopupInputName>();
    }
    void Type(dv::InputField& field, std::string_view text) {
        ASSERT_TRUE(Tap(field.transform()));
        // The tap gives the field the input first. The text then goes in one byte a frame, so it
        // has to be plain ASCII.
        for (char c : text) {
            dv::Input::QueueText(std::string(1, c));
            engine->tick(kFrame);
        }
    }
};

TEST_F(NickNameTest, AShortNameIsRefusedAndATypedNameLosesItsOtherCharacters) {
    PopupInputName* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PlayManager::Instance()->isPopupOn);
    dv::InputField& field = *popup->textNickInput;
    EXPECT_EQ(field.characterLimit, NickName::kCharacterLimit);

    Type(field, "ab");
    ASSERT_TRUE(Tap(popup->transform(), "Popup/ButtonOK"));
    EXPECT_EQ(toast(), NickName::kShortToast);
    // The refused name is not stored and the popup stays open for another try.
    EXPECT_EQ(static_cast<std::string>(GameData::NickName), "Tester");
    ASSERT_TRUE(dv::FindObjectOfType<PopupInputName>());

    // The refused "ab" is still in the field and would otherwise become part of the next name.
    field.setText("");
    Type(field, "a-b_c");
    EXPECT_EQ(field.text(), "abc") << "filtered while typed";
    ASSERT_TRUE(Tap(popup->transform(), "Popup/ButtonOK"));
    Step(0.2);
    EXPECT_EQ(static_cast<std::string>(GameData::NickName), "abc");
    EXPECT_EQ(toast(), NickName::kSuccessToast);
    EXPECT_EQ(dv::FindObjectOfType<PopupInputName>(), nullptr);
    EXPECT_FALSE(PlayManager::Instance()->isPopupOn);
    // The page and the home card both show the new name without being reopened.
    EXPECT_EQ(page().textName->text(), "abc");
    EXPECT_EQ(home()._MyInfo->textName->text(), "abc");
}

TEST_F(NickNameTest, TheCardsNamePanelStoresANameAndGoes) {
    OpenHome();
    ASSERT_TRUE(Tap(widgets(), "MyInfo/ButtonEditName"));
    dv::GameObject* panel = dv::GameObject::Find("PanelNickName");
    ASSERT_NE(panel, nullptr);
    dv::InputField* field =
        panel->transform().Find("Popup/InputField")->gameObject().GetComponent<dv::InputField>();
    Type(*field, "Mochi 7");
    ASSERT_TRUE(Tap(*panel->transform().Find("Popup"), "ButtonOK"));
    Step(0.1);
    // The space is filtered on this way in too: "Mochi 7" is stored as "Mochi7".
    EXPECT_EQ(static_cast<std::string>(GameData::NickName), "Mochi7");
    EXPECT_EQ(dv::GameObject::Find("PanelNickName"), nullptr);
    EXPECT_EQ(home()._MyInfo->textName->text(), "Mochi7");

    // The back key closes the panel rather than asking to quit.
    ASSERT_TRUE(Tap(widgets(), "MyInfo/ButtonEditName"));
    ASSERT_NE(dv::GameObject::Find("PanelNickName"), nullptr);
    BackKey();
    EXPECT_EQ(dv::GameObject::Find("PanelNickName"), nullptr);
    // The key press is used up by the name panel, so no exit popup opens behind it.
    EXPECT_TRUE(dv::FindObjectsOfType<PopupExit>().empty());
}

}  // namespace
