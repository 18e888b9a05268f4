/*
 * Drives the dragon roster of the home scene, mostly by tapping its buttons, and checks what it
 * lists, selects and upgrades. The tests meet the panel through the static GameData: each one
 * writes ownership, and where needed level, coins or books, opens the roster through the fixture,
 * then compares GameData and the visible widgets with the expected outcome. A level written while
 * the panel is already open needs SelectCharacterSetUp before the next tap.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/PanelCharacters.hpp"
#include "game/progression/SimpleCharacterCard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RosterTest : public HomeCollectionTest {
  protected:
    // The gift is skipped before the home scene loads, since on the day's first visit it would
    // come up ahead of everything the tests want to tap.
    RosterTest() {
        SkipTodaysGift();
        LoadHome();
    }

    // A failed tap is only recorded here, because ASSERT cannot be used in a function that returns
    // a value. The half second lets the panel open before its instance is handed out.
    PanelCharacters* OpenRoster() {
        EXPECT_TRUE(Tap("Button Dragons"));
        Step(0.5);
        return PanelCharacters::Instance();
    }

    // Null when the dragon has no card in the list. Cards without data are passed over.
    SimpleCharacterCard* CardOf(PanelCharacters& roster, int id) {
        for (const auto& card : roster.cardList) {
            if (card && card->data && card->data->id == id) return card.get();
        }
        return nullptr;
    }

    // Which of the three upgrade states shows: "upgrade", "last" or "max" ("" when not exactly one).
    static std::string UpgradeState(const PanelCharacters& roster) {
        // The bools add up as integers, so two visible buttons give 2 and none gives 0. Both end
        // as "", which matches no expected state and fails the comparison.
        const bool up = Shown(roster.UpgradeButton.get());
        const bool last = Shown(roster.LastUpgradeButton.get());
        const bool max = Shown(roster.MaxButton.get());
        if (up + last + max != 1) return "";
        return up ? "upgrade" : last ? "last" : "max";
    }
};

TEST_F(RosterTest, OwnedDragonsAreListedInCatalogueOrderWithoutTheStarter) {
    // Owned out of order on purpose: 0, 5, 2, 9 must come out as 2, 5, 9, with dragon 0 left out.
    for (int id : {0, 5, 2, 9}) GameData::setBallOwned(id, true);
    PanelCharacters* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    std::vector<int> listed;
    for (const auto& card : roster->cardList) listed.push_back(card->data->id);
    EXPECT_EQ(listed, (std::vector<int>{2, 5, 9}));
    // The objects in the scene are counted too, so a surplus card under the parent fails even when
    // cardList is right.
    EXPECT_EQ(roster->characterListParents->childCount(), 3);
}

TEST_F(RosterTest, ATapOnACardSelectsItAtOnceAndStoresIt) {
    GameData::setBallOwned(4, true);
    PanelCharacters* roster = OpenRoster();
    SimpleCharacterCard* card = CardOf(*roster, 4);
    ASSERT_NE(card, nullptr);
    // Set up again and again (every opening does), the card keeps a single tap handler.
    card->SetUp(*card->data);
    card->SetUp(*card->data);
    EXPECT_EQ(card->button->onClick.listenerCount(), 1);
    Step(0.3);
    ASSERT_TRUE(Tap(&card->gameObject()));
    EXPECT_EQ(GameData::SelectBallNum, 4);
    EXPECT_EQ(roster->select->id, 4);
    EXPECT_EQ(roster->selectCharacterCard->characterName->text(), roster->select->LocalizedName());
}

TEST_F(RosterTest, AOneStarDragonClimbsWithCoinsThenABookToItsTop) {
    GameData::setBallOwned(1, true);
    GameData::SelectBallNum = 1;
    GameData::Coin = 1200;
    GameData::Book = 1;
    PanelCharacters* roster = OpenRoster();
    SimpleCharacterCard& big = *roster->selectCharacterCard;
    ASSERT_EQ(roster->select->id, 1);
    EXPECT_EQ(UpgradeState(*roster), "upgrade");
    EXPECT_EQ(roster->UpgradeCost->text(), "550");

    // The wallet, level and buttons expected after each press. A null cost means that the price
    // label is not checked, as the state is no longer "upgrade".
    struct Step_ {
        const char* press;
        int coins, books, level;
        const char* state;
        const char* cost;
    };
    // Starting from 1200 coins and one book: 1200 - 550 = 650, then 650 - 600 = 50. The last step
    // leaves the 50 coins alone and takes the book instead.
    const Step_ steps[] = {
        {"UpgradeButton", 650, 1, 2, "upgrade", "600"},
        {"UpgradeButton", 50, 1, 3, "last", nullptr},
        {"LastUpgradeButton", 50, 0, 4, "max", nullptr},
    };
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.level);
        ASSERT_TRUE(Tap(s.press));
        EXPECT_EQ(GameData::Coin, s.coins);
        EXPECT_EQ(GameData::Book, s.books);
        EXPECT_EQ(GameData::characterLevel(1), s.level);
        EXPECT_EQ(UpgradeState(*roster), s.state);
        if (s.cost) {
            EXPECT_EQ(roster->UpgradeCost->text(), s.cost);
        }
        EXPECT_EQ(big.characterLevel->text(), std::to_string(s.level));
        EXPECT_EQ(big.upgradeAnimator->currentState(), "Upgrade");
    }
    // The step paid with a book counts like the two paid with coins.
    EXPECT_EQ(GameData::NumberOfUpgrade, 3);
    // Ember at its top: 1.6 x 1 attack, 16 + 8 critical, one ball more.
    EXPECT_EQ(big.characterATK->text(), "1");
    EXPECT_EQ(big.characterCRT->text(), "24");
    EXPECT_EQ(big.characterBall->text(), "2");
    EXPECT_EQ(CardOf(*roster, 1)->characterLevel->text(), "4");
}

TEST_F(RosterTest, TooFewCoinsOrNoBookChangesNothing) {
    struct Case {
        int level, coins, books;
        const char* press;
    };
    // Each case is rich in the wrong currency: five books do not make up for missing coins at
    // level 1, nor 100000 coins for the missing book at level 3.
    const Case cases[] = {{1, 549, 5, "UpgradeButton"}, {3, 100000, 0, "LastUpgradeButton"}};
    GameData::setBallOwned(2, true);
    GameData::SelectBallNum = 2;
    PanelCharacters* roster = OpenRoster();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        GameData::setCharacterLevel(2, c.level);
        GameData::Coin = c.coins;
        GameData::Book = c.books;
        // The level was written behind the open panel's back, so the panel is set up again to
        // bring out the button that the case presses.
        roster->SelectCharacterSetUp();
        ASSERT_TRUE(Tap(c.press));
        EXPECT_EQ(GameData::characterLevel(2), c.level);
        EXPECT_EQ(GameData::Coin, c.coins);
        EXPECT_EQ(GameData::Book, c.books);
        EXPECT_EQ(GameData::NumberOfUpgrade, 0);
    }
}

TEST_F(RosterTest, AMaxedDragonOffersNoUpgradeWhateverCameBefore) {
    // Dragon 3 is one step from its top, dragon 2 is stored above its top.
    GameData::setBallOwned(2, true);
    GameData::setBallOwned(3, true);
    GameData::setCharacterLevel(3, 3);
    GameData::setCharacterLevel(2, 7);
    GameData::SelectBallNum = 3;
    PanelCharacters* roster = OpenRoster();
    EXPECT_EQ(UpgradeState(*roster), "last");
    roster->SelectCharacter(CharacterDatas::Asset()->GetById(2));
    EXPECT_EQ(UpgradeState(*roster), "max");
    GameData::Coin = 100000;
    GameData::Book = 5;
    // Called directly, as no upgrade button is on show. Coins and books are plentiful, so only the
    // level can be what stops the upgrade.
    roster->Upgrade();
    EXPECT_EQ(GameData::characterLevel(2), 7);
}

}  // namespace
