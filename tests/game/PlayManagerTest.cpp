/*
 * Tests the manager that changes scenes, together with the controllers, the platform sign-in and
 * the panel and popup bases that lean on it. Each test puts the engine in a scene, calls into a
 * singleton reached by Instance(), steps frames or seconds, and then reads public fields, the log
 * or the active scene. The later fixtures derive from the first one, so the empty scenes are
 * registered before their own set-up runs. Order matters: a scene loaded before the first
 * Instance() call is the one the manager reads at its creation, and overlay templates have to be
 * registered before that call too.
 */
#include "game/frame/PlayManager.hpp"

#include "engine/core/Core.hpp"
#include "engine/platform/GameService.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameManager.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/frame/PopupBase.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/play/CtrUI.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/CtrSplash.hpp"
#include "game/services/CtrTitle.hpp"
#include "game/services/Localpush.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture registers each of these names, so any of them can be loaded. "Elsewhere" is
// registered apart from them, as a name that loads but is not one of the game's own scenes.
const std::vector<std::string> kSceneNames = {
    Data::scene_splash,     Data::scene_title,  Data::scene_home,       Data::scene_home_Tuto,
    Data::scene_home_Tuto2, Data::scene_play,   Data::scene_play8Line,  Data::scene_play10Line,
    Data::scene_tutoPlay,   Data::scene_result, Data::scene_tutoResult,
};

// The frame on empty scenes: every scene name exists, none carries content.
class PlayManagerTest : public GameTest {
  protected:
    // Registering in the constructor body lets derived fixtures load a scene from their own
    // constructors, as PanelTest does.
    PlayManagerTest() {
        for (const auto& name : kSceneNames) engine->registerScene(name, [](dv::Scene&) {});
        engine->registerScene("Elsewhere", [](dv::Scene&) {});
    }

    // Goes straight to the engine and round PlayManager, so no cover, play count or isLoadScene is
    // involved. The one frame lets the load take effect.
    void loadNow(const std::string& name) {
        engine->LoadScene(name);
        engine->runFrames(1);
    }

    // Steps frames until no load runs; answers how many it took.
    int finishLoad(int maxFrames = 300) {
        int frames = 0;
        // The cap keeps a load that never ends from hanging the test. The answer is then
        // maxFrames, and the caller's next check on the scene fails. With no load running the
        // answer is 0.
        while (PlayManager::Instance()->isLoadScene && frames < maxFrames) {
            engine->runFrames(1);
            ++frames;
        }
        return frames;
    }

    static int playsLeft() { return LimitManager::Instance()->playCount; }
};

TEST_F(PlayManagerTest, SceneCheckSetsTheKindOnlyInHomePlayAndResult) {
    struct Case {
        std::string scene;
        SceneType expected;
    };
    // Starting from Result, so that "left as it was" cannot pass by luck of the default.
    const std::vector<Case> cases = {
        {Data::scene_home, SceneType::Home},         {Data::scene_play, SceneType::Play},
        {Data::scene_result, SceneType::Result},     {Data::scene_play8Line, SceneType::Result},
        {Data::scene_play10Line, SceneType::Result}, {Data::scene_tutoPlay, SceneType::Result},
        {Data::scene_home_Tuto, SceneType::Result},  {Data::scene_home_Tuto2, SceneType::Result},
        {Data::scene_tutoResult, SceneType::Result}, {Data::scene_title, SceneType::Result},
        {Data::scene_splash, SceneType::Result},
    };
    // Apart from the row for scene_result itself, a row that expects Result says that SceneCheck
    // left the field as it found it. The play8Line and play10Line scenes are among those, though
    // they are play scenes.
    PlayManager* playManager = PlayManager::Instance();
    for (const auto& c : cases) {
        playManager->sceneType = SceneType::Result;
        loadNow(c.scene);
        // Called by hand, because loadNow does not pass through the manager.
        playManager->SceneCheck();
        EXPECT_EQ(playManager->sceneType, c.expected) << c.scene;
    }
}

TEST_F(PlayManagerTest, CreationReadsTheSceneKind) {
    loadNow(Data::scene_home);
    EXPECT_EQ(PlayManager::Instance()->sceneType, SceneType::Home);
}

