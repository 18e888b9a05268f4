/*
 * Exercises aiming, firing, homecoming, recall and extra balls by stepping a small scene 60 frames
 * to the simulated second and reading the launcher's state between steps. LauncherTest assembles
 * its scene by hand and sets ball positions and velocities directly, so each outcome can be worked
 * out on paper, while LauncherSceneTest uses the game's own templates and compares the drawn guide
 * with a real flight. In both, the scene needs one frame before SetData, and only then can a
 * volley be fired. Balls are pooled, so a pointer taken in flight can still be read after the ball
 * is removed. Screen, input, layer and pool state is static, which is why the fixtures reset part
 * of it around each test.
 */
#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/DragRotation.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/LauncherTemplates.hpp"
#include "game/play/player/Player.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/CharacterDatas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kHalfWidth = 3.5f;   // the field's inner walls
constexpr float kTopY = 6.5f;        // the ceiling's inner face
constexpr float kLauncherY = -5.0f;  // the launch line
// The launch point is clamped to this range, which stops 0.3 short of each wall: a ball landing at
// x = 3.3 puts the next launch at 3.2.
constexpr float kMinX = -3.2f;
constexpr float kMaxX = 3.2f;
// The template gets this colour, and the set-up test expects to find it again on the launcher's
// ball image.
const dv::Color kBallColor = dv::Color::Hex(0xff7ab8);

// A turn loop that is ready to aim at once and lets the launcher lock it; the rest of the run (rows,
// enemy, HUD) is not in this fixture.
class ReadyCtrGame : public CtrGame {
  public:
    // The empty body keeps CtrGame's own Awake from running, so nothing it would set up can be
    // relied on in these tests.
    void Awake() override {}
    void Start() override { isStart = true; }
};

// A collected extra-ball cell that only counts its removals.
class CountingCell : public BlockBase {
  public:
    int removed = 0;
    // The cell stays in the scene instead of going away, so a test can still read its position and
    // its count after the launcher has removed it.
    void Destory() override { ++removed; }
};

// A small play field: walls, the home trigger along the launch line, the launcher with its guide, the
// aim area, a character whose catalogue entry the test chooses, and a camera.
class LauncherTest : public GameTest {
  protected:
    LauncherTest() {
        dv::Layers::Reset();
        // The names must exist before the ball template is made below and before the guide is
        // added in Build.
        dv::Layers::Define(8, Ball::kLayer);
        dv::Layers::Define(9, GuideLine::kLayerLeft);
        dv::Layers::Define(10, GuideLine::kLayerRight);
        dv::Layers::Define(11, GuideLine::kLayerTop);
        dv::Input::Reset();
        dv::Screen::Reset();
        ballTemplate = Ball::MakeTemplate("Ball", nullptr, kBallColor);
        // These are defaults for a one-ball volley. A test that wants another volley changes entry
        // before StartRun, because Build copies it into the catalogue and later changes to entry
        // no longer reach the launcher.
        entry.id = 0;
        entry.Star = 1;
        entry.BallCount = 1;
    }
    // Layer names are static and would otherwise carry over into the next test.
    ~LauncherTest() override { dv::Layers::Reset(); }

    dv::GameObject* Box(std::string_view name, dv::Vec2 center, dv::Vec2 size, bool trigger = false) {
        auto* go = dv::GameObject::Create(name);
        go->transform().setPosition(center);
        go->AddComponent<dv::BoxCollider2D>(size)->setIsTrigger(trigger);
        return go;
    }

