#include "engine/audio/AudioClips.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/block/BlockBall.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/rocket/RocketArea.hpp"
#include "game/play/rocket/RocketLayout.hpp"
#include "game/play/rocket/Roket.hpp"
#include "game/stages/CtrEnemy.hpp"
#include "game/stages/EnemyHitPoint.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The turn loop without its run set-up: the test says when the run has started and when it is locked.
struct StillCtrGame : CtrGame {
    void Awake() override {}
    void Start() override {}
};

// The launcher without its set-up; only its object and its balls in flight matter here.
struct StillPlayer : Player {
    void Awake() override {}
    void Start() override {}
    void Update() override {}
};

// The enemy without its spawn: the rocket's hit lands on the numbers set here.
struct StillCtrEnemy : CtrEnemy {
    void Awake() override {}
    void Start() override {}
};

// A numbered block that only counts how often it was broken.
struct CountingBlock : BlockBase {
    int destroyed = 0;
    // The base version is not called, so the block stays where it is and a second hit would show
    // up as a count of 2.
    void Destory() override { ++destroyed; }
};

// An object with nothing built into it, for pool slots that must be filled but whose looks and
// behaviour do not matter to these tests.
dv::PrefabRef Empty(const std::string& name) {
    return dv::Prefab::Make(name, [](dv::GameObject&) {});
}

// A play field cut down to the rocket: the turn loop, the HUD's ball count, the launcher, the pools,
// the rocket's controls on a canvas and its launch points at the launcher's line. Sounds come from an
// empty sound folder, so every effect asked for leaves its name in the log.
class RocketTest : public GameTest {
  protected:
    // Quiet sounds: see above. The look needs the real asset folder for its fonts.
    explicit RocketTest(bool quietSounds = true) {
        // The time scale is global and may have been changed by an earlier test; the flight and
        // gauge times below are given for scale 1.
        dv::Time::setTimeScale(1);
        RegisterGameArt();
        if (quietSounds) {
            std::filesystem::create_directories(prefsDir / "assets" / "Sounds");
            // The old folder is remembered before it is replaced. With real sounds this stays
            // empty, which tells the destructor that there is nothing to put back.
            previousAssets = dv::Paths::AssetDir();
            dv::Paths::SetAssetDir(prefsDir / "assets");
        }
        // Called for its effect of having the manager in place before the objects below are built;
        // the result is not needed.
        PlayManager::Instance();

        dv::Scene& scene = dv::SceneManager::GetActiveScene();
        {
            // The objects are built and wired to each other inside this scope, before the first
            // frame runs. Moving a line out of it could let a component start with its references
            // still unset.
            dv::ConstructionScope building;
            camera = scene.CreateGameObject("Main Camera")->AddComponent<dv::Camera>();
            camera->orthographicSize = 6.28f;
            scene.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
            auto* pools = scene.CreateGameObject("CtrPool")->AddComponent<CtrPool>();
            SceneRegistry::Register(*pools);
            pools->pBlockGroups = Empty("Rows");
            pools->pBlockDefault = Empty("Blocks");
            pools->pBlockAddBall = Empty("Cells");
            pools->pFxBlockHit = Empty("Hits");
            pools->pFxBlockBoom = Empty("Booms");
            pools->pFxBallGet = Empty("Sparkles");
            pools->pComboEffect = Empty("Badges");
            pools->pRoket = MakeRoketPrefab();

            game = scene.CreateGameObject("CtrGame")->AddComponent<StillCtrGame>();
            // Found as the CtrGame it stands in for.
            CtrGame::Register(*game);
            player = scene.CreateGameObject("Player")->AddComponent<StillPlayer>();
            SceneRegistry::Register<Player>(*player);
            dv::GameObject* count = scene.CreateGameObject("TextBallCount");
            count->AddComponent<dv::TextMesh>()->text = "x1";

            dv::GameObject* canvas = scene.CreateGameObject<dv::RectTransform>("Canvas");
            canvas->AddComponent<dv::CanvasScaler>();
            canvas->AddComponent<dv::Canvas>();
            dv::GameObject* world = scene.CreateGameObject("Field");
            RocketLayoutDef def;
            // The launch points take their height from the same constant that the launch test
            // compares against.
            def.launchY = kLaunchY;
            controls = MakeRocketControls(canvas->transform(), world->transform(), def);

            ui = scene.CreateGameObject("CtrUI")->AddComponent<CtrUI>();
            SceneRegistry::Register(*ui);
            ui->textBallCount = count->GetComponent<dv::TextMesh>();
            ui->_ButtonRocket = controls.button;
            game->buttonRocket = controls.button;
        }
        game->isStart = true;
        game->isLock = false;
        engine->runFrames(1);
    }
    ~RocketTest() override {
        // The engine is taken down first, while the test's asset folder is still set. The folder
        // and the time scale outlive the fixture, so both are put back for the tests that follow.
        engine.reset();
        if (!previousAssets.empty()) dv::Paths::SetAssetDir(previousAssets);
        dv::Time::setTimeScale(1);
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }
    // From here on, every effect asked for shows in the log again.
    void Listen() {
        log.clear();
        dv::AudioClips::Clear();
    }