TEST_F(PlayManagerTest, ALoadShowsTheOldSceneForTheCoverTimeThenActivatesAndResetsTheFrame) {
    dv::CanvasSystem::install(*engine);
    loadNow(Data::scene_home);
    PlayManager* playManager = PlayManager::Instance();
    // The clock is stopped and touch turned off first, so that the two resets can be told apart:
    // the time scale is back at 1 as soon as LoadScene returns, touch not before the load has
    // finished.
    dv::Time::setTimeScale(0.0f);
    playManager->IsTouch(false);
    ASSERT_FALSE(dv::EventSystem::IsEnabled());

    playManager->LoadScene(Data::scene_result, false);
    EXPECT_TRUE(playManager->isLoadScene);
    EXPECT_EQ(dv::Time::timeScale(), 1.0f);

    // 0.55 s is still inside the cover time, so the old scene must be the active one.
    engine->runSeconds(0.55);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_home) << "the old scene stays under the cover";
    EXPECT_FALSE(dv::EventSystem::IsEnabled()) << "touch stays as the caller left it while loading";

    dv::LogCapture log;
    finishLoad();
    EXPECT_EQ(engine->activeScene().name(), Data::scene_result);
    EXPECT_TRUE(log.contains("Scene loaded: " + Data::scene_result));
    EXPECT_FALSE(playManager->isLoadScene);
    EXPECT_EQ(playManager->sceneType, SceneType::Result);
    EXPECT_TRUE(dv::EventSystem::IsEnabled());
    EXPECT_EQ(dv::Time::timeScale(), 1.0f);
}

TEST_F(PlayManagerTest, ARequestDuringALoadIsIgnored) {
    loadNow(Data::scene_home);
    PlayManager* playManager = PlayManager::Instance();
    dv::LogCapture log;
    playManager->LoadScene(Data::scene_result, false);
    // Five frames put the second request in the middle of the first load.
    engine->runFrames(5);
    playManager->LoadScene("Elsewhere", false);
    finishLoad();
    // A request that had been queued instead of dropped would get this second to start its own
    // load, and the count of log lines would be 2.
    engine->runSeconds(1.0);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_result);
    EXPECT_EQ(log.count("Scene loaded: "), 1);
}

TEST_F(PlayManagerTest, TwoPlayRequestsInOneLoadLoadOnceAndUseOnePlay) {
    loadNow(Data::scene_home);
    PlayManager* playManager = PlayManager::Instance();
    const int before = playsLeft();
    // With a single play left, a second charge could hide behind the floor of zero. With 5 left,
    // say, one charge gives 4 and a double one 3.
    ASSERT_GT(before, 1);
    dv::LogCapture log;

    playManager->LoadScene(Data::scene_play, false);
    playManager->LoadScene(Data::scene_play, false);  // the double tap, same frame
    engine->runFrames(10);
    playManager->LoadScene(Data::scene_play10Line, false);  // and one more while the cover is up
    finishLoad();
    engine->runSeconds(1.0);

    EXPECT_EQ(log.count("Scene loaded: "), 1);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_play);
    EXPECT_EQ(playsLeft(), before - 1);
}

TEST_F(PlayManagerTest, EachPlaySceneVariantUsesAPlayAndTheTutorialUsesNone) {
    struct Case {
        std::string scene;
        int playsUsed;
    };
    const std::vector<Case> cases = {
        {Data::scene_play, 1},     {Data::scene_play8Line, 1}, {Data::scene_play10Line, 1},
        {Data::scene_tutoPlay, 0}, {Data::scene_result, 0},    {Data::scene_home, 0},
    };
    // The title scene is in none of the rows, so the first row is a real change of scene too.
    loadNow(Data::scene_title);
    PlayManager* playManager = PlayManager::Instance();
    for (const auto& c : cases) {
        // Read anew for each row, since the rows share one allowance and the earlier ones have
        // already drawn on it.
        const int before = playsLeft();
        playManager->LoadScene(c.scene, false);
        // The load has to be over before the next row, because a request made during a load is
        // ignored.
        finishLoad();
        EXPECT_EQ(engine->activeScene().name(), c.scene);
        EXPECT_EQ(before - playsLeft(), c.playsUsed) << c.scene;
    }
}

