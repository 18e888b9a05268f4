/*
 * Tests the stage enemy from its number rules and authored lists up to a working stand with hits,
 * boss phases, defeat and a rendered picture. Rule tests call static functions or a bare CtrEnemy;
 * the others set up the character, call Build to place the stand and run its first frame, then
 * drive Hit and Attack and read health, animator triggers, effects and GameData. The boss's top
 * row is tested on the block field fixture instead, with the boss attached by hand. Stage choice,
 * time scale, screen size and random seed are shared state, so tests set what they depend on.
 */
#include "BlockFieldFixture.hpp"
#include "GameTestSupport.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/FloatingNumber.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/BossEnemy.hpp"
#include "game/stages/CtrEnemy.hpp"
#include "game/stages/EnemyDatabase.hpp"
#include "game/stages/EnemyHitPoint.hpp"
#include "game/stages/EnemyStand.hpp"
#include "game/stages/HitFlash.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Simulated time advances in steps of this length, so the animation and fade checks do not depend
// on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// A turn loop that only takes the stage clear; the rest of the run is not in this fixture.
class ClearOnlyCtrGame : public CtrGame {
  public:
    // Both start-up hooks are emptied so that the turn loop does not look for parts of the play
    // scene that the fixture does not build. The stage-clear path stays inherited, which is what
    // the defeat test reads through isGameOver and the clear counter.
    void Awake() override {}
    void Start() override {}
};

// Returns an empty optional when the file is refused or cannot be read, so callers test the result
// before using it.
std::optional<EnemyDatabase> ShippedLists() {
    return EnemyDatabase::LoadFromFile(dv::Paths::AssetDir() / EnemyDatabase::kAssetFile);
}