    // What a finished volley ends in: the rows have moved and the next aim may begin.
    void TurnReady() { game->NextTurnMoveEnd(); }
    // Two ready turns make up the full charge, and 0.2 s is longer than the gauge's 0.15 s, so the
    // gauge is full as well when this returns.
    void ChargeFully() {
        TurnReady();
        TurnReady();
        Step(0.2);
    }

    ButtonRocket& rocket() const { return *controls.button; }
    bool Shown(const dv::Ref<dv::GameObject>& object) const { return object && object->activeSelf(); }
    bool HighlightShown() const {
        // The highlight is the first child of the gauge, so a change in the order of the gauge's
        // children would break this check.
        return rocket().rocketFiilAmount->transform().GetChild(0)->gameObject().activeSelf();
    }
    float IconAlpha() const { return rocket().imageRocket->color().a; }
    bool BallCountShown() const { return ui->textBallCount->gameObject().activeSelf(); }

    // The one rocket copy the capped pool holds, or null before the first launch.
    Roket* FlyingRocket() const {
        for (Roket* r : dv::FindObjectsOfType<Roket>()) return r;
        return nullptr;
    }

    static constexpr float kLaunchY = -5.0f;

    std::filesystem::path previousAssets;
    dv::Camera* camera = nullptr;
    StillCtrGame* game = nullptr;
    StillPlayer* player = nullptr;
    CtrUI* ui = nullptr;
    RocketControls controls;
    // Members are created before the constructor's body runs, so messages logged while the field
    // is being built are captured too.
    dv::LogCapture log;
};

// A missing clip is reported by name, which shows that the sound was asked for. This works just
// with the empty sound folder; with real sounds there would be no such line.
bool Heard(const dv::LogCapture& log, const std::string& sound) {
    return log.contains("Sound clip not found: " + sound);
}

TEST_F(RocketTest, ANewRunChargesOneStepPerReadyTurnAndIsReadyAfterTheSecondWithTheCoolSound) {
    EXPECT_FALSE(rocket().isRocketReady);
    EXPECT_FLOAT_EQ(rocket().reloadCount, 0);
    EXPECT_FLOAT_EQ(rocket().rocketFiilAmount->fillAmount(), 0);
    EXPECT_FLOAT_EQ(IconAlpha(), ButtonRocket::kChargingAlpha);
    EXPECT_FALSE(HighlightShown());

    TurnReady();
    Step(0.2);
    EXPECT_FLOAT_EQ(rocket().reloadCount, 1);
    // One of two steps fills half of the gauge. The wait before it covers the gauge's movement,
    // and the tolerance allows for the animated value.
    EXPECT_NEAR(rocket().rocketFiilAmount->fillAmount(), 0.5f, 1e-4);
    EXPECT_FALSE(rocket().isRocketReady);
    EXPECT_FALSE(Heard(log, SoundList::sound_rocket_sfx_cool));

    TurnReady();
    // Ready in that very step; the gauge catches up over 0.15 s.
    EXPECT_TRUE(rocket().isRocketReady);
    EXPECT_TRUE(Heard(log, SoundList::sound_rocket_sfx_cool));
    EXPECT_TRUE(HighlightShown());
    EXPECT_FLOAT_EQ(IconAlpha(), 1);
    EXPECT_TRUE(rocket().fxRocketOn->isPlaying());
    Step(0.2);
    EXPECT_FLOAT_EQ(rocket().rocketFiilAmount->fillAmount(), 1);

    // A ready rocket does not count further turns.
    TurnReady();
    // The third ready turn leaves the count at its maximum of 2.
    EXPECT_FLOAT_EQ(rocket().reloadCount, 2);
}