TEST_F(PlayManagerTest, APlaySceneWithNoPlayLeftStillLoadsAndTheAllowanceStaysAtZero) {
    loadNow(Data::scene_home);
    LimitManager* limit = LimitManager::Instance();
    // Zero is the edge of the allowance: the scene must load all the same, and the count must not
    // go on to -1.
    limit->playCount = 0;
    limit->SavePlayData();

    PlayManager::Instance()->LoadScene(Data::scene_play, false);
    finishLoad();
    EXPECT_EQ(engine->activeScene().name(), Data::scene_play);
    EXPECT_EQ(playsLeft(), 0);
}

TEST_F(PlayManagerTest, TheCameraShutterLoopEndsWhenTheNextLoadFinishesNotWhenItStarts) {
    loadNow(Data::scene_result);
    PlayManager* playManager = PlayManager::Instance();
    playManager->CameraSoundLoop();
    engine->runSeconds(1.0);
    EXPECT_TRUE(playManager->isCameraSound);
    EXPECT_TRUE(playManager->cameraSequence.isRunning());

    playManager->LoadScene(Data::scene_home, false);
    // Half a second is less than the 0.55 s for which the old scene is known to stay, so the load
    // is still under its cover here.
    engine->runSeconds(0.5);
    EXPECT_TRUE(playManager->isCameraSound) << "still clicking under the cover";
    EXPECT_TRUE(playManager->cameraSequence.isRunning());

    while (engine->activeScene().name() != Data::scene_home) engine->runFrames(1);
    // The new scene being active does not by itself mean that the load is over, so frames go on
    // until isLoadScene drops. The shutter is looked at after that.
    finishLoad();
    EXPECT_FALSE(playManager->isCameraSound);
    EXPECT_FALSE(playManager->cameraSequence.isRunning());
}

TEST_F(PlayManagerTest, TheCameraShutterBurstEndsByItself) {
    PlayManager* playManager = PlayManager::Instance();
    // Starting from none, the count of 1 below can be nothing but the burst.
    ASSERT_EQ(playManager->runningSequenceCount(), 0);
    playManager->CameraSound();
    EXPECT_EQ(playManager->runningSequenceCount(), 1);
    engine->runSeconds(0.35);  // fewer than five gaps of at least 0.1 s
    EXPECT_EQ(playManager->runningSequenceCount(), 1);
    // Together with the wait above this makes 0.35 + 1.3 = 1.65 s, past the longest possible burst
    // of 5 x 0.3 = 1.5 s.
    engine->runSeconds(1.3);  // five gaps of at most 0.3 s, with room for whole frames
    EXPECT_EQ(playManager->runningSequenceCount(), 0);
}

TEST_F(PlayManagerTest, ManagersAndTheRunCountersSurviveSceneLoads) {
    loadNow(Data::scene_home);
    PlayManager* playManager = PlayManager::Instance();
    GameManager* gameManager = GameManager::Instance();
    LimitManager* limit = LimitManager::Instance();
    // Three different values, none of them zero, so that a counter reset or mixed up with another
    // on the way would show.
    playManager->score = 4321;
    playManager->turn = 77;
    playManager->countBreakeBrick = 12;

    for (const auto& next : {Data::scene_play, Data::scene_result, Data::scene_home}) {
        playManager->LoadScene(next, false);
        finishLoad();
        ASSERT_EQ(engine->activeScene().name(), next);
    }
    EXPECT_EQ(PlayManager::Instance(), playManager);
    EXPECT_EQ(GameManager::Instance(), gameManager);
    EXPECT_EQ(LimitManager::Instance(), limit);
    // The pointer checks above would not notice a second manager brought in beside the first;
    // counting the objects does.
    EXPECT_EQ(dv::FindObjectsOfType<PlayManager>().size(), 1u);
    EXPECT_EQ(playManager->score, 4321);
    EXPECT_EQ(playManager->turn, 77);
    EXPECT_EQ(playManager->countBreakeBrick, 12);
}

TEST_F(PlayManagerTest, GetSceneNameReadsTheActiveScene) {
    loadNow(Data::scene_tutoResult);
    PlayManager* playManager = PlayManager::Instance();
    EXPECT_EQ(playManager->GetSceneName(), Data::scene_tutoResult);
    // Compared by address: the field must point at the engine's active scene itself.
    EXPECT_EQ(playManager->scene, &engine->activeScene());
}