// The enemy's part of the play scene as the builders place it, on a small stage: a camera, the HUD
// canvas, the field's ceiling and one character whose stats the test chooses.
class EnemyTest : public GameTest {
  protected:
    EnemyTest() {
        dv::Time::setTimeScale(1);
        RegisterGameArt();
        auto loaded = ShippedLists();
        if (loaded) {
            database = std::move(*loaded);
        } else {
            // A constructor cannot use ASSERT, which needs a plain void function to return from.
            // ADD_FAILURE records the failure and lets construction finish with an empty database.
            ADD_FAILURE() << "the shipped enemy lists do not load";
        }
        character.id = 0;
        character.Star = 1;
        character.Damage = 10;
        character.Critical = 5;
        character.CriticalDamage = 1.5f;
        characters.stageDifficultDatas = {character};
    }
    ~EnemyTest() override {
        // Time scale and screen size are global, so both go back to their defaults here; otherwise
        // the render test's 540 by 960 screen would carry over into the next test.
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    // Builds the stand for a stage and runs its first frame (set-up).
    void Build(int stage, bool boss = false) {
        // The stage and the boss flag are written before the stand is built, because the enemy's
        // set-up on the first frame takes its kind and its health from them. Changing them after
        // Build comes too late for that set-up.
        GameData::SelectStageNo = stage;
        GameData::BossStage = boss;
        // The catalogue holds a copy of the character, so it is refreshed here to pick up what the
        // test changed in `character` since the constructor ran. Changes made after Build do not
        // reach the catalogue.
        characters.stageDifficultDatas = {character};
        {
            // The inner block closes the construction scope before the first frame runs, so the
            // camera, canvas, ceiling, turn loop and stand are all in place by then.
            dv::ConstructionScope scope;
            dv::Scene& scene = dv::SceneManager::GetActiveScene();
            dv::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject->setTag("MainCamera");
            cameraObject->AddComponent<dv::Camera>()->orthographicSize = 8.5f;
            dv::GameObject* canvasObject = scene.CreateGameObject<dv::RectTransform>("Canvas");
            canvasObject->AddComponent<dv::CanvasScaler>();
            canvasObject->AddComponent<dv::Canvas>();
            canvas = &canvasObject->transform();
            ceiling = scene.CreateGameObject("Ceiling");
            ceiling->transform().setPosition({0, 4.2f});
            ceiling->AddComponent<dv::BoxCollider2D>(dv::Vec2{7, 0.5f});
            game = scene.CreateGameObject("CtrGame")->AddComponent<ClearOnlyCtrGame>();
            // Found as the CtrGame it stands in for.
            CtrGame::Register(*game);
            // The settings hold pointers to the fixture's own database and catalogue, not copies,
            // so both have to stay in place while the stand is being built from them.
            EnemyStandSettings settings;
            settings.database = &database;
            settings.characters = &characters;
            stand = BuildEnemyStand(scene, *canvas, ceiling, settings);
        }
        enemy = stand.ctrEnemy;
        engine->runFrames(1);
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    std::vector<dv::FloatingNumber*> Numbers() const { return dv::FindObjectsOfType<dv::FloatingNumber>(); }

    // Gives the first pending trigger in the order Hit, Die, Attack, or an empty string when none
    // is set. With Hit and Die both pending it answers Hit, so a check for a defeat has to ask the
    // animator for Die directly. A trigger is pending only until the animator takes it up, so call
    // this before stepping a frame.
    static std::string Trigger(const dv::Animator& animator) {
        for (const char* name : {"Hit", "Die", "Attack"}) {
            if (animator.IsTriggerSet(name)) return name;
        }
        return "";
    }

    EnemyDatabase database;
    CharacterDatas characters;
    BallSkinData character;
    dv::Transform* canvas = nullptr;
    dv::GameObject* ceiling = nullptr;
    ClearOnlyCtrGame* game = nullptr;
    EnemyStand stand;
    CtrEnemy* enemy = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- numbers of a run

TEST(EnemyRules, HealthFollowsTheStageAndTheDamage) {
    // The rows from stage 4 on fit two lines. Up to damage 2 the health is stage x 20 + damage x
    // 40 + 250, so stage 7 with damage 2 gives 140 + 80 + 250 = 470. From damage 3 it is stage x
    // 30 + damage x 90 + 250, so the same stage gives 210 + 270 + 250 = 730. Stages 1 to 3 do not
    // follow these lines, and stage 1 gives 105 for damage 1 and 9 alike.
    struct Case {
        int stage, damage, health;
    } cases[] = {
        {1, 1, 105},
        {1, 9, 105},
        {2, 3, 340},
        {3, 1, 270},
        {4, 2, 410},
        {7, 2, 470},
        {7, 3, 730},
        {12, 3, 880},
        {30, 1, 890},
        {50, 5, 2200},
        // A stage number or a damage far past any authored one stops at the largest int.
        {std::numeric_limits<int>::max(), 9, std::numeric_limits<int>::max()},
        {40, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CtrEnemy::StageHealth(c.stage, c.damage), c.health)
            << "stage " << c.stage << " damage " << c.damage;
    }
}

TEST(EnemyRules, TheBossTopRowGrowsEveryFiveStages) {
    // The stage is divided by five in whole numbers, so 13 counts as 2 and 18 as 3. The product is
    // then cut down, not rounded: 7.5 becomes 7.
    EXPECT_EQ(CtrEnemy::BossTopRowHealth(13), 6);   // (2 + 2) x 1.5
    EXPECT_EQ(CtrEnemy::BossTopRowHealth(18), 7);   // (3 + 2) x 1.5 = 7.5
    EXPECT_EQ(CtrEnemy::BossTopRowHealth(25), 10);  // (5 + 2) x 1.5 = 10.5
}

TEST(EnemyRules, StagesPickTheirEnemyAndEverySixthItsBoss) {
    auto lists = ShippedLists();
    ASSERT_TRUE(lists);
    // The expectations are written in terms of the list's length, so adding an enemy to the file
    // does not break them. Within the list, stage n takes entry n - 1. Past it the index is stage
    // mod count: with ten enemies stage 10 takes entry 9, and stage 11 takes entry 1, not entry 0.
    // Zero and negative stages take the last entry.
    const int count = static_cast<int>(lists->EnemyDatas.size());
    auto enemyAt = [&](int stage) { return lists->GetStageEnemy(stage).name; };
    EXPECT_EQ(enemyAt(1), lists->EnemyDatas[0].name);
    EXPECT_EQ(enemyAt(count), lists->EnemyDatas[static_cast<std::size_t>(count - 1)].name);
    EXPECT_EQ(enemyAt(count + 1), lists->EnemyDatas[1].name) << "past the list: stage mod count";
    EXPECT_EQ(enemyAt(0), lists->EnemyDatas.back().name);
    EXPECT_EQ(enemyAt(-3), lists->EnemyDatas.back().name);

    // The boss index is the stage divided by six, wrapped at the list's length. With four bosses,
    // stage 6 takes entry 1, stage 12 entry 2 and stage 24 comes round to entry 0.
    const int bosses = static_cast<int>(lists->BossDatas.size());
    EXPECT_EQ(lists->GetStageBoss(6).name, lists->BossDatas[1 % bosses].name);
    EXPECT_EQ(lists->GetStageBoss(12).name, lists->BossDatas[2 % bosses].name);
    EXPECT_EQ(lists->GetStageBoss(6 * bosses).name, lists->BossDatas[0].name);
}

// ---------------------------------------------------------------- the authored lists

TEST(EnemyLists, TheShippedListsHoldTenEnemiesAndFourBossesEachWithItsOwnLook) {
    dv::LogCapture log;
    auto lists = ShippedLists();
    ASSERT_TRUE(lists);
    EXPECT_EQ(log.count(dv::LogLevel::Error), 0);
    EXPECT_GE(lists->EnemyDatas.size(), 10u);
    EXPECT_GE(lists->BossDatas.size(), 4u);
    // A set drops duplicates, so its size equals the sum of both lists only if no sprite is used
    // twice, neither within a list nor between enemies and bosses.
    std::set<std::string> looks;
    for (const auto& look : lists->EnemyLooks) looks.insert(look.sprite);
    for (const auto& look : lists->BossLooks) looks.insert(look.sprite);
    EXPECT_EQ(looks.size(), lists->EnemyLooks.size() + lists->BossLooks.size());
    for (const auto& entry : lists->BossDatas) EXPECT_TRUE(entry.EnemyObject) << entry.name;
}

TEST(EnemyLists, AFaultyFileIsRefusedWithOneLineNamingTheFileAndTheField) {
    // Complete records for one boss and one enemy. The cases splice them in around a single fault,
    // so the reported field is the broken one and not a neighbour.
    const std::string boss =
        R"({"name": "B", "sprite": "boss_0", "attackColor": "ff0000", "specialColor": "00ff00"})";
    const std::string enemy = R"({"name": "E", "sprite": "enemy_0"})";
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"{ \"EnemyDatas\": [", "not valid JSON at line 1"},
        {"[]", "the top level must be an object"},
        {"{\"BossDatas\": [" + boss + "]}", "EnemyDatas: missing"},
        {"{\"EnemyDatas\": [], \"BossDatas\": [" + boss + "]}",
         "EnemyDatas: must be a list of at least one enemy"},
        {"{\"EnemyDatas\": [" + enemy + "]}", "BossDatas: missing"},
        {"{\"EnemyDatas\": [{\"sprite\": \"enemy_0\"}], \"BossDatas\": [" + boss + "]}",
         "EnemyDatas[0].name: missing"},
        {"{\"EnemyDatas\": [{\"name\": 3, \"sprite\": \"enemy_0\"}], \"BossDatas\": [" + boss + "]}",
         "EnemyDatas[0].name: must be text"},
        {"{\"EnemyDatas\": [" + enemy + ", {\"name\": \"F\", \"sprite\": \"enemy_99\"}], \"BossDatas\": [" +
             boss + "]}",
         "EnemyDatas[1].sprite: \"enemy_99\" is not an enemy sprite"},
        {"{\"EnemyDatas\": [{\"name\": \"F\", \"sprite\": \"boss_1\"}], \"BossDatas\": [" + boss + "]}",
         "EnemyDatas[0].sprite: \"boss_1\" is not an enemy sprite"},
        {"{\"EnemyDatas\": [" + enemy + ", " + enemy + "], \"BossDatas\": [" + boss + "]}",
         "EnemyDatas[1].sprite: \"enemy_0\" is already the look of EnemyDatas[0]"},
        {"{\"EnemyDatas\": [" + enemy +
             "], \"BossDatas\": [{\"name\": \"B\", \"sprite\": \"boss_0\", \"specialColor\": \"00ff00\"}]}",
         "BossDatas[0].attackColor: missing"},
        {"{\"EnemyDatas\": [" + enemy +
             "], \"BossDatas\": [{\"name\": \"B\", \"sprite\": \"boss_0\", \"attackColor\": \"red\", "
             "\"specialColor\": \"00ff00\"}]}",
         "BossDatas[0].attackColor: \"red\" is not a colour"},
    };
    for (const Case& c : cases) {
        dv::LogCapture log;
        EXPECT_FALSE(EnemyDatabase::LoadFromText(c.text, "enemies.json")) << c.text;
        // Exactly one error, so a faulty field does not set off a chain of follow-up messages.
        // Being an ASSERT, it also guarantees that the log has a first entry for the failure text
        // below.
        ASSERT_EQ(log.count(dv::LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, "enemies.json: " + c.expected))
            << c.text << "\n -> " << log.entries().front().message;
    }
}

// An unreadable file gives an empty result and an error that carries the whole path as it was
// passed in.
TEST(EnemyLists, AMissingFileIsNamed) {
    dv::LogCapture log;
    EXPECT_FALSE(EnemyDatabase::LoadFromFile("/nonexistent/enemies.json"));
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "/nonexistent/enemies.json: the file cannot be read"));
}

