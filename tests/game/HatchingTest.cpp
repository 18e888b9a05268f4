/*
 * Plays the egg-hatching overlay on the loaded home scene, checking gems, ownership and visible
 * panels at each stage. An egg is either bought through the shop, which takes gems first, or
 * opened directly on the overlay, which costs nothing. A tap then draws the dragon, and its window
 * follows only after the reveal time, so each test has to open, tap and wait in that order.
 * Results are read from GameData, the balance and ownership store the game itself writes to.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/PanelBallSkin.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/HomeCollection.hpp"

#include <gtest/gtest.h>

namespace {

class HatchingTest : public HomeCollectionTest {
  protected:
    // The gift has to be marked as taken before the home loads, or the calendar could open over
    // it. The overlay and shop are looked up last because they exist only once the scene does.
    HatchingTest() {
        SkipTodaysGift();
        LoadHome();
        hatching = CharacterGetSystem::instance();
        shop = dv::FindObjectOfType<PanelBallSkin>(true);
    }

    // With the whole catalogue owned, whichever dragon the egg draws is a duplicate, so the test
    // need not control the draw.
    void OwnEveryCharacter() {
        for (const BallSkinData& c : CharacterDatas::Asset()->stageDifficultDatas)
            GameData::setBallOwned(c.id, true);
    }

    dv::GameObject* Egg(EggClass egg) const { return hatching->Eggs[static_cast<std::size_t>(egg)].get(); }

    // Buys an egg the way a player does: the egg shop, the egg's buy button, the confirmation.
    void BuyFromShop(EggClass egg) {
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with its next line.
        ASSERT_TRUE(Tap("Button Eggs"));
        Step(0.5);
        // The buy button is found by position, as the first child of the egg's Price node, so
        // reordering those children changes what is tapped.
        ASSERT_TRUE(Tap(dv::GameObject::Find("Egg " + std::string(EggClassName(egg)))
                            ->transform()
                            .Find("Price")
                            ->GetChild(0)));
        ASSERT_TRUE(Shown(shop->buyPopupPanel.get()));
        ASSERT_TRUE(Tap("Button Confirm"));
    }

    CharacterGetSystem* hatching = nullptr;
    PanelBallSkin* shop = nullptr;
};

TEST_F(HatchingTest, ABoughtEggHatchesANewDragonThatIsOwnedTheMomentItIsDrawn) {
    ASSERT_NE(hatching, nullptr);
    GameData::Gem = 1000;
    BuyFromShop(EggClass::Normal);
    // Prices are indexed in egg order: 0 is the Normal egg here and 1 the Rare egg in the failed
    // draw test.
    EXPECT_EQ(GameData::Gem, 1000 - HomeCollection::kEggPrices[0]);
    ASSERT_TRUE(Shown(hatching->mainPanel.get()));
    ASSERT_TRUE(Shown(Egg(EggClass::Normal)));
    EXPECT_EQ(hatching->eggAnimator->currentState(), "Advent");

    // Gives the Advent state time to play before the egg is tapped.
    Step(1.2);
    ASSERT_TRUE(Tap(Egg(EggClass::Normal)));
    ASSERT_NE(hatching->CharacterData, nullptr);
    const BallSkinData& drawn = *hatching->CharacterData;
    EXPECT_NE(drawn.characterClass, CharacterClass::basic);
    // Owned before the window shows: closing the app now keeps the dragon that was paid for.
    EXPECT_TRUE(GameData::isBallOwned(drawn.id));
    // The draw is already settled while the egg is still opening; the window stays hidden until
    // the reveal time has passed.
    EXPECT_EQ(hatching->eggAnimator->currentState(), "Open");
    EXPECT_FALSE(Shown(hatching->characterPanel.get()));

    // The extra 0.05 s is three frames at 60 per second, enough to land past the reveal and not
    // right on it.
    Step(CharacterGetSystem::kRevealSeconds + 0.05);
    ASSERT_TRUE(Shown(hatching->characterPanel.get()));
    EXPECT_EQ(hatching->characterName->text(), drawn.LocalizedName());
    EXPECT_EQ(hatching->damageText->text(), std::to_string(drawn.Damage));
    int starsShown = 0;
    for (const auto& star : hatching->stars) starsShown += Shown(star.get()) ? 1 : 0;
    EXPECT_EQ(starsShown, drawn.Star);
    // The colours are indexed by the numeric value of the character class, so the array and the
    // enum must keep the same order.
    EXPECT_EQ(hatching->label->color(),
              hatching->characterLabelColors[static_cast<std::size_t>(drawn.characterClass)]);
    // Exactly one child means the drawn dragon's model is there and no other is left beside it.
    EXPECT_EQ(hatching->RenderObjectTransform->childCount(), 1);
    EXPECT_TRUE(Shown(hatching->CharacterGetButton.get()));
    EXPECT_FALSE(Shown(hatching->DuplicatePanel.get()));

    ASSERT_TRUE(Tap(hatching->CharacterGetButton.get()));
    EXPECT_FALSE(Shown(hatching->mainPanel.get()));
    EXPECT_TRUE(GameData::isBallOwned(drawn.id));
}

TEST_F(HatchingTest, ADuplicateRefundsItsRarityInGemsAndClosesByItself) {
    OwnEveryCharacter();
    // From zero, and with EggOpen charging no price, the final balance is the refund itself. A
    // second refund from the repeated tap would show as double.
    GameData::Gem = 0;
    hatching->EggOpen(EggClass::Epic);
    Step(1.2);
    ASSERT_TRUE(Tap(Egg(EggClass::Epic)));
    // A second tap while it opens does nothing.
    ASSERT_TRUE(Tap(Egg(EggClass::Epic)));
    Step(CharacterGetSystem::kRevealSeconds);
    ASSERT_NE(hatching->CharacterData, nullptr);
    // Read from the table by the class actually drawn, so the check holds for whichever dragon
    // comes out.
    const int refund =
        hatching->returnGems[static_cast<std::size_t>(hatching->CharacterData->characterClass)];
    EXPECT_GT(refund, 0);
    EXPECT_TRUE(Shown(hatching->DuplicatePanel.get()));
    EXPECT_FALSE(Shown(hatching->CharacterGetButton.get()));
    EXPECT_EQ(hatching->returnGemText->text(), std::to_string(refund));
    EXPECT_EQ(GameData::Gem, refund);
    EXPECT_EQ(GameData::NumberOfGetGem, refund);

    // Brackets the closing time: still up 0.1 s before kDuplicateSeconds, gone 0.1 s after it.
    Step(CharacterGetSystem::kDuplicateSeconds - 0.1);
    EXPECT_TRUE(Shown(hatching->mainPanel.get()));
    Step(0.2);
    EXPECT_FALSE(Shown(hatching->mainPanel.get()));
    EXPECT_EQ(GameData::Gem, refund);
}

TEST_F(HatchingTest, AFailedDrawGivesTheGemsBackAndClosesTheOverlay) {
    // A catalogue with no character an egg can yield.
    CharacterDatas onlyTheStarter;
    onlyTheStarter.stageDifficultDatas.push_back(CharacterDatas::Asset()->stageDifficultDatas.front());
    // The overlay is handed the address of a local, so the catalogue must stay alive until the
    // last draw of the test.
    hatching->characterDatabase = &onlyTheStarter;
    GameData::Gem = 500;
    BuyFromShop(EggClass::Rare);
    // Proves the price was really taken; without it, the 500 seen at the end could mean that
    // nothing was ever charged.
    EXPECT_EQ(GameData::Gem, 500 - HomeCollection::kEggPrices[1]);
    Step(1.2);
    // Capturing starts after the purchase, so the error found below comes from the draw.
    dv::LogCapture log;
    ASSERT_TRUE(Tap(Egg(EggClass::Rare)));
    Step(0.1);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "클래스에 해당하는 캐릭터가 없습니다."));
    EXPECT_EQ(GameData::Gem, 500);
    EXPECT_FALSE(Shown(hatching->mainPanel.get()));
    EXPECT_FALSE(hatching->isOpen);
}

TEST_F(HatchingTest, TheTutorialEggAlwaysHoldsDragonOneAndLeavesTheOverlayUp) {
    auto* step = dv::SceneManager::GetActiveScene().CreateGameObject("Step")->AddComponent<TutorialSystem>();
    hatching->tutorial01 = dv::Ref<TutorialSystem>(step);
    // The tutorial has its own pair of calls in place of EggOpen and the tap, and needs no wait
    // between them.
    hatching->TutoEggOpen();
    EXPECT_TRUE(Shown(Egg(EggClass::Normal)));
    hatching->TutoOpenEgg();
    Step(CharacterGetSystem::kRevealSeconds + 0.05);
    ASSERT_NE(hatching->CharacterData, nullptr);
    EXPECT_EQ(hatching->CharacterData->id, 1);
    EXPECT_TRUE(Shown(hatching->characterPanel.get()));
    EXPECT_TRUE(step->TutorialIsActive);
    // Unlike a bought egg, the tutorial dragon is not owned at the draw. TutoCharacterGet grants
    // it, selects it and leaves the overlay up.
    EXPECT_FALSE(GameData::isBallOwned(1));

    hatching->TutoCharacterGet();
    EXPECT_TRUE(GameData::isBallOwned(1));
    EXPECT_EQ(GameData::SelectBallNum, 1);
    EXPECT_TRUE(Shown(hatching->mainPanel.get()));
}

// Taking the tour's dragon is buying character 1: a running tour moves on to what follows it.
TEST_F(HatchingTest, TakingTheTutorialDragonStartsTheTourChainThatFollowsBuyingIt) {
    GameData::FirstStart = 0;
    dv::Scene& scene = dv::SceneManager::GetActiveScene();
    auto* tour = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    auto* bought = scene.CreateGameObject("Bought")->AddComponent<TutorialSystem>();
    tour->BuyTutorial = dv::Ref<TutorialSystem>(bought);

    hatching->TutoEggOpen();
    hatching->TutoOpenEgg();
    Step(CharacterGetSystem::kRevealSeconds + 0.05);
    EXPECT_FALSE(bought->TutorialIsActive) << "not before the dragon is taken";
    hatching->TutoCharacterGet();
    EXPECT_TRUE(bought->TutorialIsActive);

    // Once the tour has ended nothing starts again.
    bought->EndTutorial();
    Step(0.1);
    tour->TutorialEnd();
    // Reports the purchase directly, with the same character id, so the ended tour is what keeps
    // the step from starting.
    TutorialManage::CharacterBought(CharacterGetSystem::kTutorialCharacterId);
    EXPECT_FALSE(bought->TutorialIsActive);
}

}  // namespace