// ---------------------------------------------------------------- controllers

class ControllerTest : public PlayManagerTest {};

TEST_F(ControllerTest, EachControllerRegistersAndAppliesTheSystemSettingsAsItsKindDoes) {
    struct Case {
        std::string kind;
        // Each lambda returns a pointer to its own controller type, which std::function converts
        // to CtrBase*.
        std::function<CtrBase*(dv::GameObject&)> add;
        bool registers;
        bool setsSystem;
    };
    const std::vector<Case> cases = {
        {"splash", [](dv::GameObject& go) { return go.AddComponent<CtrSplash>(); }, false, true},
        {"title", [](dv::GameObject& go) { return go.AddComponent<CtrTitle>(); }, true, true},
        {"home", [](dv::GameObject& go) { return go.AddComponent<CtrHome>(); }, true, false},
        {"play", [](dv::GameObject& go) { return go.AddComponent<CtrUI>(); }, false, true},
    };
    for (const auto& c : cases) {
        // A fresh app for each row, as a controller registered or a setting applied by the row
        // before would otherwise decide this one.
        restartApp();
        // Sleep and frame rate start at values the system settings do not use, so a row with
        // setsSystem false must find both untouched.
        dv::Screen::SetSleepTimeoutNever(false);
        dv::Time::setTargetFrameRate(30);
        PlayManager::Instance();  // created before the controller, as the splash scene does

        CtrBase* controller = c.add(*dv::GameObject::Create("Controller"));
        engine->runFrames(2);

        // Compares two truths: a kind that does not register must leave currentBase() as something
        // other than itself.
        EXPECT_EQ(PlayManager::Instance()->currentBase() == controller, c.registers) << c.kind;
        EXPECT_EQ(dv::Screen::sleepTimeoutNever(), c.setsSystem) << c.kind;
        EXPECT_EQ(dv::Time::targetFrameRate() == GameManager::kTargetFrameRate, c.setsSystem) << c.kind;
    }
    // Both settings are static and outlast the fixture, so they are put back for whatever test
    // runs next.
    dv::Screen::Reset();
    dv::Time::setTargetFrameRate(GameManager::kTargetFrameRate);
}

TEST_F(ControllerTest, SetSystemStoresTheLowerCasedCountryCodeAndAddsOneReminder) {
    struct Case {
        dv::SystemLanguage language;
        std::string code;
    };
    // The stored code need not be that of the language: ChineseSimplified is stored as "us", and
    // an unknown language as "un".
    const std::vector<Case> cases = {
        {dv::SystemLanguage::Korean, "kr"},
        {dv::SystemLanguage::ChineseSimplified, "us"},
        {dv::SystemLanguage::Unknown, "un"},
        {dv::SystemLanguage::Japanese, "jp"},
    };
    GameManager* gameManager = GameManager::Instance();
    for (const auto& c : cases) {
        dv::setDeviceLanguageForTests(c.language);
        gameManager->SetSystem();
        EXPECT_EQ(GameData::CountryCode.get(), c.code) << dv::ToString(c.language);
    }
    // SetSystem has run four times on the same object by now, once a row, and must not have added
    // a reminder each time.
    EXPECT_EQ(gameManager->gameObject().GetComponents<Localpush>().size(), 1u);
    dv::Screen::Reset();
}

// ---------------------------------------------------------------- the platform game service

// A game service that answers as told, within the call.
class FakeGameService : public dv::GameServiceBackend {
  public:
    bool signedIn = false;
    bool signInSucceeds = false;
    int signIns = 0;
    int leaderboards = 0;

    bool IsSignedIn() const override { return signedIn; }
    // The state changes before the callback runs, so a caller that asks IsSignedIn() from inside
    // it gets the new answer. As done runs before SignIn returns, tests need no frames to see the
    // outcome.
    void SignIn(std::function<void(bool)> done) override {
        ++signIns;
        signedIn = signInSucceeds;
        done(signInSucceeds);
    }
    void ShowLeaderboard() override { ++leaderboards; }
};