// ---------------------------------------------------------------- statistics and set-up

TEST_F(EnemyTest, ThePlayerStatisticsFollowTheCharactersLevel) {
    // The expected values follow from the level. Damage is multiplied by 1 + 0.15 x level and cut
    // to a whole number: 10 at level 6 gives 10 x 1.9 = 19. The critical rate is the character's
    // own + 10 + 1.5 x level: 5 at level 4 gives 5 + 10 + 6 = 21. The top level is four per star,
    // so one star reaches it at level 4 and three stars at level 12.
    struct Case {
        int damage, star, level;
        float critical, criticalDamage;
        int expectDamage;
        float expectRate, expectCriticalDamage;
    } cases[] = {
        {2, 1, 1, 5, 1.2f, 2, 16.5f, 1.2f},   // 1.15 x 2 = 2.3
        {2, 3, 10, 5, 1.2f, 5, 30.0f, 1.2f},  // 2.5 x 2; below the top level (12)
        {10, 1, 1, 5, 1.5f, 11, 16.5f, 1.5f},
        {10, 1, 4, 5, 1.5f, 16, 21.0f, 1.6f},  // the top level adds 0.1 critical damage
        {10, 1, 6, 5, 1.5f, 19, 24.0f, 1.6f},  // above the top level counts as the top
        {3, 2, 8, 95, 1.3f, 6, 100.0f, 1.4f},  // the rate is capped at 100
        // The largest catalogue damage at a level no upgrade reaches (a damaged record): capped, so
        // that its critical and rocket multiples still fit an int.
        {1'000'000, 10, std::numeric_limits<int>::max(), 100, 100.0f, CtrEnemy::kMaxPlayerDamage, 100.0f,
         100.1f},
    };
    for (const Case& c : cases) {
        character.Damage = c.damage;
        character.Star = c.star;
        character.Critical = c.critical;
        character.CriticalDamage = c.criticalDamage;
        characters.stageDifficultDatas = {character};
        GameData::setCharacterLevel(character.id, c.level);
        // A bare CtrEnemy is enough here: RegistData needs only the catalogue pointer and the
        // saved level, so no scene or stand is built.
        CtrEnemy probe;
        probe.CharacterData = &characters;
        probe.RegistData();
        EXPECT_EQ(probe.playerDamage, c.expectDamage) << "damage " << c.damage << " level " << c.level;
        EXPECT_FLOAT_EQ(probe.playerCriticalRate, c.expectRate)
            << "damage " << c.damage << " level " << c.level;
        EXPECT_FLOAT_EQ(probe.criticalDamageRate, c.expectCriticalDamage)
            << "damage " << c.damage << " level " << c.level;
    }
}