    // Builds the scene and lets its first frame run (Awake, Start).
    void Build() {
        dv::ConstructionScope scope;
        dv::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        auto* cam = dv::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<dv::Camera>()->orthographicSize = 8;

        // Centres lie half a thickness outside the field so that the inner faces land on the
        // constants: the left wall is centred at -4 and 1 wide, so its face is at -3.5, and the
        // ceiling is centred at 7 with its face at 6.5.
        Box("Wall L", {-kHalfWidth - 0.5f, 0}, {1, 30});
        Box("Wall R", {kHalfWidth + 0.5f, 0}, {1, 30});
        Box("Wall T", {0, kTopY + 0.5f}, {10, 1});
        // The trigger's upper edge lies exactly on the launch line: centre -5.5 plus half its
        // height of 1 gives -5. It spans the full 7 units between the walls, so a descending ball
        // cannot slip past its ends.
        Box("InTrigger", {0, kLauncherY - 0.5f}, {2 * kHalfWidth, 1}, true)->setTag(Ball::kHomeTag);

        game = dv::GameObject::Create("CtrGame")->AddComponent<ReadyCtrGame>();
        // Found as the CtrGame it stands in for.
        CtrGame::Register(*game);

        auto* launcher = dv::GameObject::Create("Player");
        launcher->transform().setPosition({0, kLauncherY});
        player = launcher->AddComponent<Player>();
        SceneRegistry::Register(*player);

        auto* guideObject = dv::GameObject::Create("Guide");
        guideObject->transform().setPosition({0, kLauncherY + 0.2f});
        // This has to be the guide's first child, because the firing test looks at child 0 to see
        // whether the guide has been hidden.
        dv::GameObject::Create("Lines", &guideObject->transform());
        auto* image = dv::GameObject::Create("BallImage", &guideObject->transform());
        image->AddComponent<dv::SpriteRenderer>();
        guide = guideObject->AddComponent<GuideLine>();

        // The HUD's canvas with nothing on it but the aim area.
        canvas = dv::SceneManager::GetActiveScene().CreateGameObject<dv::RectTransform>("Canvas");
        canvas->AddComponent<dv::CanvasScaler>();
        canvas->AddComponent<dv::Canvas>();
        // The aim area turns the guide's transform, so a finger's effect is read back from the
        // guide's Z angle.
        aim = LauncherTemplates::BuildAimArea(canvas->transform(), guideObject->transform());

        auto* modelSpot = dv::GameObject::Create("CharacterPos", &launcher->transform());
        modelSpot->transform().setLocalPosition({-2, -1});
        auto gain = dv::GameObject::Create("GainLabel");
        gainLabel = gain->AddComponent<dv::TextMesh>();
        highlight = dv::GameObject::Create("ReturnHighlight");
        // It starts hidden, so a later active state can only come from the launcher offering the
        // recall.
        highlight->SetActive(false);

        catalogue.stageDifficultDatas = {entry};
        dv::PrefabRef ball = ballTemplate;
        // The lambda holds the template reference by value because it runs when the character is
        // created, after this function's local variable is gone.
        dragon = dv::Prefab::Make("Dragon", [ball](dv::GameObject& root) {
            SceneRegistry::Register(*root.AddComponent<Character>()).Ball = ball;
        });

        // The references are filled in before the first frame is stepped, so Player's start-up
        // already finds them. The catalogue is passed by address and therefore has to stay a
        // member of the fixture.
        player->guideLine = guide;
        player->ballImage = image;
        player->textGetBallCount = gainLabel;
        player->CharacterData = &catalogue;
        // This is the same template the character carries, which lets SetData end up with a
        // selected ball equal to the one listed here.
        player->balls = {ballTemplate};
        player->Dragons = {dragon};
        player->characterPos = &modelSpot->transform();
        player->returnBallHilightObject = highlight;
        player->minX = kMinX;
        player->maxX = kMaxX;
    }

    // Build, then what the turn loop's start-up does for the launcher.
    void StartRun() {
        Build();
        // Awake and Start have to run before SetData, which chooses the character, works out the
        // volley and fills the ball pool.
        Step(1);
        player->SetData();
    }

    void Step(int frames) { engine->runFrames(frames); }
    void StepSeconds(double seconds) { engine->runSeconds(seconds); }

    // Aims the guide like a finger would: degrees from straight up, positive to the left.
    void AimAt(float degrees) { guide->transform().setEulerZ(degrees); }

    // A ball of the launcher's pool already in flight that has touched something.
    Ball* FlyingBall(dv::Vec2 at, dv::Vec2 velocity) {
        // The copy comes from the pool rather than being created directly, so its removal takes
        // the same path as that of a fired ball. SetData must already have chosen selectBall.
        dv::GameObject* copy = PoolManager::Spawn(player->selectBall, at, 0);
        Ball* ball = copy->GetComponent<Ball>();
        ball->isReset = false;
        // Without this flag the ball would pass through the home trigger, as it does before its
        // first touch in a normal flight.
        ball->_isDestoryOn = true;
        ball->rb->setVelocity(velocity);
        // The launcher tracks its flight through this list, and the tests take an empty list to
        // mean that the volley is over.
        player->activeBall.emplace_back(ball);
        return ball;
    }

    // Fires a one-ball volley and, once the ball is out, sends it straight down onto the home line at
    // `x` as if it had bounced there.
    Ball* FireAndSendHome(float x) {
        player->ShotBall();
        // The first ball leaves 0.1 s after the shot, so 0.15 s is enough for it to be out. If
        // none is, the result is null, which callers assert against before going on.
        StepSeconds(0.15);
        if (player->activeBall.empty() || !player->activeBall[0]) return nullptr;
        Ball* ball = player->activeBall[0].get();
        // Two units above the line leaves the ball a short straight drop, so it comes home at
        // exactly the given x.
        ball->transform().setPosition({x, kLauncherY + 2});
        ball->rb->setVelocity({0, -Ball::kSpeed});
        ball->_isDestoryOn = true;
        return ball;
    }

    std::vector<Ball*> BallsInFlight() const {
        std::vector<Ball*> out;
        // Entries can be empty references, so the result may be shorter than activeBall itself.
        for (const auto& b : player->activeBall) {
            if (b) out.push_back(b.get());
        }
        return out;
    }

    // Steps until no ball is in flight, or the limit; answers the seconds it took.
    double FlyHome(double limitSeconds) {
        double t = 0;
        while (!player->activeBall.empty() && t < limitSeconds) {
            Step(1);
            t += 1.0 / 60.0;
        }
        return t;
    }

    BallSkinData entry;
    CharacterDatas catalogue;
    dv::PrefabRef ballTemplate;
    dv::PrefabRef dragon;
    ReadyCtrGame* game = nullptr;
    Player* player = nullptr;
    GuideLine* guide = nullptr;
    DragRotation* aim = nullptr;
    dv::GameObject* canvas = nullptr;
    dv::TextMesh* gainLabel = nullptr;
    dv::GameObject* highlight = nullptr;
};

// ------------------------------------------------------------------ aiming