class GameServiceTest : public PlayManagerTest {
  protected:
    // Member initializers run before the constructor body, so service already holds its object
    // here, although it is declared further down.
    GameServiceTest() { dv::GameService::SetBackend(service); }
    ~GameServiceTest() override { dv::GameService::SetBackend(nullptr); }

    std::shared_ptr<FakeGameService> service = std::make_shared<FakeGameService>();
};

TEST_F(GameServiceTest, LogInSaysSoWhenAlreadySignedInOrWhenTheSignInWorks) {
    service->signedIn = true;
    dv::LogCapture log;
    GameManager::Instance()->LogIN();
    EXPECT_TRUE(log.contains(dv::LogLevel::Info, "Success to true"));
    // A player who is already signed in is answered without the backend's SignIn being called.
    EXPECT_EQ(service->signIns, 0);

    service->signedIn = false;
    service->signInSucceeds = true;
    GameManager::Instance()->LogIN();
    // The log still holds the first half's lines, but neither message contains the other, so each
    // check finds its own.
    EXPECT_TRUE(log.contains(dv::LogLevel::Info, "Success to authenticate"));
    EXPECT_EQ(service->signIns, 1);
}

TEST_F(GameServiceTest, AFailedLogInShowsTheToast) {
    // The templates come before the first Instance() call, so that the manager has its commonUI
    // from the start; the ASSERT below makes sure of it.
    RegisterOverlayTemplates();
    PlayManager* playManager = PlayManager::Instance();
    ASSERT_TRUE(playManager->commonUI);
    engine->runFrames(2);

    // The fake refuses by default, as signInSucceeds starts out false.
    GameManager::Instance()->LogIN();
    engine->runFrames(2);
    EXPECT_EQ(playManager->commonUI->textToast->text(), "Failed to authenticate");
}

TEST_F(GameServiceTest, TheStandInsFailureAlsoEndsInTheToast) {
    dv::GameService::SetBackend(nullptr);
    RegisterOverlayTemplates();
    PlayManager* playManager = PlayManager::Instance();
    engine->runFrames(2);
    GameManager::Instance()->LogIN();
    engine->runFrames(3);
    EXPECT_EQ(playManager->commonUI->textToast->text(), "Failed to authenticate");
}

TEST_F(GameServiceTest, TheLeaderboardShowsOnlyForASignedInPlayer) {
    struct Case {
        bool signedIn;
        bool signInSucceeds;
        int signIns;
        int leaderboards;
    };
    // In order: signed in, so the board shows at once; signed out, so a sign-in comes first and
    // the board follows its success; signed out with the sign-in refused, so no board.
    const std::vector<Case> cases = {{true, false, 0, 1}, {false, true, 1, 1}, {false, false, 1, 0}};
    for (const auto& c : cases) {
        *service = FakeGameService{};
        // The assignment above resets flags and counters in place. The registered backend stays
        // the same object, so it needs no new SetBackend.
        service->signedIn = c.signedIn;
        service->signInSucceeds = c.signInSucceeds;
        PlayManager::Instance()->ShowLeaderboardUI();
        EXPECT_EQ(service->signIns, c.signIns);
        EXPECT_EQ(service->leaderboards, c.leaderboards);
    }
}

// ---------------------------------------------------------------- panels and popups

class TestPanel : public PanelBase {};

class PanelTest : public PlayManagerTest {
  protected:
    PanelTest() {
        // The scene comes first, since the objects below are created in the active one and a later
        // load would take them away.
        loadNow(Data::scene_home);
        auto* canvasObject = engine->activeScene().CreateGameObject<dv::RectTransform>("Canvas");
        canvasObject->AddComponent<dv::Canvas>();
        auto* homeObject =
            engine->activeScene().CreateGameObject<dv::RectTransform>("Home", &canvasObject->transform());
        home = dv::GameObject::Create("CtrHome")->AddComponent<CtrHome>();
        home->canvasGroupHome = homeObject->AddComponent<dv::CanvasGroup>();

        auto* panelObject =
            engine->activeScene().CreateGameObject<dv::RectTransform>("Panel", &canvasObject->transform());
        panel = panelObject->AddComponent<TestPanel>();
        panel->canvasGroup = panelObject->AddComponent<dv::CanvasGroup>();
        engine->runFrames(2);
        // Puts the panel in its closed look before it is switched off, so each test starts from a
        // panel that is ready to open.
        panel->UIReset();
        panelObject->SetActive(false);
        engine->runFrames(20);
    }