TEST_F(EnemyTest, TheEnemyStandsAboveTheFieldWithItsHealthOnTheBar) {
    character.Damage = 2;  // level 1: damage 2
    Build(7);
    ASSERT_NE(enemy->GetEnemy(), nullptr);
    EXPECT_EQ(enemy->GetEnemy()->transform().parent(), &enemy->transform());
    EXPECT_EQ(enemy->enemyData.name, database.GetStageEnemy(7).name);
    EXPECT_FALSE(enemy->bossStage);
    // Level 1 turns damage 2 into 2.3, cut to 2, and stage 7 then gives 7 x 20 + 2 x 40 + 250 =
    // 470. The bar's maximum, its value and its label have to agree with this number.
    EXPECT_EQ(enemy->enemyHealth, 470);
    EXPECT_EQ(enemy->enemyCurrentHp, 470);
    EXPECT_EQ(enemy->stageindex, 3);
    EXPECT_FLOAT_EQ(stand.healthBar->maxValue, 470);
    EXPECT_FLOAT_EQ(stand.healthBar->value(), 470);
    EXPECT_EQ(stand.healthBar->gameObject().GetComponentInChildren<dv::Text>()->text(), "470");
    EXPECT_EQ(enemy->EnemyAnimator->currentState(), "Advent") << "the enemy drops in";
    EXPECT_FALSE(stand.bossWarning->activeSelf());
    EXPECT_EQ(ceiling->tag(), "TopTrigger");
}

TEST_F(EnemyTest, ABossStageDoublesTheHealthAndWarnsThePlayer) {
    character.Damage = 2;
    character.Critical = 0;
    GameData::setCharacterLevel(0, 7);  // 2.05 x 2 = 4.1: damage 4
    Build(12, true);
    EXPECT_TRUE(enemy->bossStage);
    ASSERT_TRUE(enemy->boss);
    EXPECT_EQ(enemy->enemyData.name, database.GetStageBoss(12).name);
    // The ordinary health of 970 is doubled to 1940, and the thresholds below are three quarters,
    // half and a quarter of that doubled figure.
    EXPECT_EQ(enemy->enemyHealth, (12 * 30 + 4 * 90 + 250) * 2);
    EXPECT_EQ(enemy->Phase75Hp, 1455);
    EXPECT_EQ(enemy->Phase50Hp, 970);
    EXPECT_EQ(enemy->Phase25Hp, 485);
    EXPECT_TRUE(stand.bossWarning->activeSelf());
    EXPECT_FALSE(stand.bossTutorial->TutorialIsActive);
    // The warning goes away by itself.
    Step(3);
    EXPECT_FALSE(stand.bossWarning->activeSelf());
}

// The boss flag alone decides between boss and enemy. Stage 12 is a multiple of six, yet without
// the flag it takes the ordinary list, undoubled health and no warning.
TEST_F(EnemyTest, ASixthStageWithoutTheBossFlagPlaysAnOrdinaryEnemy) {
    character.Damage = 2;
    Build(12, false);
    EXPECT_FALSE(enemy->bossStage);
    EXPECT_FALSE(enemy->boss);
    EXPECT_EQ(enemy->enemyData.name, database.GetStageEnemy(12).name);
    EXPECT_EQ(enemy->enemyHealth, 12 * 20 + 2 * 40 + 250);
    EXPECT_FALSE(stand.bossWarning->activeSelf());
}