TEST(AimAngleTest, FollowsTheFingerWithinEightyThreeDegreesAndAimsRightFromBelow) {
    struct Case {
        const char* name;
        dv::Vec2 finger;  // relative to the pivot
        float angle;
    };
    // Angles are measured from straight up, positive to the left: a finger at (1, 1) has a
    // direction of 45 degrees, and 45 - 90 = -45. Results stop at 83 either way, so (-5, 0.2),
    // about 87.7 degrees to the left, becomes 83. A finger below the pivot gives -83 even on the
    // left side, and so does one resting on the pivot, where no direction exists.
    const Case cases[] = {
        {"on the pivot", {0, 0}, -83},
        {"within the dead zone of the pivot", {0.000001f, 0.000001f}, -83},
        {"straight up", {0, 2}, 0},
        {"up and right", {1, 1}, -45},
        {"up and left", {-1, 1}, 45},
        {"level to the left", {-3, 0}, 83},
        {"level to the right", {3, 0}, -83},
        {"just above level on the left", {-5, 0.2f}, 83},
        {"below on the right", {1, -1}, -83},
        {"below on the left", {-1, -1}, -83},
        {"straight down", {0, -1}, -83},
    };
    const dv::Vec2 pivot{0.5f, -5};
    for (const Case& c : cases) {
        EXPECT_NEAR(DragRotation::AimAngle(pivot, pivot + c.finger), c.angle, 1e-3f) << c.name;
    }
}

// The angle decides the whole turn, so it is pinned to the bit: these are the correctly rounded angles,
// each of which glibc's atan2f on x86-64 misses by a unit in the last place. The same table must hold on
// every CPU.
TEST(AimAngleTest, PinnedToTheBitWhateverTheCLibraryRounds) {
    struct Case {
        dv::Vec2 finger;  // relative to the pivot
        float angle;
    };
    // The expected angles are written as hexadecimal floats so that no decimal conversion can
    // shift the last bit. The first, 0x1.98837p+5, is about 51.06 degrees.
    const Case cases[] = {
        {{-2.23533988f, 1.80599999f}, 0x1.98837p+5f},
        {{-2.05887985f, 1.99199998f}, 0x1.6f9118p+5f},
        {{-1.82359993f, 2.24000001f}, 0x1.3931bp+5f},
        {{-1.58832002f, 2.48799992f}, 0x1.046e48p+5f},
    };
    // Offset and pivot are added in floating point before AimAngle sees them, so that rounding is
    // part of the pinned result. A different pivot may need a different table.
    const dv::Vec2 pivot{0.5f, -5};
    for (const Case& c : cases) {
        // The comparison is exact on purpose; a tolerance would hide the one-unit differences this
        // table exists to catch.
        EXPECT_EQ(DragRotation::AimAngle(pivot, pivot + c.finger), c.angle)
            << c.finger.x << ", " << c.finger.y;
    }
}

TEST_F(LauncherTest, DraggingOnTheFieldTurnsThePivotAndReleasingFiresTheVolley) {
    StartRun();
    dv::Camera* cam = dv::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Pointer events are given in screen pixels, so the pivot is converted once and the finger
    // positions are offsets from it. Equal offsets in x and y give 45 degrees whatever the
    // screen's scale.
    dv::Vec2 pivot = cam->WorldToScreenPoint(guide->transform().position());

    dv::Input::QueuePointerDown(pivot + dv::Vec2{0, 120});
    Step(1);
    EXPECT_TRUE(aim->isInteractable);
    EXPECT_NEAR(guide->transform().eulerZ(), 0, 1e-3f);

    dv::Input::QueuePointerMove(pivot + dv::Vec2{120, 120});
    Step(1);
    EXPECT_NEAR(guide->transform().eulerZ(), -45, 1e-3f);

    // Moving onto the pivot enters the dead zone, so the aim falls back to -83 instead of keeping
    // the previous -45.
    dv::Input::QueuePointerMove(pivot);
    Step(1);
    EXPECT_NEAR(guide->transform().eulerZ(), -83, 1e-3f);

    dv::Input::QueuePointerUp(pivot);
    Step(1);
    EXPECT_FALSE(aim->isInteractable);
    EXPECT_TRUE(game->isLock);
    // The first ball leaves 0.1 s after the release, so by now the one-ball volley is in flight.
    StepSeconds(0.2);
    ASSERT_EQ(BallsInFlight().size(), 1u);
    dv::Vec2 v = BallsInFlight()[0]->rb->velocity();
    // The velocity's direction is turned back into an aim angle: a ball leaving 7 degrees above
    // level to the right gives 7 - 90 = -83.
    EXPECT_NEAR(std::atan2(v.y, v.x) * dv::kRad2Deg - 90, -83, 0.5f);
}

