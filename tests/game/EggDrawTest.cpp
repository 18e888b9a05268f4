/*
 * Checks the egg draw at three depths: the plain lookup from a roll to a class, the long-run
 * shares of seeded draws, and two ways a draw can fail. The fixture adds the hatching component
 * and runs one frame, since the tables it hands out are built on that frame. The tests pass a
 * table to CharacterDatas, either straight to ClassForRoll or to GetRandomCharacter on a small
 * catalogue made for the test. The random generator is shared state, so the frequency test seeds
 * it before drawing.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/GameTestSupport.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterGetSystem.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

// The draw tables as the hatching overlay builds them on its first frame.
class EggDrawTest : public GameTest {
  protected:
    EggDrawTest() {
        auto* object = dv::SceneManager::GetActiveScene().CreateGameObject("Hatching");
        hatching = object->AddComponent<CharacterGetSystem>();
        engine->runFrames(1);
    }

    static CharacterDatas CatalogueOf(std::initializer_list<CharacterClass> classes) {
        CharacterDatas datas;
        int id = 0;
        for (CharacterClass c : classes) {
            BallSkinData record;
            record.id = id++;
            record.characterClass = c;
            datas.stageDifficultDatas.push_back(record);
        }
        return datas;
    }

    CharacterGetSystem* hatching = nullptr;
};

TEST_F(EggDrawTest, ARollLandsOnTheFirstEntryItIsStrictlyBelow) {
    struct RollCase {
        EggClass egg;
        float roll;
        CharacterClass drawn;
    };
    // The Normal egg's rows mark its running totals: Normal ends at 0.6 and Rare at 0.95. So 0.59
    // is still Normal, while 0.6 itself already falls to Rare.
    const RollCase cases[] = {
        {EggClass::Normal, 0.59f, CharacterClass::Normal},
        {EggClass::Normal, 0.6f, CharacterClass::Rare},
        {EggClass::Normal, 0.95f, CharacterClass::Epic},
        {EggClass::Normal, 0.0f, CharacterClass::Normal},
        {EggClass::Rare, 0.97f, CharacterClass::Legendary},
        // At the total no entry is above the roll: Normal, even on tables without Normal.
        {EggClass::Epic, 1.0f, CharacterClass::Normal},
        {EggClass::Epic, 0.96f, CharacterClass::Infinity},
        {EggClass::Legendry, 0.99f, CharacterClass::God},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << EggClassName(c.egg) << " egg, r = " << c.roll);
        EXPECT_EQ(CharacterDatas::ClassForRoll(hatching->ProbabilitiesFor(c.egg), c.roll), c.drawn);
    }
}

TEST_F(EggDrawTest, SeededDrawsFollowEachEggsTable) {
    // One character per class, so no draw fails for want of a character and the counts measure the
    // weights alone.
    const CharacterDatas catalogue =
        CatalogueOf({CharacterClass::Normal, CharacterClass::Rare, CharacterClass::Epic,
                     CharacterClass::Legendary, CharacterClass::Infinity, CharacterClass::God});
    constexpr int kDraws = 100000;
    for (int e = 0; e < kEggClassCount; ++e) {
        const auto egg = static_cast<EggClass>(e);
        SCOPED_TRACE(EggClassName(egg));
        dv::Random::Seed(1234 + e);
        std::map<CharacterClass, int> drawn;
        for (int i = 0; i < kDraws; ++i) {
            const BallSkinData* character = catalogue.GetRandomCharacter(hatching->ProbabilitiesFor(egg));
            ASSERT_NE(character, nullptr);
            ++drawn[character->characterClass];
        }
        float total = 0;
        for (const auto& [rarity, weight] : hatching->ProbabilitiesFor(egg)) {
            total += weight;
            // Over 100000 draws the standard error is at most about 0.0016, so 0.01 leaves room
            // for chance yet shows a shifted weight. A class that was never drawn counts as 0,
            // because the map's operator[] inserts it.
            EXPECT_NEAR(static_cast<double>(drawn[rarity]) / kDraws, weight, 0.01)
                << CharacterClassName(rarity);
        }
        EXPECT_NEAR(total, 1.0f, CharacterDatas::kProbabilityTolerance);
    }
}

TEST_F(EggDrawTest, ADrawFailsWithItsReasonLogged) {
    struct FailCase {
        const char* what;
        ClassProbabilities table;
        const char* message;
    };
    const FailCase cases[] = {
        {"weights adding up to 0.9",
         {{CharacterClass::Rare, 0.5f}, {CharacterClass::Epic, 0.4f}},
         "확률의 합은 1이어야 합니다."},
        {"no character of the drawn class",
         {{CharacterClass::Infinity, 1.0f}},
         "Infinity 클래스에 해당하는 캐릭터가 없습니다."},
    };
    // Both classes of the first table are present, so only its sum of 0.9 can fail that case.
    // Infinity is absent, so the second table, which does add up to 1, fails at the search for a
    // character.
    const CharacterDatas catalogue = CatalogueOf({CharacterClass::Rare, CharacterClass::Epic});
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        dv::LogCapture log;
        EXPECT_EQ(catalogue.GetRandomCharacter(c.table), nullptr);
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, c.message));
    }
}

}  // namespace