TEST_F(EnemyTest, StageSixOpensTheBossTutorialAndItsButtonBringsTheWarning) {
    character.Damage = 1;
    Build(6, true);
    TutorialSystem* step = stand.bossTutorial;
    EXPECT_TRUE(step->TutorialIsActive);
    EXPECT_TRUE(step->TutorialPanel->activeInHierarchy());
    EXPECT_FALSE(stand.bossWarning->activeSelf()) << "the warning waits for the tutorial";

    auto* ok = step->TutorialPanel->GetComponentInChildren<dv::Button>();
    ASSERT_NE(ok, nullptr);
    // The click shows the warning at once, within the same call. The tutorial step needs a little
    // more running time before it marks itself ended and switches its object off, hence the short
    // wait below.
    ok->onClick.Invoke();
    EXPECT_TRUE(stand.bossWarning->activeSelf());
    Step(0.1);
    EXPECT_TRUE(step->TutorialEnd);
    EXPECT_FALSE(step->gameObject().activeSelf()) << "the step has handed over and gone";
}

// ---------------------------------------------------------------- hits

TEST_F(EnemyTest, EveryHundredHitsHoldTheCriticalRateRoundedUpInAFixedOrder) {
    // The order is a shuffle of the numbers 0 to 99, and a hit is critical when its number lies
    // below the rate. A rate of 16.5 therefore catches 0 to 16, which is 17 hits, and 99.5 catches
    // all hundred.
    struct Case {
        float rate;
        int criticals;
    } cases[] = {{0, 0}, {16.5f, 17}, {21, 21}, {99.5f, 100}, {100, 100}};
    for (const Case& c : cases) {
        dv::Random::Seed(7);
        CtrEnemy probe;
        probe.CriticalSetup();
        probe.playerCriticalRate = c.rate;
        std::vector<bool> first, second;
        for (int i = 0; i < 100; ++i) first.push_back(probe.IsCriticalHit());
        // The second hundred runs on the same probe without a new set-up, so equal lists show that
        // the sequence starts over instead of being shuffled again.
        for (int i = 0; i < 100; ++i) second.push_back(probe.IsCriticalHit());
        EXPECT_EQ(std::count(first.begin(), first.end(), true), c.criticals) << "rate " << c.rate;
        EXPECT_EQ(first, second) << "the order repeats every hundred hits";
    }
    // Another seed shuffles another order.
    auto order = [](std::uint64_t seed) {
        dv::Random::Seed(seed);
        CtrEnemy probe;
        probe.CriticalSetup();
        return probe.criticalHitSequence;
    };
    EXPECT_NE(order(7), order(8));
    // Sorting brings back 0 to 99 with no gap and no repeat. The exact count of criticals per
    // hundred hits rests on this.
    std::vector<int> sorted = order(7);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST_F(EnemyTest, AHitFlashesTheEnemyAndPopsItsNumberCriticalsLargerAndOrange) {
    character.Damage = 10;
    character.CriticalDamage = 1.2f;
    Build(7);
    // Overrides the rate of 16.5 that set-up worked out, so that the first hit is certain to be a
    // normal one. Damage is 10 x 1.15 = 11.5, cut to 11.
    enemy->playerCriticalRate = 0;
    const int full = enemy->enemyCurrentHp;

    enemy->Hit({0.5f, 6, 0}, false);
    EXPECT_EQ(enemy->enemyCurrentHp, full - 11);
    EXPECT_EQ(enemy->totalDamages, 11);
    EXPECT_FLOAT_EQ(stand.healthBar->value(), static_cast<float>(full - 11));
    EXPECT_EQ(Trigger(*enemy->EnemyAnimator), "Hit");
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    auto* normal = numbers[0]->GetComponent<dv::TextMesh>();
    EXPECT_EQ(normal->text, "11");
    EXPECT_EQ(normal->color, EnemyNumbers::kNormal);
    // Slot 3 matches the stageindex that set-up gives stage 7; a test on another stage may have to
    // look at another slot.
    EXPECT_GT(enemy->defaultHitEffects[3]->particleCount(), 0);
    // The hit flashes the picture white, and the flash fades.
    auto* flash = enemy->GetEnemy()->GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    // One frame lets the animator turn the pending trigger into the Hit state while the flash is
    // still bright. Half a second later the flash has faded out completely.
    Step(kFrame);
    EXPECT_EQ(enemy->EnemyAnimator->currentState(), "Hit");
    EXPECT_GT(flash->silhouette->color.a, 0.5f);
    Step(0.5);
    EXPECT_FLOAT_EQ(flash->silhouette->color.a, 0);

    // Critical: the number shows the character's critical damage, the health loses one and a half hits.
    enemy->playerCriticalRate = 100;
    enemy->Hit({0.5f, 6, 0}, false);
    // One and a half hits are 1.5 x 11 = 16.5, cut to 16, while the number on screen comes from
    // the character's own factor: 1.2 x 11 = 13.2, shown as 13.
    EXPECT_EQ(enemy->enemyCurrentHp, full - 11 - 16);
    dv::TextMesh* critical = nullptr;
    for (auto* n : Numbers()) {
        auto* label = n->GetComponent<dv::TextMesh>();
        if (label->text == "13") critical = label;
    }
    ASSERT_NE(critical, nullptr) << "1.2 x 11 = 13.2 shown";
    EXPECT_EQ(critical->color, EnemyNumbers::kCritical);
    // `normal` belongs to the first floating number, which must still be in flight at this point.
    // Numbers vanish after a while, so a longer wait above would leave this pointer dangling.
    EXPECT_GT(critical->fontSize, normal->fontSize);
    EXPECT_GT(enemy->CriticalHitEffects[3]->particleCount(), 0);

    // A rocket deals five hits and is never critical.
    enemy->Hit({0, 6, 0}, true);
    // The rate is still 100 here, so a loss of exactly 5 x 11 = 55 shows that rockets skip the
    // critical roll.
    EXPECT_EQ(enemy->enemyCurrentHp, full - 11 - 16 - 55);
    EXPECT_EQ(enemy->totalDamages, 11 + 16 + 55);

    const int banked = GameData::NumberOfHitDamage;
    // Saving moves the run's damage, 11 + 16 + 55 = 82, into the lifetime counter and clears the
    // total, so a second save would not count the same hits again.
    enemy->SaveData();
    EXPECT_EQ(GameData::NumberOfHitDamage, banked + 82);
    EXPECT_EQ(enemy->totalDamages, 0);

    // The numbers fly off and are gone.
    Step(1.0);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(EnemyTest, BallsAndRocketsReachTheEnemyThroughItsHitArea) {
    character.Damage = 1;
    character.Critical = 0;
    Build(7);
    auto* hitPoint = ceiling->GetComponent<EnemyHitPoint>();
    ASSERT_NE(hitPoint, nullptr);
    const int full = enemy->enemyCurrentHp;

    // Builds a new tagged object for every collision, because the hit area decides by the other
    // object's tag. The contact point lies off centre at x = 1.5, so a number that popped at the
    // enemy's middle would be noticed.
    auto collisionWith = [](const char* tag) {
        dv::GameObject* other = dv::GameObject::Create(tag);
        other->setTag(tag);
        dv::Collision2D collision;
        collision.collider = other->AddComponent<dv::CircleCollider2D>(0.1f);
        collision.contact.point = {1.5f, 5.75f};
        return collision;
    };
    // Damage is 1 at level 1, so a ball takes 1 and a rocket 5. An object tagged Block takes
    // nothing, and SkillCollision counts as a rocket without any collision: 1 + 5 + 0 + 5 = 11.
    hitPoint->OnCollisionEnter2D(collisionWith("Ball"));
    EXPECT_EQ(enemy->enemyCurrentHp, full - 1);
    hitPoint->OnCollisionEnter2D(collisionWith("Skill"));
    EXPECT_EQ(enemy->enemyCurrentHp, full - 1 - 5);
    hitPoint->OnCollisionEnter2D(collisionWith("Block"));
    EXPECT_EQ(enemy->enemyCurrentHp, full - 6);
    hitPoint->SkillCollision({0, 5.75f, 0});
    EXPECT_EQ(enemy->enemyCurrentHp, full - 11);
    // The number pops where the ball struck.
    bool atContact = false;
    for (auto* n : Numbers()) atContact |= std::fabs(n->transform().position().x - 1.5f) < 0.3f;
    EXPECT_TRUE(atContact);
}

TEST_F(EnemyTest, OneRocketPastAllThreeThresholdsArmsOneSpecialAttackAtTheFastestMusic) {
    character.Damage = 1;
    Build(6, true);
    // A rocket (five hits) that takes just over three quarters of the health at once.
    enemy->playerDamage = static_cast<int>(std::ceil(enemy->enemyHealth * 0.76 / 5));
    enemy->Hit({0, 6, 0}, true);
    EXPECT_LT(enemy->enemyCurrentHp, enemy->Phase25Hp);
    EXPECT_GT(enemy->enemyCurrentHp, 0);
    EXPECT_TRUE(enemy->special75Phase);
    EXPECT_TRUE(enemy->special50Phase);
    EXPECT_TRUE(enemy->special25Phase);
    EXPECT_TRUE(enemy->GetIsSpecialTurn());
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->activeBGM->pitch(), CtrEnemy::kSpeed25);

    // The next move is the special one and uses the flag up; the thresholds never fire again.
    enemy->Attack();
    EXPECT_FALSE(enemy->specialAttack);
    EXPECT_GT(enemy->boss->SpecialEffect->particleCount(), 0);
    EXPECT_EQ(enemy->boss->AttackEffect->particleCount(), 0);
    // Health is still below every threshold, but the three phase flags stay set once they have
    // fired, so another hit must not arm a second special attack.
    enemy->playerDamage = 1;
    enemy->Hit({0, 6, 0}, false);
    EXPECT_FALSE(enemy->specialAttack);
}

TEST_F(EnemyTest, TheThresholdsFireOneAtATimeWithRisingMusic) {
    character.Damage = 1;
    character.Critical = 0;
    Build(6, true);
    struct Blow {
        int hp;
        bool p75, p50, p25;
        float speed;
    };
    const int h = enemy->enemyHealth;
    // For this boss of 820 health the thresholds are 615, 410 and 205. The rows keep their order,
    // since the flags are never cleared and each row expects those of the rows before it.
    const Blow blows[] = {
        {enemy->Phase75Hp, false, false, false, 1.0f},  // at the threshold is not below it
        {enemy->Phase75Hp - 1, true, false, false, CtrEnemy::kSpeed75},
        {enemy->Phase50Hp - 1, true, true, false, CtrEnemy::kSpeed50},
        {enemy->Phase25Hp - 1, true, true, true, CtrEnemy::kSpeed25},
    };
    ASSERT_GT(h, 0);
    for (const Blow& s : blows) {
        // Health is put one point above the target so that the hit of damage 1 lands on it
        // exactly, and the threshold check inside Hit runs on the wanted value.
        enemy->enemyCurrentHp = s.hp + 1;  // one hit of damage 1
        enemy->Hit({0, 6, 0}, false);
        EXPECT_EQ(enemy->special75Phase, s.p75) << s.hp;
        EXPECT_EQ(enemy->special50Phase, s.p50) << s.hp;
        EXPECT_EQ(enemy->special25Phase, s.p25) << s.hp;
        if (SoundManager* sound = SoundManager::Instance()) {
            EXPECT_FLOAT_EQ(sound->activeBGM->pitch(), s.speed) << s.hp;
        }
    }
}

TEST_F(EnemyTest, ADefeatedBossClearsTheStageCountsTheBossAndIgnoresLaterHits) {
    character.Damage = 1;
    character.Critical = 0;
    Build(12, true);
    const int downs = GameData::NumberOfDownBoss, daily = GameData::NumberOfDailyDownBoss;
    const int clears = GameData::NumberOfStageClear;
    // One point left, so a single hit is the fatal one. The counters were read beforehand because
    // they are global and may not start at zero.
    enemy->enemyCurrentHp = 1;
    enemy->Hit({0, 6, 0}, false);
    EXPECT_EQ(enemy->enemyCurrentHp, 0);
    EXPECT_FALSE(enemy->isGamePlay);
    EXPECT_TRUE(enemy->EnemyAnimator->IsTriggerSet("Die"));
    EXPECT_EQ(GameData::NumberOfDownBoss, downs + 1);
    EXPECT_EQ(GameData::NumberOfDailyDownBoss, daily + 1);
    EXPECT_TRUE(game->isGameOver);
    EXPECT_EQ(GameData::NumberOfStageClear, clears + 1);

    // The rocket arrives after the defeat. Health must stay at 0 and not go negative, and the
    // stage must not be counted as cleared a second time.
    enemy->Hit({0, 6, 0}, true);
    EXPECT_EQ(enemy->enemyCurrentHp, 0);
    EXPECT_EQ(GameData::NumberOfStageClear, clears + 1);
    Step(kFrame);
    EXPECT_EQ(enemy->EnemyAnimator->currentState(), "Die") << "Die wins over the hit of the same frame";
    Step(1.5);
    EXPECT_EQ(enemy->EnemyAnimator->currentState(), "Die");
    EXPECT_TRUE(enemy->EnemyAnimator->isHolding()) << "the defeated enemy stays down";
}

TEST_F(EnemyTest, AnOrdinaryEnemyOnlyAttacksInLooks) {
    Build(7);
    enemy->specialAttack = true;  // never armed on an ordinary stage; it stays as it is
    // An ordinary stage has no boss attached, so Attack only sets the trigger; the flag that a
    // boss would use up is left untouched.
    enemy->Attack();
    EXPECT_EQ(Trigger(*enemy->EnemyAnimator), "Attack");
    EXPECT_TRUE(enemy->specialAttack);
}

// ---------------------------------------------------------------- the boss's top row (stage 13 on)

namespace {

class BossTopRowTest : public BlockFieldTest {
  protected:
    // A boss on `stage` at `turn`, its set-up skipped: only the move is played.
    void Boss(int stage, int turn) {
        // Start comes first, because the enemy, the turn loop and the field used below belong to
        // the field it sets up. The flag and the boss pointer are then filled in by hand, with
        // both particle effects in place for Attack to play.
        Start({.stage = stage, .damage = 1, .boss = true});
        enemy->bossStage = true;
        auto* bossObject = dv::GameObject::Create("Boss");
        boss = bossObject->AddComponent<BossEnemy>();
        boss->AttackEffect =
            dv::GameObject::Create("Attack", &bossObject->transform())->AddComponent<dv::ParticleSystem>();
        boss->SpecialEffect =
            dv::GameObject::Create("Special", &bossObject->transform())->AddComponent<dv::ParticleSystem>();
        enemy->boss = boss;
        game->turnCount = turn;
        // Puts a top row on the field before the move, so that there is something for the boss to
        // replace.
        field->SpawnTopBlocks(3, game->maxBlockCount);
    }
    BlockGroup* TopRow() const { return field->TopBlockGroup.get(); }
    BossEnemy* boss = nullptr;
};

}  // namespace

TEST_F(BossTopRowTest, FromStageThirteenTheBossReplacesTheTopRowAtTurnsTenAndTwenty) {
    // The replacement needs a stage from 13 on, turn 10 or 20, and an ordinary move. Turns 11 and
    // 30, stage 12 and an armed special attack each break one of these conditions and leave the
    // row alone.
    struct Case {
        int stage, turn;
        bool special, replaced;
    } cases[] = {
        {18, 10, false, true},  {18, 20, false, true},  {24, 10, false, true}, {18, 11, false, false},
        {18, 30, false, false}, {12, 10, false, false}, {18, 20, true, false},
    };
    for (const Case& c : cases) {
        Boss(c.stage, c.turn);
        BlockGroup* before = TopRow();
        ASSERT_NE(before, nullptr);
        const std::vector<Block*> oldBlocks = Blocks(*before);
        ASSERT_FALSE(oldBlocks.empty());
        // The health is copied before the attack, because a replaced row may take its blocks with
        // it and the old pointers must not be read afterwards.
        const int oldHealth = oldBlocks.front()->blockHealth;
        enemy->specialAttack = c.special;
        enemy->Attack();
        Step(0.1);
        const std::vector<Block*> blocks = Blocks(*TopRow());
        ASSERT_FALSE(blocks.empty());
        // A replacement is recognised by a changed health alone, so the spawned row must not
        // happen to have the boss row's value. That value is 2 x 7 = 14 at stage 18 and 2 x 9 = 18
        // at stage 24.
        const bool replaced = blocks.front()->blockHealth != oldHealth;
        EXPECT_EQ(replaced, c.replaced)
            << "stage " << c.stage << " turn " << c.turn << " special " << c.special;
        if (c.replaced) {
            // The top row's blocks are special: twice the row's health.
            EXPECT_EQ(blocks.front()->blockHealth, 2 * CtrEnemy::BossTopRowHealth(c.stage));
        }
        // Every case starts from a fresh app, so neither the row nor the turn count of one case
        // reaches the next.
        restartApp();
    }
}

// ---------------------------------------------------------------- the look

// Renders an enemy and a boss headless, mid-fight, and keeps the pictures in the temporary folder to
// look at: the monster over its shadow, the health bar with its number, white and orange numbers, the
// boss with its warning.
TEST_F(EnemyTest, TheEnemyAndTheBossRenderFinished) {
    dv::Screen::SetSize(540, 960);
    auto* render = dv::RenderSystem::Create(*engine, GameRenderSettings(true));
    ASSERT_NE(render, nullptr);
    // Switched off for the stepped frames; the picture is drawn by the explicit RenderFrame call
    // below, once the scene has reached the wanted moment.
    render->SetRenderingEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();

    struct Shot {
        int stage;
        bool boss;
        const char* file;
    } shots[] = {{7, false, "enemy_stage7.png"}, {12, true, "enemy_boss12.png"}};
    for (const Shot& shot : shots) {
        character.Damage = 3;
        character.CriticalDamage = 1.3f;
        Build(shot.stage, shot.boss);
        Step(1.0);  // past the drop-in
        // Forcing the rate to 0 and then to 100 makes sure that the picture holds one white and
        // one orange number, whatever the shuffled order says.
        enemy->playerCriticalRate = 0;
        enemy->Hit({-0.8f, 4.3f, 0}, false);
        enemy->playerCriticalRate = 100;
        enemy->Hit({0.9f, 4.3f, 0}, false);
        if (shot.boss) enemy->Hit({0.1f, 4.3f, 0}, true);
        // Long enough for the hits to show, yet short enough that the numbers are still in flight
        // when the frame is drawn.
        Step(0.25);
        render->RenderFrame();
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(render->ReadPixels(pixels, w, h));
        // The monster stands around its place: the column through it is not the background.
        const dv::Vec3 centre = enemy->transform().position();
        const dv::Vec2 at = dv::Camera::main()->WorldToScreenPoint(centre);
        int lit = 0;
        // Screen points count upwards from the bottom and pixel rows downwards from the top, so
        // the height is flipped: on a picture 960 high, a point at y = 700 lies in row 260.
        const int row = h - static_cast<int>(at.y);
        // Looks at up to 80 rows of the picture's middle column, clamped to its edges so that no
        // index leaves the buffer. More than 20 of them must be brighter than the background.
        for (int y = std::max(0, row - 40); y < std::min(h, row + 40); ++y) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + w / 2];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            lit += (r + g + b) / 3 > 110;  // the background is a deep purple
        }
        EXPECT_GT(lit, 20) << shot.file << ": no monster at its place";
        EXPECT_TRUE(render->SaveScreenshot(folder / shot.file)) << shot.file;
        restartApp();
        // The restart replaces the engine, so the art is registered again and a new render system
        // is made for the next shot; the old pointer must not be used after this point.
        RegisterGameArt();
        render = dv::RenderSystem::Create(*engine, GameRenderSettings(true));
        ASSERT_NE(render, nullptr);
        render->SetRenderingEnabled(false);
    }
}