// Whatever of the UI covers the field and takes hits takes the press; what is only drawn there lets it
// through to the aim.
TEST_F(LauncherTest, APressOnAHudButtonACardsBackdropOrWhilePausedDoesNotAimButOneThroughAPictureDoes) {
    StartRun();
    dv::GameObject* backdrop = nullptr;
    {
        dv::ConstructionScope scope;
        dv::Scene& scene = dv::SceneManager::GetActiveScene();
        // The picture, button and backdrop join the canvas after the aim area, so each covers it
        // where they overlap. What decides whether a press gets through is raycastTarget and the
        // active state.
        auto* picture = scene.CreateGameObject<dv::RectTransform>("Picture", &canvas->transform());
        static_cast<dv::RectTransform&>(picture->transform()).Stretch();
        picture->AddComponent<dv::Image>()->raycastTarget = false;
        auto* button = scene.CreateGameObject<dv::RectTransform>("Button", &canvas->transform());
        static_cast<dv::RectTransform&>(button->transform())
            .Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});  // the bottom-left corner
        button->AddComponent<dv::Image>();
        button->AddComponent<dv::Button>();
        // A card's dimmed backdrop: hit, but nothing handles the press.
        backdrop = scene.CreateGameObject<dv::RectTransform>("Backdrop", &canvas->transform());
        static_cast<dv::RectTransform&>(backdrop->transform()).Stretch();
        backdrop->AddComponent<dv::Image>();
        backdrop->SetActive(false);
    }
    // The new interface objects get their first frames before any press is sent.
    Step(2);
    dv::Vec2 pivot = dv::Camera::main()->WorldToScreenPoint(guide->transform().position());
    dv::Vec2 onButton{20, 20};
    dv::Vec2 onPicture = pivot + dv::Vec2{-100, 100};
    auto press = [&](dv::Vec2 at) {
        dv::Input::QueuePointerDown(at);
        Step(1);
        // The flag is read while the finger is still down, because the release clears it. The wait
        // after the release gives a wrongly accepted press time to put its first ball in flight,
        // which the callers then check for.
        const bool aimed = aim->isInteractable;
        dv::Input::QueuePointerUp(at);
        Step(1);
        StepSeconds(0.3);
        return aimed;
    };

    EXPECT_FALSE(press(onButton)) << "the button takes the press";
    EXPECT_TRUE(player->activeBall.empty());

    backdrop->SetActive(true);
    EXPECT_FALSE(press(onPicture)) << "the backdrop takes the press";
    EXPECT_TRUE(player->activeBall.empty());
    backdrop->SetActive(false);

    dv::Time::setTimeScale(0);
    EXPECT_FALSE(press(onPicture)) << "paused";
    dv::Time::setTimeScale(1);
    EXPECT_TRUE(player->activeBall.empty());

    // This press is not released, so the aim can be read while it is held. The point lies 100
    // pixels left of the pivot and 100 above it, which gives 45 degrees.
    dv::Input::QueuePointerDown(onPicture);
    Step(1);
    EXPECT_TRUE(aim->isInteractable);
    EXPECT_NEAR(guide->transform().eulerZ(), 45, 1e-3f);
}

TEST_F(LauncherTest, PointerInputIsIgnoredWhileLockedOrWithoutAnAcceptedPress) {
    StartRun();
    dv::PointerEventData at;
    // One unit left and one up from the pivot aims at 45 degrees, so an event that is wrongly
    // accepted would show as a turn away from 0. The handlers are called directly, without going
    // through the hit test.
    at.position = dv::Camera::main()->WorldToScreenPoint(guide->transform().position() + dv::Vec3{-1, 1});

    aim->OnDrag(at);
    aim->OnPointerUp(at);
    EXPECT_FLOAT_EQ(guide->transform().eulerZ(), 0) << "a drag without a press";
    StepSeconds(0.3);
    EXPECT_TRUE(player->activeBall.empty()) << "a release without a press";

    game->isGameOver = true;
    aim->OnPointerDown(at);
    EXPECT_FALSE(aim->isInteractable);
    EXPECT_FLOAT_EQ(guide->transform().eulerZ(), 0);

    // The same event that was just refused is now accepted, which shows that the game-over flag
    // and not the position made the difference.
    game->isGameOver = false;
    aim->OnPointerDown(at);
    EXPECT_TRUE(aim->isInteractable);
    EXPECT_NEAR(guide->transform().eulerZ(), 45, 1e-3f);
}

// ------------------------------------------------------------------ set-up

TEST_F(LauncherTest, TheVolleyComesFromTheCharactersBallCountWithOneMoreAtTheTopLevel) {
    struct Case {
        int ballCount, star, level, volley;
    };
    // The extra ball appears at level 4 for one star and at level 12 for three. Level 13 with
    // three stars gives none, so the rule is an exact match and not a minimum. An entry with no
    // stars keeps its plain count at level 1.
    const Case cases[] = {
        {1, 1, 1, 1}, {1, 1, 3, 1}, {1, 1, 4, 2}, {3, 3, 12, 4}, {3, 3, 11, 3}, {3, 3, 13, 3}, {2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        // Each case starts again from scratch, and the level is stored before StartRun because
        // SetData works the volley out from it.
        restartApp();
        entry.id = 5;
        entry.BallCount = c.ballCount;
        entry.Star = c.star;
        GameData::setCharacterLevel(5, c.level);
        StartRun();
        EXPECT_EQ(player->ballMaxCount, c.volley)
            << c.ballCount << " balls, " << c.star << " stars, level " << c.level;
        EXPECT_EQ(player->ballCount, c.volley);
    }
}

TEST_F(LauncherTest, SetUpPlacesTheModelPoolsItsBallAndStartsFromTheGuideOnTheLaunchersLine) {
    StartRun();
    ASSERT_TRUE(player->selectDragon);
    EXPECT_EQ(player->selectDragon->transform().parent(), player->characterPos.get());
    // A local position of zero puts the model exactly on its spot, wherever that spot is relative
    // to the launcher.
    EXPECT_EQ(player->selectDragon->transform().localPosition(), (dv::Vec3{}));
    EXPECT_EQ(player->selectBall, ballTemplate);

    auto* image = player->ballImage->GetComponent<dv::SpriteRenderer>();
    EXPECT_EQ(image->color, kBallColor);

    Pool* pool = PoolManager::registry().empty() ? nullptr : PoolManager::registry().front().second.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->prefab, ballTemplate);
    EXPECT_EQ(pool->totalCount(), Player::kBallPoolSize);

    ASSERT_TRUE(player->shotRot);
    EXPECT_EQ(player->shotRot->name(), "ShotRot");
    // The guide sits 0.2 above the launcher, but the launch point takes the launcher's own height
    // of -5.
    EXPECT_EQ(player->nextPosition, (dv::Vec3{0, kLauncherY, 0}));
}