// Each row has exactly one thing in the way of aiming, so a missing check shows up under its own
// name. The ready flag is set directly, without charging, and has to come out unchanged: a refused
// press must not use up the rocket.
TEST_F(RocketTest, PressingTheButtonWhileTheRunIsLockedOrWhileChargingDoesNothing) {
    struct Case {
        const char* name;
        bool charged;
        bool started;
        bool gameOver;
        bool locked;
    };
    const Case cases[] = {
        {"charging", false, true, false, false},
        {"before the run started", true, false, false, false},
        {"run over", true, true, true, false},
        {"turn change or volley", true, true, false, true},
    };
    for (const Case& c : cases) {
        rocket().isRocketReady = c.charged;
        game->isStart = c.started;
        game->isGameOver = c.gameOver;
        game->isLock = c.locked;
        rocket().Click_Rocket();
        EXPECT_EQ(rocket().isRocketReady, c.charged) << c.name;
        EXPECT_FALSE(Shown(rocket().rocketArea)) << c.name;
        EXPECT_TRUE(rocket().gameObject().activeSelf()) << c.name;
        EXPECT_TRUE(player->gameObject().activeSelf()) << c.name;
    }
}

// The ready flag is cleared as soon as aiming begins, so Cancel has to restore the full charge
// along with the launcher, the ball count and the button. Otherwise backing out would cost the
// player the rocket.
TEST_F(RocketTest, AimingSwapsTheLauncherForTheTargetAreaAndCancelLeavesTheRocketReady) {
    ChargeFully();
    rocket().Click_Rocket();
    EXPECT_FALSE(rocket().isRocketReady);
    EXPECT_TRUE(Heard(log, SoundList::sound_rocket_sfx_ready));
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(BallCountShown());
    EXPECT_TRUE(Shown(rocket().rocketArea));
    EXPECT_TRUE(Shown(rocket().buttonClose));
    EXPECT_FALSE(rocket().gameObject().activeSelf());

    rocket().Cancel();
    EXPECT_TRUE(rocket().isRocketReady);
    EXPECT_FLOAT_EQ(rocket().reloadCount, rocket().reloadMaxCount);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(BallCountShown());
    EXPECT_FALSE(Shown(rocket().rocketArea));
    EXPECT_FALSE(Shown(rocket().buttonClose));
    EXPECT_TRUE(rocket().gameObject().activeSelf());
    EXPECT_TRUE(HighlightShown());
}

TEST_F(RocketTest, FiringLaunchesStraightUpTheColumnForThreeSecondsAndChargingStartsAgain) {
    ChargeFully();
    rocket().Click_Rocket();
    // Columns are one unit apart and start at -2.5, so column 2 lies at -2.5 + 2 = -0.5.
    rocket().Click_Rocket_Area(2);

    Roket* shot = FlyingRocket();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Heard(log, SoundList::sound_rocket_sfx_launch));
    const dv::Vec3 start = shot->transform().position();
    EXPECT_FLOAT_EQ(start.x, -0.5f);
    EXPECT_FLOAT_EQ(start.y, kLaunchY - ButtonRocket::kLaunchDrop);
    EXPECT_FALSE(rocket().isRocketReady);
    EXPECT_FLOAT_EQ(rocket().reloadCount, 0);
    EXPECT_FLOAT_EQ(rocket().rocketFiilAmount->fillAmount(), 0);
    EXPECT_FLOAT_EQ(IconAlpha(), ButtonRocket::kChargingAlpha);
    EXPECT_FALSE(HighlightShown());
    EXPECT_FALSE(Shown(rocket().rocketArea));
    EXPECT_FALSE(Shown(rocket().buttonClose));
    EXPECT_TRUE(rocket().gameObject().activeSelf());
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(BallCountShown());

    Step(1.0);
    EXPECT_NEAR(shot->transform().position().x, start.x, 1e-4);
    // After a second of flight the speed is still that of the launch, so neither gravity nor drag
    // slows the rocket, and the unchanged x shows that it does not drift sideways.
    EXPECT_NEAR(shot->rb->velocity().y, Roket::kImpulse, 0.01);
    // Together with the first second this makes 3.1 s, just past the three seconds a rocket flies.
    // The object is switched off, not deleted, so the pointer can still be read.
    Step(2.1);
    EXPECT_TRUE(shot->isDestory);
    EXPECT_FALSE(shot->gameObject().activeInHierarchy());

    ChargeFully();
    EXPECT_TRUE(rocket().isRocketReady);
}