    CtrHome* home = nullptr;
    TestPanel* panel = nullptr;
};

TEST_F(PanelTest, OpeningSwapsTheHomeWidgetsForThePanel) {
    // The controller registered itself during the fixture's frames; nothing here sets it by hand.
    ASSERT_EQ(PlayManager::Instance()->currentBase(), home);
    panel->Open();
    EXPECT_TRUE(panel->isOpen);
    EXPECT_EQ(PlayManager::Instance()->panelBase.get(), panel);
    // The flag and the manager's record change within Open(), while the fade and the swap of
    // widgets need time.
    engine->runSeconds(0.6);
    EXPECT_FALSE(home->canvasGroupHome->gameObject().activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
}

TEST_F(PanelTest, TheBackKeyClosesAnOpenPanelAndLogsIt) {
    panel->Open();
    engine->runSeconds(0.6);
    dv::LogCapture log;
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    // The queued key is read on this frame, and the close starts on it: flag and record are
    // already cleared below, but the widgets are back only after another 0.6 s.
    engine->runFrames(1);
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    EXPECT_TRUE(log.contains(dv::LogLevel::Info, "CloseBackey"));
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(PlayManager::Instance()->panelBase.get(), nullptr);
    engine->runSeconds(0.6);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(home->canvasGroupHome->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(home->canvasGroupHome->alpha(), 1.0f);
}

TEST_F(PanelTest, TheBackKeyWithNoPanelOpenLeavesThePanelAlone) {
    dv::LogCapture log;
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(1);
    EXPECT_FALSE(log.contains("CloseBackey"));
    EXPECT_FALSE(panel->isOpen);
}

TEST_F(PanelTest, OpenAndCloseAreGuardedByTheOpenFlag) {
    panel->Open();
    engine->runSeconds(0.6);
    // Clearing the record by hand makes the guard visible: an Open() that got past isOpen would
    // write the panel in again.
    PlayManager::Instance()->panelBase = nullptr;
    panel->Open();  // already open: nothing, not even the panel record
    EXPECT_EQ(PlayManager::Instance()->panelBase.get(), nullptr);
    panel->Close();
    // The second Close() finds the flag already down and must not disturb the return of the home
    // widgets.
    panel->Close();
    engine->runSeconds(0.6);
    EXPECT_FALSE(panel->isOpen);
    EXPECT_TRUE(home->canvasGroupHome->gameObject().activeSelf());
}

class TestPopup : public PopupBase {};

TEST_F(PlayManagerTest, APopupOpensInAndDestroysItselfWhenClosed) {
    auto* canvasObject = engine->activeScene().CreateGameObject<dv::RectTransform>("Canvas");
    canvasObject->AddComponent<dv::Canvas>();
    auto* popupObject =
        engine->activeScene().CreateGameObject<dv::RectTransform>("Popup", &canvasObject->transform());
    auto* popup = popupObject->AddComponent<TestPopup>();
    popup->canvasGroup = popupObject->AddComponent<dv::CanvasGroup>();
    // Alpha 0 and, further down, a frame scale of 0 are the start that Open() brings up to 1.
    popup->canvasGroup->setAlpha(0);
    auto* frameObject =
        engine->activeScene().CreateGameObject<dv::RectTransform>("Frame", &popupObject->transform());
    // The cast holds because the frame object was created with a RectTransform as its transform.
    popup->popup = static_cast<dv::RectTransform*>(&frameObject->transform());
    frameObject->transform().setLocalScale({0, 0, 1});

    popup->Open();
    EXPECT_TRUE(PlayManager::Instance()->isPopupOn);
    engine->runSeconds(0.2);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(frameObject->transform().localScale().x, 1.0f);

    // A Ref turns false once its object is destroyed, which a raw pointer could not tell. It is
    // taken before Close(), while the popup is still alive.
    dv::Ref<TestPopup> alive(popup);
    popup->Close();
    EXPECT_FALSE(PlayManager::Instance()->isPopupOn);
    engine->runFrames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