// ------------------------------------------------------------------ firing

TEST_F(LauncherTest, FiringLocksTheRunHidesTheGuideAndLaunchesEveryBallAlongTheAimAtTheTemplatesSpeed) {
    entry.BallCount = 5;
    StartRun();
    AimAt(30);
    player->ShotBall();
    EXPECT_TRUE(game->isLock);
    EXPECT_FALSE(guide->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(player->shotRot->transform().eulerZ(), 30);

    // At 0.08 s the delay before the first ball is still running, so the list is empty and the
    // ball image is still shown.
    StepSeconds(0.08);
    EXPECT_TRUE(player->activeBall.empty()) << "the first ball leaves after 0.1 s";
    EXPECT_TRUE(player->ballImage->activeSelf());

    // Each ball as it leaves, before any bounce; the fifth is due at 0.1 + 4 x 0.035 = 0.24 s.
    std::vector<dv::Vec2> launches;
    bool oneAtATime = true;
    // Eleven frames are about 0.18 s, which carries the clock from 0.08 to roughly 0.26 s, past
    // the fifth launch.
    for (int frame = 0; frame < 11; ++frame) {
        Step(1);
        std::vector<Ball*> out = BallsInFlight();
        // Launches are 0.035 s apart, a little over two frames, so one frame can bring at most one
        // new ball. The subtraction is unsigned and relies on no ball coming home in this window.
        oneAtATime = oneAtATime && out.size() - launches.size() <= 1;
        for (std::size_t i = launches.size(); i < out.size(); ++i) launches.push_back(out[i]->rb->velocity());
    }
    EXPECT_TRUE(oneAtATime);
    ASSERT_EQ(launches.size(), 5u);
    EXPECT_EQ(player->ballCount, 0);
    EXPECT_FALSE(player->ballImage->activeSelf());
    for (dv::Vec2 v : launches) {
        EXPECT_NEAR(v.length(), Ball::kSpeed, 1e-3f);
        EXPECT_NEAR(std::atan2(v.y, v.x) * dv::kRad2Deg - 90, 30, 0.5f);
    }
}

// ------------------------------------------------------------------ coming home

TEST_F(LauncherTest, TheFirstBallHomeFixesTheLaunchPointClampedAndTheOthersGlideToIt) {
    StartRun();
    // The aim starts away from zero so that the later check for a guide pointing straight up
    // proves that it was reset.
    AimAt(20);
    // This ball has 2 units to fall at 15 a second and is home within about 0.13 s. The other has
    // 3 units at 10 a second and is still falling at the 0.2 s check, so the order of arrival is
    // fixed.
    Ball* first = FlyingBall({3.3f, -3}, {0, -15});
    Ball* later = FlyingBall({-1, -2}, {0, -10});
    StepSeconds(0.2);

    EXPECT_TRUE(first->isReset) << "the first ball home is removed at once";
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(player->isFirst);
    EXPECT_FLOAT_EQ(player->nextPosition.x, kMaxX) << "the ball came home at x = 3.3";
    EXPECT_FLOAT_EQ(guide->transform().position().x, kMaxX);
    EXPECT_FLOAT_EQ(guide->transform().eulerZ(), 0) << "the guide points straight up again";
    EXPECT_TRUE(player->ballImage->activeSelf());

    // The later ball reaches the line about 0.25 s in and glides for 0.15 s.
    StepSeconds(0.12);
    // At 0.32 s the later ball is part of the way through its glide, so it must lie strictly
    // between where it landed, x = -1, and the launch point at 3.2. By 0.47 s the glide is over.
    ASSERT_FALSE(later->isReset);
    float x = later->transform().position().x;
    EXPECT_GT(x, -1);
    EXPECT_LT(x, kMaxX);
    StepSeconds(0.15);
    EXPECT_TRUE(later->isReset);
    EXPECT_EQ(later->transform().position(), player->nextPosition);
    EXPECT_TRUE(player->activeBall.empty());
}

TEST_F(LauncherTest, ABallThatReachesTheHomeLineBeforeTouchingAnythingFliesOn) {
    StartRun();
    Ball* ball = FlyingBall({0, -3}, {0, -10});
    ball->_isDestoryOn = false;
    StepSeconds(0.5);
    EXPECT_FALSE(ball->isReset);
    // Half a second at 10 a second takes the ball from -3 to about -8, well below the trigger,
    // whose lower edge is at -6.
    EXPECT_LT(ball->transform().position().y, kLauncherY - 1);
    EXPECT_FALSE(player->isFirst);
}

TEST_F(LauncherTest, AOneBallVolleyMovesTheLaunchPointToWhereItLandsAndHandsTheTurnBack) {
    StartRun();
    AimAt(-25);
    player->ShotBall();
    StepSeconds(0.2);
    ASSERT_EQ(BallsInFlight().size(), 1u);
    Ball* ball = BallsInFlight()[0];
    // The limit of 600 frames, 10 s, turns a ball that never comes home into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && !ball->isReset; ++frame) Step(1);
    ASSERT_TRUE(ball->isReset);
    // A removed ball stays where the physics last put it: where it crossed the line.
    float landing = ball->transform().position().x;
    EXPECT_NE(player->nextPosition.x, 0);
    EXPECT_FLOAT_EQ(player->nextPosition.x, std::clamp(landing, kMinX, kMaxX));
    // The guide takes its x straight from the launch point, so the two are compared exactly.
    EXPECT_EQ(player->nextPosition.x, guide->transform().position().x);

    StepSeconds(0.3);
    EXPECT_FALSE(player->isFirst) << "the ready sequence has run";
    EXPECT_EQ(player->ballCount, 1);
}

// ------------------------------------------------------------------ a volley always ends

TEST_F(LauncherTest, EveryAimComesHomeAtTheLaunchSpeedThroughEveryBounce) {
    StartRun();
    // Two blocks in the field, so some bounces come off corners at odd angles.
    Box("Block A", {-1, 2}, {0.9f, 0.9f});
    Box("Block B", {1.6f, 3}, {0.9f, 0.9f});
    // The list includes both ends of the aim range, where flights are flattest and bounces most
    // numerous. Each launch starts where the previous ball landed, so reordering the angles
    // changes the flights.
    for (float degrees : {-83.0f, -60.0f, -20.0f, 0.0f, 15.0f, 45.0f, 83.0f}) {
        AimAt(degrees);
        player->ShotBall();
        StepSeconds(0.15);
        ASSERT_EQ(BallsInFlight().size(), 1u) << degrees;
        Ball* ball = BallsInFlight()[0];
        float worstDrift = 0;
        double t = 0;
        while (!ball->isReset && t < 30) {
            Step(1);
            t += 1.0 / 60.0;
            // The frame in which the ball is removed is left out, since its velocity then no
            // longer describes a flight.
            if (!ball->isReset)
                worstDrift = std::max(worstDrift, std::fabs(ball->rb->velocity().length() - Ball::kSpeed));
        }
        EXPECT_TRUE(ball->isReset) << "aimed at " << degrees << " the ball is still out after 30 s";
        EXPECT_LT(worstDrift, Ball::kSpeed * 1e-3f) << degrees;
        // The pause lets the ready sequence refill the volley before the next shot.
        StepSeconds(0.5);
        // The turn loop is not here to unlock the next aim.
        game->isLock = false;
        player->guideLine->GuidelineOn();
    }
}

TEST_F(LauncherTest, ABallCaughtBetweenTheWallsIsLeftToTheRecallWhichTheHighlightOffersAfterTenSeconds) {
    StartRun();
    player->ShotBall();
    StepSeconds(0.2);
    ASSERT_EQ(BallsInFlight().size(), 1u);
    // The physics never turns a level flight, and the launcher never corrects the angle.
    Ball* stray = BallsInFlight()[0];
    stray->transform().setPosition({0, 0});
    // A level flight at half height bounces between the side walls without ever coming down to the
    // home trigger.
    stray->rb->setVelocity({Ball::kSpeed, 0});

    // With the 0.2 s already run, this is about 9.7 s after the shot, just short of the ten-second
    // mark; one more second passes it.
    StepSeconds(9.5);
    EXPECT_FALSE(highlight->activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_FALSE(stray->isReset);
    // An unchanged height shows that nothing has nudged the ball out of its level path in the
    // meantime.
    EXPECT_NEAR(stray->transform().position().y, 0, 1e-3f);

    player->isReturnBall = true;
    player->ReturnBall();
    StepSeconds(0.3);
    EXPECT_TRUE(stray->isReset);
    EXPECT_TRUE(player->activeBall.empty());
    EXPECT_FALSE(highlight->activeSelf());
}

// ------------------------------------------------------------------ recall

TEST_F(LauncherTest, RecallDuringTheFiringStopsItKeepsTheVolleyAndReadiesAfterAQuarterSecond) {
    entry.BallCount = 10;
    StartRun();
    player->ShotBall();
    StepSeconds(0.2);
    // Balls leave at 0.1, 0.135 and 0.17 s and so on, so about three of the ten are out at this
    // point. The exact number depends on frame timing, so it is read and not assumed.
    int fired = static_cast<int>(player->activeBall.size());
    ASSERT_GT(fired, 0);
    ASSERT_LT(fired, 10);
    // The pointers are collected before the recall, because the launcher empties its own list when
    // the balls are removed.
    std::vector<Ball*> flying = BallsInFlight();

    player->ReturnBall();
    StepSeconds(0.2);
    // If three balls were fired the count still reads 7 here. It returns to 10 only when the ready
    // sequence runs at 0.25 s, between this check and the next.
    EXPECT_EQ(player->ballCount, 10 - fired) << "the ready sequence waits 0.25 s";
    for (Ball* ball : flying) EXPECT_FALSE(ball->rb->velocity().length() > 0);

    StepSeconds(0.1);
    EXPECT_TRUE(player->activeBall.empty());
    for (Ball* ball : flying) EXPECT_TRUE(ball->isReset);
    EXPECT_EQ(player->ballMaxCount, 10);
    EXPECT_EQ(player->ballCount, 10);

    // Half a second is longer than the seven or so unfired balls would have needed, so a firing
    // sequence that had survived the recall would show up here.
    StepSeconds(0.5);
    EXPECT_TRUE(player->activeBall.empty()) << "no ball was fired after the recall";
    EXPECT_EQ(player->nextPosition.x, 0) << "no ball came home, so the launch point stays";
}

// ------------------------------------------------------------------ collected cells

std::vector<CountingCell*> CollectedCells(Player& player, int count) {
    std::vector<CountingCell*> cells;
    for (int i = 0; i < count; ++i) {
        auto* go = dv::GameObject::Create("Cell " + std::to_string(i));
        // The cells lie one unit apart on the launch line, from x = -2 to the right, so gathering
        // them at the launch point visibly moves them.
        go->transform().setPosition({-2.0f + i, kLauncherY});
        cells.push_back(go->AddComponent<CountingCell>());
        // The launcher counts its gain from this list, and the cells are also returned because the
        // list is emptied once they are counted.
        player.addBallBlock.emplace_back(cells.back());
    }
    return cells;
}

TEST_F(LauncherTest, ThreeCollectedCellsShowPlusThreeAndGrowTheNextVolleyByThree) {
    StartRun();
    std::vector<CountingCell*> cells = CollectedCells(*player, 3);
    ASSERT_NE(FireAndSendHome(1), nullptr);
    StepSeconds(0.15);
    ASSERT_TRUE(player->activeBall.empty());
    EXPECT_FLOAT_EQ(player->nextPosition.x, 1);

    StepSeconds(0.3);
    EXPECT_EQ(gainLabel->text, "+3");
    // The volley grows from 1 to 1 + 3 = 4, and the count for the next shot is refilled to the new
    // size.
    EXPECT_EQ(player->ballMaxCount, 4);
    EXPECT_EQ(player->ballCount, 4);
    EXPECT_TRUE(player->addBallBlock.empty());
    EXPECT_FALSE(player->isFirst);
    for (CountingCell* cell : cells) {
        EXPECT_EQ(cell->removed, 1);
        EXPECT_EQ(cell->transform().position(), player->nextPosition) << "gathered at the launch point";
    }

    StepSeconds(1.5);
    // The label ends half a unit above the launch line and fully faded, so the text stays readable
    // in code after it can no longer be seen.
    EXPECT_NEAR(gainLabel->transform().position().y, kLauncherY + 0.5f, 1e-3f);
    EXPECT_NEAR(gainLabel->color.a, 0, 1e-3f);
}

TEST_F(LauncherTest, AContinueRefillsTheVolleyWithTheCellsCollectedBeforeTheRunEnded) {
    entry.BallCount = 2;
    StartRun();
    // An empty volley and a finished run stand for the moment at which a continue is offered.
    player->ballCount = 0;
    game->isGameOver = true;
    std::vector<CountingCell*> cells = CollectedCells(*player, 2);

    player->StartSequence(player->ContinuePlayerCo());
    // The refill to 2 happens as soon as the sequence starts, before a frame is stepped. The two
    // cells are added later, giving 4.
    EXPECT_EQ(player->ballCount, 2);
    StepSeconds(0.3);
    EXPECT_EQ(gainLabel->text, "+2");
    EXPECT_EQ(player->ballMaxCount, 4);
    EXPECT_EQ(player->ballCount, 4);
    EXPECT_TRUE(player->addBallBlock.empty());
    EXPECT_FALSE(game->isGameOver);
    for (CountingCell* cell : cells) EXPECT_EQ(cell->removed, 1);
}

TEST_F(LauncherTest, AVolleyWithoutCollectedCellsShowsNoGain) {
    StartRun();
    // A marker text reveals any write to the label, even one that would show a gain of zero.
    gainLabel->text = "unchanged";
    ASSERT_NE(FireAndSendHome(1), nullptr);
    StepSeconds(0.6);
    ASSERT_FALSE(player->isFirst) << "the ready sequence has run";
    EXPECT_EQ(gainLabel->text, "unchanged");
    EXPECT_EQ(player->ballMaxCount, 1);
}

// ------------------------------------------------------------------ the field as the scene lays it out

// Where its ball first bounced (the centre, at the moment of contact) and where it went from there.
struct BounceProbe : dv::Component {
    bool bounced = false;
    dv::Vec2 centre;
    dv::Vec2 heading;
    void OnCollisionEnter2D(const dv::Collision2D& c) override {
        // Only the first contact counts. The flag has to be cleared before the probe is used for
        // another flight.
        if (bounced) return;
        bounced = true;
        // The contact point lies on the wall, so one radius along the normal gives the ball's
        // centre. At a wall face at x = 3 with the normal pointing left, that is 3 minus the
        // radius.
        centre = c.contact.point + c.contact.normal * Ball::kRadius;
        // The velocity read here is already the reflected one, so its direction can be compared
        // with the guide's second leg.
        heading = GetComponent<dv::Rigidbody2D>()->velocity().normalized();
    }
};

class LauncherSceneTest : public GameTest {
  protected:
    static constexpr LauncherTemplates::FieldEdges kEdges{-3, 3, 6.5f, -5};

    LauncherSceneTest() {
        dv::Layers::Reset();
        dv::Input::Reset();
        // This fixture reads the real catalogue, and its first entry supplies the character's ball
        // below, so loading has to come first.
        EXPECT_TRUE(CharacterDatas::LoadAsset());
        dv::ConstructionScope scope;
        dv::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        auto* cam = dv::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<dv::Camera>()->orthographicSize = 8;
        dv::Scene& scene = dv::SceneManager::GetActiveScene();
        LauncherTemplates::DefineLayers();
        LauncherTemplates::BuildFieldEdges(scene, kEdges);
        launcher = LauncherTemplates::BuildLauncher(scene, {});
        dv::PrefabRef ball = LauncherTemplates::BallTemplate(CharacterDatas::Asset()->stageDifficultDatas[0]);
        // The character gets its ball through BallTemplate. The launcher must hold that same
        // template, which the test confirms before it fires anything.
        launcher.player->Dragons = {dv::Prefab::Make("Dragon", [ball](dv::GameObject& root) {
            SceneRegistry::Register(*root.AddComponent<Character>()).Ball = ball;
        })};
    }
    ~LauncherSceneTest() override { dv::Layers::Reset(); }

    LauncherTemplates::Launcher launcher;
};

TEST_F(LauncherSceneTest, TheGuideShowsWhereTheBallBouncesAndWhereItGoesNext) {
    engine->runFrames(1);
    Player& player = *launcher.player;
    player.SetData();
    EXPECT_EQ(player.selectBall, player.balls[0]) << "the same template whoever asks";
    // Each aim has to meet a side wall before the ceiling, since the check below compares the
    // dot's x with a side. From the centre, 20 degrees reaches x = 3 after climbing about 8.2, at
    // y near 3.2, below the ceiling at 6.5.
    for (float degrees : {-50.0f, -20.0f, 30.0f, 60.0f}) {
        GuideLine& guide = *launcher.guide;
        guide.transform().setEulerZ(degrees);
        // The guide redraws its lines during a frame, so one must pass between turning it and
        // reading the dot and the points.
        engine->runFrames(1);
        ASSERT_EQ(guide._modecount, 1) << degrees;
        dv::Vec2 dot = guide.dots[0]->position().xy();
        // Points 1 and 2 of the line are the bounce and the end of the second leg, so their
        // difference is the predicted heading. It is normalized because the probe records a
        // direction without a length.
        dv::Vec2 second = (guide.lr0->GetPosition(2) - guide.lr0->GetPosition(1)).xy().normalized();
        EXPECT_NEAR(std::fabs(dot.x), kEdges.right - Ball::kRadius, 1e-3f)
            << "guide walls moved in by a radius";

        // Every idle copy listens, so the bounce is heard however soon after the launch it comes.
        for (auto& [prefab, pool] : PoolManager::registry()) {
            for (const auto& copy : pool->inactive) {
                auto* listener = copy->GetComponent<BounceProbe>();
                // Copies keep their probe from one aim to the next, so it is added only once and
                // merely cleared afterwards.
                if (!listener) listener = copy->AddComponent<BounceProbe>();
                listener->bounced = false;
            }
        }
        player.ShotBall();
        engine->runSeconds(0.1);
        // The first ball is due at about 0.1 s, and stepping single frames from there catches it
        // soon after it leaves.
        for (int frame = 0; frame < 10 && player.activeBall.empty(); ++frame) engine->runFrames(1);
        ASSERT_EQ(player.activeBall.size(), 1u) << degrees;
        auto* probe = player.activeBall[0]->GetComponent<BounceProbe>();
        ASSERT_NE(probe, nullptr);
        for (int frame = 0; frame < 120 && !probe->bounced; ++frame) engine->runFrames(1);
        ASSERT_TRUE(probe->bounced) << degrees;
        EXPECT_NEAR(probe->centre.x, dot.x, 1e-3f) << degrees;
        EXPECT_NEAR(probe->centre.y, dot.y, 1e-3f) << degrees;
        EXPECT_NEAR(probe->heading.x, second.x, 1e-3f) << degrees;
        EXPECT_NEAR(probe->heading.y, second.y, 1e-3f) << degrees;

        // The ball has to be home before the next aim starts, because its landing point becomes
        // the next launch point. The limit is 20 s.
        for (int frame = 0; frame < 1200 && !player.activeBall.empty(); ++frame) engine->runFrames(1);
        ASSERT_TRUE(player.activeBall.empty()) << degrees;
        // The short wait covers the ready sequence, after which the ball image is shown again and
        // the guide stands at the new launch point.
        engine->runSeconds(0.3);
        EXPECT_TRUE(launcher.ballImage->activeSelf());
        EXPECT_FLOAT_EQ(guide.transform().position().x, player.nextPosition.x);
    }
}

}  // namespace