TEST_F(RocketTest,
       ARocketBreaksEveryBlockUpItsColumnCountsThemBySkillCollectsCellsAndHitsTheEnemyForFiveTimesTheDamage) {
    dv::Scene& scene = dv::SceneManager::GetActiveScene();
    std::vector<CountingBlock*> column;
    // The blocks are 0.9 wide and centred on 1.5, covering 1.05 to 1.95. The neighbour at 2.5
    // begins at 2.05, so a rocket going straight up column 4 must leave it alone.
    for (float y : {-2.0f, 0.0f, 2.0f}) {
        dv::GameObject* cell = scene.CreateGameObject("Block");
        cell->setTag("Block");
        cell->transform().setPosition({1.5f, y, 0});
        cell->AddComponent<dv::BoxCollider2D>(dv::Vec2{0.9f, 0.9f});
        column.push_back(cell->AddComponent<CountingBlock>());
    }
    dv::GameObject* neighbour = scene.CreateGameObject("Block");
    neighbour->setTag("Block");
    neighbour->transform().setPosition({2.5f, 0, 0});
    neighbour->AddComponent<dv::BoxCollider2D>(dv::Vec2{0.9f, 0.9f});
    auto* spared = neighbour->AddComponent<CountingBlock>();

    dv::GameObject* cellObject = scene.CreateGameObject("AddBall");
    cellObject->setTag("AddBall");
    cellObject->transform().setPosition({1.5f, 1.0f, 0});
    // A trigger, so the extra ball can be collected on the way without standing in the rocket's
    // path.
    cellObject->AddComponent<dv::CircleCollider2D>(0.3f)->setIsTrigger(true);
    auto* extra = cellObject->AddComponent<BlockBall>();

    auto* enemy = scene.CreateGameObject("CtrEnemy")->AddComponent<StillCtrEnemy>();
    SceneRegistry::Register<CtrEnemy>(*enemy);
    enemy->playerDamage = 7;
    // Even with the critical rate at 100 the expected hit stays at exactly five times the damage:
    // 1000 - 5 * 7 = 965.
    enemy->playerCriticalRate = 100;
    enemy->enemyCurrentHp = 1000;
    dv::GameObject* hitArea = scene.CreateGameObject("HitPoint");
    hitArea->setTag("TopTrigger");
    hitArea->transform().setPosition({0, 5.0f, 0});
    hitArea->AddComponent<dv::BoxCollider2D>(dv::Vec2{8.0f, 1.0f});
    hitArea->AddComponent<EnemyHitPoint>()->ctrEnemy = enemy;
    engine->runFrames(1);

    game->comboCount = 0;
    // Starting from 4 instead of 0 shows that the three blocks are added to the stored count and
    // do not replace it.
    GameData::NumberOfDestroBlockBySkill = 4;
    ChargeFully();
    rocket().Click_Rocket();
    rocket().Click_Rocket_Area(4);
    // Long enough to pass the enemy's hit area and well short of the three-second flight, so the
    // rocket must still be in the air at the end.
    Step(1.5);

    for (CountingBlock* block : column) EXPECT_EQ(block->destroyed, 1);
    EXPECT_EQ(spared->destroyed, 0);
    EXPECT_EQ(GameData::NumberOfDestroBlockBySkill, 4 + 3);
    // Blocks broken by the rocket count as skill hits and leave the combo alone.
    EXPECT_EQ(game->comboCount, 0);
    ASSERT_EQ(player->addBallBlock.size(), 1u);
    EXPECT_EQ(player->addBallBlock.front().get(), extra);
    // Once, and the rocket flew on through the hit area.
    EXPECT_EQ(enemy->enemyCurrentHp, 1000 - 5 * 7);
    EXPECT_FALSE(FlyingRocket()->isDestory);
}

TEST_F(RocketTest, WithTheOnlyRocketStillFlyingAShotGivesTheLauncherBackAndKeepsTheRocketReady) {
    ChargeFully();
    rocket().Click_Rocket();
    rocket().Click_Rocket_Area(0);
    ASSERT_NE(FlyingRocket(), nullptr);

    // Charged again at once while the first rocket is still in the air: the capped pool has nothing.
    rocket().reloadCount = rocket().reloadMaxCount;
    rocket().Reload();
    rocket().Click_Rocket();
    // Cleared after aiming has begun, so the log holds just what the refused shot asks for: the
    // error sound and no launch.
    Listen();
    rocket().Click_Rocket_Area(1);

    EXPECT_TRUE(rocket().isRocketReady);
    EXPECT_FLOAT_EQ(rocket().reloadCount, rocket().reloadMaxCount);
    EXPECT_FALSE(Shown(rocket().rocketArea));
    EXPECT_FALSE(Shown(rocket().buttonClose));
    EXPECT_TRUE(rocket().gameObject().activeSelf());
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(BallCountShown());
    EXPECT_FALSE(Heard(log, SoundList::sound_rocket_sfx_launch));
    EXPECT_TRUE(Heard(log, SoundList::sound_common_sfx_error));
    // The first rocket keeps its column 0 at -2.5; it has not been taken back and sent up column
    // 1, which would be at -1.5.
    EXPECT_FLOAT_EQ(FlyingRocket()->transform().position().x, -2.5f);
}

TEST_F(RocketTest, TheTargetAreaPulsesItsBackdropAndLightsItsArrowsFromTheLastToTheFirst) {
    RocketArea& area = *controls.area;
    ChargeFully();
    rocket().Click_Rocket();
    EXPECT_FLOAT_EQ(area.backImage->color().a, RocketArea::kBackAlphaLow);
    // The resting alpha is read before any time has passed, and is then the measure for both lit
    // and unlit arrows.
    const float rest = area.arrow.front()->color().a;

    // The sweep starts at the last arrow. After 0.1 s that one is brighter while the first is
    // still at rest, and a second later the light has reached the first.
    Step(0.1);
    EXPECT_GT(area.arrow.back()->color().a, rest);
    EXPECT_FLOAT_EQ(area.arrow.front()->color().a, rest);
    Step(1.0);
    EXPECT_GT(area.arrow.front()->color().a, rest);
    EXPECT_GT(area.backImage->color().a, RocketArea::kBackAlphaLow);

    // Hidden mid-light, the arrows go back to rest and the next aim starts the sweep afresh.
    rocket().Cancel();
    EXPECT_FLOAT_EQ(area.arrow.front()->color().a, rest);
    rocket().Click_Rocket();
    Step(0.1);
    EXPECT_FLOAT_EQ(area.arrow.front()->color().a, rest);
    EXPECT_GT(area.arrow.back()->color().a, rest);
}

// The controls drawn at the desktop window's size, with the real fonts and art.
class RocketLookTest : public RocketTest {
  protected:
    // Keeps the real asset folder, so Heard cannot be relied on in tests built on this fixture.
    RocketLookTest() : RocketTest(false) {}
};

// Takes pictures of four moments for a person to look at. The test itself checks that the renderer
// was created and that each file was saved, not what the pictures show.
TEST_F(RocketLookTest, TheButtonTheTargetAreaAndARocketInFlightDrawHeadless) {
    dv::RenderSystem* render = dv::RenderSystem::Create(*engine, GameRenderSettings(true));
    ASSERT_NE(render, nullptr);
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "rocket";
    std::filesystem::create_directories(folder);
    // Drawing is switched on just for the two frames of each picture, so the steps in between run
    // without rendering.
    render->SetRenderingEnabled(false);
    auto shoot = [&](const std::string& name) {
        render->SetRenderingEnabled(true);
        engine->runFrames(2);
        render->SetRenderingEnabled(false);
        const std::filesystem::path png = folder / (name + ".png");
        // A failed assertion leaves just this lambda, so the test goes on and still takes the
        // remaining pictures.
        ASSERT_TRUE(render->SaveScreenshot(png));
        std::printf("Rocket screenshot: %s\n", png.c_str());
    };

    TurnReady();
    Step(0.3);
    shoot("charging");
    TurnReady();
    Step(0.12);
    shoot("ready");
    rocket().Click_Rocket();
    Step(0.5);
    shoot("aiming");
    rocket().Click_Rocket_Area(3);
    Step(0.45);
    shoot("flight");
}

}  // namespace
