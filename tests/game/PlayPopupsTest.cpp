/*
 * Plays through the popups of the play scene (game over, continue ad, stage clear and pause) with
 * taps, keys and drags, and finally draws them to screenshots. The fixture builds the HUD, the
 * turn loop, the ad manager and the popups, and wires them to one another; a test then ends or
 * clears a run, steps time and reads texts, scales, flags and the active scene. Sounds are checked
 * through the log, because the asset folder is swapped for one without clips. Much of the state is
 * static, such as the time scale, the asset folder, the stored counts and the ad mode, so tests
 * set what they rely on.
 */
#include "engine/audio/AudioClips.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/ui/AudioBar.hpp"
#include "game/play/ui/PlayPopupsLayout.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/play/ui/PopupPause.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/stages/PopUpClear.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The turn loop without its run set-up: an ended run, as the popups find it.
struct StillCtrGame : CtrGame {
    // With Awake and Start empty, nothing of the base class's start-up runs. That is why Build has
    // to register the object as the CtrGame by hand.
    void Awake() override {}
    void Start() override {}
};

// The play scene's HUD, turn loop, ad manager and the four popups, built the way the play scene
// builds them, with the scenes they lead to registered as empty ones.
class PlayPopupsTest : public GameTest {
  protected:
    // Quiet sounds: effects come from an empty sound folder, so each one asked for leaves its name in
    // the log. The look needs the real asset folder for its fonts.
    explicit PlayPopupsTest(bool quietSounds = true) {
        // The time scale is static, and a test that ended in a pause would have left it at 0.
        dv::Time::setTimeScale(1);
        RegisterGameArt();
        RegisterOverlayTemplates();
        for (const std::string& name :
             {Data::scene_result, Data::scene_home, Data::scene_play, Data::scene_tutoResult}) {
            engine->registerScene(name, [](dv::Scene&) {});
        }
        if (quietSounds) {
            // The folder exists but holds no clips, so looking up a sound fails and logs its name;
            // Heard relies on that line.
            std::filesystem::create_directories(prefsDir / "assets" / "Sounds");
            // Stays empty when the folder is not swapped, which is how the destructor knows
            // whether there is anything to put back.
            previousAssets = dv::Paths::AssetDir();
            dv::Paths::SetAssetDir(prefsDir / "assets");
        }
        // After the overlay templates and before Build, so the manager and its overlay exist by
        // the time the popups are made.
        playManager = PlayManager::Instance();
        Build(dv::SceneManager::GetActiveScene());
        engine->runFrames(1);
    }
    ~PlayPopupsTest() override {
        // The engine goes first, so its objects are gone before the asset folder, time scale and
        // input are changed under them.
        engine.reset();
        if (!previousAssets.empty()) dv::Paths::SetAssetDir(previousAssets);
        dv::Time::setTimeScale(1);
        dv::Input::Reset();
    }

    void Build(dv::Scene& scene) {
        // Lasts to the end of Build, so objects are created and their fields filled in within one
        // scope, before the caller runs the first frame.
        dv::ConstructionScope building;
        scene.CreateGameObject("Main Camera")->AddComponent<dv::Camera>();
        dv::GameObject* canvas = scene.CreateGameObject<dv::RectTransform>("Canvas");
        canvas->AddComponent<dv::CanvasScaler>();
        canvas->AddComponent<dv::Canvas>();
        game = scene.CreateGameObject("CtrGame")->AddComponent<StillCtrGame>();
        // Found as the CtrGame it stands in for.
        CtrGame::Register(*game);
        ads = AdmobManager::Create(scene);

        // Made before the ad offer, which takes this popup as an argument: the offer hands the
        // player back to it.
        PopupContinueLayout gameOver = MakePopupContinue(canvas->transform());
        AdContinueLayout offer = MakeAdContinuePanel(canvas->transform(), *gameOver.popup);
        pause = MakePopupPause(canvas->transform());
        clear = MakePopUpClear(canvas->transform(), false);
        popup = gameOver.popup;
        game->ContinuButton = gameOver.continueButton;

        ui = scene.CreateGameObject("CtrUI")->AddComponent<CtrUI>();
        SceneRegistry::Register(*ui);
        // The HUD is given the same popups the tests hold, so a call such as Click_Pause() acts on
        // the object a test then reads.
        ui->_PopupContinue = popup;
        ui->_PopupAdContinue = offer.panel;
        ui->_PopupAdContinueButton = offer.button;
        ui->_PopupPause = pause;
        ui->_PopupClear = clear;
        adPanel = offer.panel;
        adButton = offer.button;
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }
    // Forgets what was heard so far. Clearing the clips as well makes a sound that was asked for
    // earlier be looked up, and logged, again.
    void Listen() {
        log.clear();
        dv::AudioClips::Clear();
    }
    // Works on the missing-clip message, so it needs the empty sound folder of the quiet set-up.
    bool Heard(const std::string& sound) const { return log.contains("Sound clip not found: " + sound); }

    // Presses a button the way a finger does: down and up on its middle, a frame each.
    void Tap(const dv::GameObject& button) {
        // Read once, before the press, so the release lands on the same point even if the button
        // moves or shrinks while it is held.
        const dv::Vec2 centre =
            static_cast<const dv::RectTransform&>(button.transform()).worldRect().center();
        dv::Input::QueuePointerDown(centre);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(centre);
        engine->tick(kFrame);
    }
    dv::GameObject& Child(const dv::Component& root, const std::string& path) const {
        dv::Transform* found = root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    const std::string& ActiveScene() const { return dv::SceneManager::GetActiveScene().name(); }
    CommonUI& overlay() const { return *playManager->commonUI; }
    // The text alone could be left over from an earlier toast, so the toast must also be running.
    bool ToastSays(const std::string& text) const {
        return overlay().toastSequence.isRunning() && overlay().textToast->text() == text;
    }

    // A run that has just ended on the blocks with the continue on offer.
    void EndRun(int score, int turn) {
        // Score and turn are set before GameOver(), as the popup takes both when it opens. To end
        // a second run in the same test, set isGameOver back to false first.
        playManager->score = score;
        game->turnCount = turn;
        game->GameOver();
    }

    std::filesystem::path previousAssets;
    PlayManager* playManager = nullptr;
    StillCtrGame* game = nullptr;
    CtrUI* ui = nullptr;
    AdmobManager* ads = nullptr;
    PopupContinue* popup = nullptr;
    PopupPause* pause = nullptr;
    PopUpClear* clear = nullptr;
    dv::GameObject* adPanel = nullptr;
    dv::GameObject* adButton = nullptr;
    dv::LogCapture log;
};

// ---------------------------------------------------------------- the game-over popup

TEST_F(PlayPopupsTest, GameOverShowsTheTurnCountsTheScoreUpAndShowsNoThanksLast) {
    EndRun(1234567, 37);
    EXPECT_TRUE(game->isGameOver);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->textTurn->text(), "Turn 37");
    EXPECT_EQ(popup->textScore->text(), "0");
    EXPECT_TRUE(Heard(SoundList::sound_continue_sfx_default));
    EXPECT_TRUE(Heard(SoundList::sound_result_sfx_score));

    // Half-way through the half-second count the text must be neither the start nor the end. A
    // comma in it shows that the numbers in between are grouped as well.
    Step(0.25);
    const std::string counting = popup->textScore->text();
    EXPECT_NE(counting, "0");
    EXPECT_NE(counting, "1,234,567");
    EXPECT_NE(counting.find(','), std::string::npos);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 1);
    EXPECT_NEAR(popup->popupBg->transform().localScale().x, 1, 1e-4);

    Step(0.35);
    EXPECT_EQ(popup->textScore->text(), "1,234,567");
    // The count takes half a second, then the button waits one more.
    Step(0.8);
    // 0.25 + 0.35 + 0.8 = 1.4 s have passed, just short of the 0.5 + 1 = 1.5 s at which the button
    // starts to appear. The next step reaches 1.8 s, when it has its full size; other tests wait
    // 1.8 s for the same reason.
    EXPECT_FLOAT_EQ(popup->btnNoThanks->transform().localScale().x, 0);
    Step(0.4);
    EXPECT_FLOAT_EQ(popup->btnNoThanks->transform().localScale().x, 1);
}

TEST_F(PlayPopupsTest, TheContinueOfferIsMissingOnTheFifthGameOverOfADayAndAfterTheRunsContinue) {
    struct Case {
        const char* name;
        int offersToday;
        bool continued;
        bool offered;
    };
    // Four offers a day: a stored count of 3 still allows one and becomes 4, and a count of 4
    // allows none. The run's own continue rules the offer out whatever the count.
    const Case cases[] = {
        {"first of the day", 0, false, true},
        {"fourth of the day", 3, false, true},
        {"fifth of the day", 4, false, false},
        {"after the run's continue", 0, true, false},
    };
    for (const Case& c : cases) {
        GameData::ReviveToWatchToday = c.offersToday;
        game->isContinue = c.continued;
        // Cleared for each row, since the row before has left the run ended.
        game->isGameOver = false;
        EndRun(10, 5);
        EXPECT_EQ(game->ContinuButton->activeSelf(), c.offered) << c.name;
        EXPECT_TRUE(popup->gameObject().activeSelf()) << c.name;
        // The count goes up when the offer is shown, whether or not the player takes it, and stays
        // put when it is not shown.
        EXPECT_EQ(GameData::ReviveToWatchToday, c.offersToday + (c.offered ? 1 : 0)) << c.name;
    }
}

// Without the continue the popup closes up round the buttons it shows: no gap is left larger than
// the ones of the popup with the continue, and every button is on the panel, apart from the one below.
TEST_F(PlayPopupsTest, TheGameOverPopupIsLaidOutForTheButtonsItShows) {
    dv::RectTransform& panel = static_cast<dv::RectTransform&>(Child(*popup, "PopupBg").transform());
    auto rectOf = [](const dv::GameObject& object) {
        return static_cast<const dv::RectTransform&>(object.transform()).worldRect();
    };
    // The gaps from the score down: between the shown buttons, and from the last to the panel's edge.
    auto gaps = [&] {
        // World y grows upwards, so y is a rectangle's lower edge and y + height its upper one.
        // With the score's lower edge at 500 and a button from 380 to 460, the gap is 500 - 460 =
        // 40, and the next one is measured from 380.
        std::vector<float> out;
        float above = rectOf(popup->textScore->gameObject()).y;
        // Listed from top to bottom, which the running edge depends on. A hidden button is
        // skipped, so the space it left counts towards the next gap.
        for (const dv::GameObject* button : {game->ContinuButton.get(), &Child(panel, "ButtonHome")}) {
            if (!button->activeInHierarchy()) continue;
            const dv::Rect r = rectOf(*button);
            out.push_back(above - (r.y + r.height));
            above = r.y;
        }
        out.push_back(above - panel.worldRect().y);
        return out;
    };
    struct Case {
        const char* name;
        int offersToday;
    };
    std::vector<float> fullGaps;
    // The first pass records the gaps of the full popup, and the second is measured against them.
    // Swapping the two would leave nothing to compare with.
    for (const Case& c : {Case{"with the continue", 0}, Case{"without it", 4}}) {
        SCOPED_TRACE(c.name);
        GameData::ReviveToWatchToday = c.offersToday;
        game->isGameOver = false;
        // Switched off so that the second game over opens the popup afresh, with its own layout.
        popup->gameObject().SetActive(false);
        EndRun(10, 5);
        Step(2.0);
        const std::vector<float> now = gaps();
        for (float gap : now) EXPECT_GE(gap, 0) << "buttons overlap";
        if (fullGaps.empty()) {
            fullGaps = now;
            continue;
        }
        // One button fewer means one gap fewer: two buttons make three gaps, a single one makes
        // two.
        EXPECT_EQ(now.size(), fullGaps.size() - 1);
        const float widest = *std::max_element(fullGaps.begin(), fullGaps.end());
        for (float gap : now) EXPECT_LE(gap, widest + 1) << "a hole where the continue was";
        // The button below the panel stays just under it.
        const dv::Rect below = rectOf(*popup->btnNoThanks);
        // The "no thanks" button sits outside the panel, its upper edge under the panel's lower
        // one and less than 120 units away.
        EXPECT_GT(panel.worldRect().y, below.y + below.height);
        EXPECT_LT(panel.worldRect().y - (below.y + below.height), 120);
    }
}

TEST_F(PlayPopupsTest, TheGameOverButtonsLeadToTheOfferTheResultAndHome) {
    EndRun(500, 9);
    // At 1.8 s the "no thanks" button is fully grown and can be tapped.
    Step(1.8);
    // Drops the sounds of the popup's opening, so the next one heard belongs to the tap.
    Listen();
    Tap(*game->ContinuButton);
    EXPECT_TRUE(Heard(SoundList::sound_play_sfx_in));
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(adPanel->activeSelf());

    // Its close button comes back to the popup, the offer still there.
    Tap(Child(adPanel->transform(), "PopupBg/ButtonClose"));
    EXPECT_FALSE(adPanel->activeSelf());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(game->ContinuButton->activeSelf());

    Tap(*popup->btnNoThanks);
    // One second covers the manager's cover time and the load behind it.
    Step(1.0);
    EXPECT_EQ(ActiveScene(), Data::scene_result);
}

TEST_F(PlayPopupsTest, HomeFromTheGameOverPopupSkipsTheResult) {
    EndRun(500, 9);
    Step(1.8);
    Listen();
    Tap(Child(*popup, "PopupBg/ButtonHome"));
    EXPECT_TRUE(Heard(SoundList::sound_common_btn_in));
    Step(1.0);
    EXPECT_EQ(ActiveScene(), Data::scene_home);
}

// ---------------------------------------------------------------- the continue ad

TEST_F(PlayPopupsTest, AContinueAdThatNeverShowsGivesThePlayerTheOfferBackWithinEightSeconds) {
    struct Case {
        const char* name;
        dv::AdsStandIn::Mode mode;
        double loadSeconds;
    };
    // The first three fail on their own after the short load. In the last the load takes 60 s, far
    // longer than kAdWaitSeconds, so the popup's own time limit has to end the wait.
    const Case cases[] = {
        {"no fill", dv::AdsStandIn::Mode::NoLoad, 0.3},
        {"cannot be shown", dv::AdsStandIn::Mode::NoShow, 0.3},
        {"fails to open", dv::AdsStandIn::Mode::FailOpen, 0.3},
        {"load never answers", dv::AdsStandIn::Mode::Fill, 60},
    };
    for (const Case& c : cases) {
        dv::AdsStandIn::SetMode(c.mode);
        dv::AdsStandIn::SetLoadDelaySeconds(c.loadSeconds);
        game->isGameOver = false;
        // Each row shows the offer again and so uses one up; without the reset the fifth would be
        // refused.
        GameData::ReviveToWatchToday = 0;
        EndRun(800, 12);
        Step(1.8);
        Tap(*game->ContinuButton);
        Tap(*adButton);
        EXPECT_TRUE(ads->BlackBackground->activeSelf()) << c.name;
        EXPECT_TRUE(popup->isWaitingAd()) << c.name;

        double waited = 0;
        // Watches the manager's cover frame by frame. The small margin past the limit ends the
        // loop even if the cover never goes, and the check below then fails.
        while (ads->BlackBackground->activeSelf() && waited < PopupContinue::kAdWaitSeconds + 0.1) {
            engine->tick(kFrame);
            waited += kFrame;
        }
        EXPECT_FALSE(ads->BlackBackground->activeSelf()) << c.name;
        // Time passes in whole frames, so the limit may be overrun by one of them.
        EXPECT_LE(waited, PopupContinue::kAdWaitSeconds + kFrame) << c.name;
        // One more frame before the toast and the popup are looked at, as they may follow the
        // cover's going.
        engine->tick(kFrame);
        EXPECT_TRUE(ToastSays(PopupContinue::kNoAdToast)) << c.name;
        EXPECT_FALSE(adPanel->activeSelf()) << c.name;
        EXPECT_TRUE(popup->gameObject().activeSelf()) << c.name;
        EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 1) << c.name;
        EXPECT_EQ(popup->textScore->text(), "800") << c.name;
        EXPECT_FLOAT_EQ(popup->btnNoThanks->transform().localScale().x, 1) << c.name;
        EXPECT_TRUE(game->ContinuButton->activeSelf()) << c.name;
        // No reward: the run is still over and its continue is still to be had.
        EXPECT_TRUE(game->isGameOver) << c.name;
        EXPECT_FALSE(game->isContinue) << c.name;
        EXPECT_FALSE(popup->isWaitingAd()) << c.name;
        EXPECT_FALSE(dv::AdsStandIn::IsShowingVideo()) << c.name;
        // Lets the toast run out, so that the next row's ToastSays cannot be answered by this one.
        Step(2.0);
    }
}

TEST_F(PlayPopupsTest, WithNoAdManagerToAskTheOfferStillComesBackAfterEightSeconds) {
    // From here on ads points at an object marked for destruction and is not to be used; the popup
    // has to manage with its own timer.
    dv::Destroy(&ads->gameObject());
    EndRun(800, 12);
    Step(1.8);
    Tap(*game->ContinuButton);
    Tap(*adButton);
    // The two steps close in on the limit: 0.2 s before it the offer must still be waiting, and
    // 0.1 s after it the popup must be back.
    Step(PopupContinue::kAdWaitSeconds - 0.2);
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Step(0.3);
    EXPECT_FALSE(adPanel->activeSelf());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(ToastSays(PopupContinue::kNoAdToast));
    EXPECT_TRUE(game->isGameOver);
}

TEST_F(PlayPopupsTest, AfterAGiveBackTheContinueCanBeTakenWithTheNextAd) {
    // With no ad to be had the offer comes back well before the time limit, so one second is
    // enough to reach the second try.
    dv::AdsStandIn::SetMode(dv::AdsStandIn::Mode::NoLoad);
    EndRun(800, 12);
    Step(1.8);
    Tap(*game->ContinuButton);
    Tap(*adButton);
    Step(1.0);
    ASSERT_TRUE(popup->gameObject().activeSelf());

    dv::AdsStandIn::SetMode(dv::AdsStandIn::Mode::Fill);
    dv::AdsStandIn::SetVideoSeconds(0.5);
    Tap(*game->ContinuButton);
    Tap(*adButton);
    Step(1.0);
    ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
    // The cover is for the loading and goes once the video is up.
    EXPECT_FALSE(ads->BlackBackground->activeSelf());
    // A video on screen is never given back, however long the player takes to close it.
    Step(PopupContinue::kAdWaitSeconds + 1);
    EXPECT_TRUE(dv::AdsStandIn::IsShowingVideo());
    EXPECT_FALSE(ToastSays(PopupContinue::kNoAdToast));

    // The half-second video has long played out during the wait, so closing it now earns the
    // continue: both the offer and the popup are gone and the run goes on.
    dv::AdsStandIn::pressCloseForTests();
    Step(0.5);
    EXPECT_TRUE(game->isContinue);
    EXPECT_FALSE(adPanel->activeSelf());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the stage clear popup

TEST_F(PlayPopupsTest, TheClearPopupCountsTheScoreAndLeadsToTheResultOfItsScene) {
    struct Case {
        bool isTuto;
        int score;
        const char* counted;
        std::string scene;
    };
    const Case cases[] = {
        {false, 98765, "98,765", Data::scene_result},
        {true, 0, "0", Data::scene_tutoResult},
    };
    for (const Case& c : cases) {
        // A restart brings a new engine, so templates and scenes are registered again, and Build
        // points the fixture's members at new objects. Pointers from before it are dead.
        restartApp();
        RegisterOverlayTemplates();
        for (const std::string& name : {Data::scene_result, Data::scene_tutoResult}) {
            engine->registerScene(name, [](dv::Scene&) {});
        }
        playManager = PlayManager::Instance();
        Build(dv::SceneManager::GetActiveScene());
        // Set after Build and before the first frame, so the popup starts up with the right kind.
        clear->IsTuto = c.isTuto;
        engine->runFrames(1);

        playManager->score = c.score;
        game->turnCount = 21;
        game->GameClear();
        EXPECT_TRUE(game->isGameOver);
        EXPECT_TRUE(clear->gameObject().activeSelf());
        EXPECT_FALSE(clear->iconAds->activeSelf());
        EXPECT_EQ(clear->textTurn->text(), "Turn 21");
        Step(0.6);
        EXPECT_EQ(clear->textScore->text(), c.counted);
        // The same timing as at game over: nothing to tap at 0.6 + 0.8 = 1.4 s, full size at 1.8
        // s.
        Step(0.8);
        EXPECT_FLOAT_EQ(clear->btnNoThanks->transform().localScale().x, 0);
        Step(0.4);
        EXPECT_FLOAT_EQ(clear->btnNoThanks->transform().localScale().x, 1);

        Tap(*clear->btnNoThanks);
        Step(1.0);
        EXPECT_EQ(ActiveScene(), c.scene) << c.isTuto;
    }
}

// ---------------------------------------------------------------- the pause popup

TEST_F(PlayPopupsTest, PauseStopsTheGameClockShowsTheBestAndTheMusicAndOnlyTheFirstOpenCounts) {
    GameData::BestScore = 45210;
    // The stored number counts from 0 and the label from 1, so 3 reads "Music 4".
    GameData::BgmCount = 3;
    ui->Click_Pause();
    EXPECT_TRUE(pause->isOn);
    EXPECT_FLOAT_EQ(dv::Time::timeScale(), 0);
    EXPECT_EQ(pause->textBest->text(), "45,210");
    EXPECT_EQ(pause->textMusic->text(), "Music 4");
    EXPECT_FALSE(Child(*pause, "PopupBg/SwitchRow").activeSelf());

    const double clock = dv::Time::time();
    // The game clock stands still for these 0.3 s while the fade still reaches 1, so the popup's
    // own animation must not depend on the scaled clock.
    Step(0.3);
    EXPECT_DOUBLE_EQ(dv::Time::time(), clock);
    EXPECT_FLOAT_EQ(pause->canvasGroup->alpha(), 1);

    // If the second Open() were not ignored, the label would change to "Music 7".
    GameData::BgmCount = 6;
    pause->Open();
    EXPECT_EQ(pause->textMusic->text(), "Music 4");

    Listen();
    Tap(Child(*pause, "PopupBg/ButtonResume"));
    EXPECT_FALSE(pause->isOn);
    EXPECT_FLOAT_EQ(dv::Time::timeScale(), 1);
    EXPECT_TRUE(Heard(SoundList::sound_common_btn_in));
    // The flag and the clock change with the tap; the object itself is switched off after the
    // closing animation.
    Step(0.2);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_GT(dv::Time::time(), clock);

    Listen();
    // Closing a popup that is already closed does nothing, and so makes no sound.
    pause->Close();
    EXPECT_FALSE(Heard(SoundList::sound_common_btn_in));
}

TEST_F(PlayPopupsTest, TheMusicChoiceWrapsRightAfterMusicNineAndLeftFromMusicTwoToMusicTen) {
    struct Case {
        int stored;
        bool right;
        int expected;
    };
    // The values are stored ones, one below the label. To the right 8 goes to 0 and 7 to 8, so 9
    // is not reached that way; to the left both 0 and 1 go to 9, while 2 goes to 1. From 9 the
    // right arrow gives 0 and the left one 8.
    const Case cases[] = {
        {0, true, 1},  {7, true, 8},  {8, true, 0},  {9, true, 0},
        {0, false, 9}, {1, false, 9}, {2, false, 1}, {9, false, 8},
    };
    pause->Open();
    for (const Case& c : cases) {
        GameData::BgmCount = c.stored;
        Tap(Child(*pause, c.right ? "PopupBg/MusicGroup/ArrowR" : "PopupBg/MusicGroup/ArrowL"));
        EXPECT_EQ(GameData::BgmCount, c.expected) << c.stored << (c.right ? " right" : " left");
        EXPECT_EQ(pause->textMusic->text(), "Music " + std::to_string(c.expected + 1));
    }
    // Choosing music must not set the paused game going.
    EXPECT_FLOAT_EQ(dv::Time::timeScale(), 0);
}

TEST_F(PlayPopupsTest, HoldingTheBackKeyTogglesThePauseOncePerPress) {
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    // An even number of frames on purpose: a toggle on each frame of the hold would end where it
    // began, closed, and the check would fail. The second hold works the same way from the open
    // state.
    engine->runFrames(6);
    EXPECT_TRUE(pause->isOn);
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    engine->runFrames(2);
    EXPECT_TRUE(pause->isOn);

    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(6);
    EXPECT_FALSE(pause->isOn);
    EXPECT_FLOAT_EQ(dv::Time::timeScale(), 1);
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    engine->runFrames(2);
    EXPECT_FALSE(pause->isOn);
}

TEST_F(PlayPopupsTest, DraggingTheMusicBarPastItsEndsStoresTheClampedVolumeAndMutingDimsTheMusicChoice) {
    pause->Open();
    // Lets the popup finish opening, so the bar's rectangle is read at its final place and size.
    Step(0.2);
    dv::GameObject& bar = Child(*pause, "PopupBg/MusicRow/Slider");
    auto* music = bar.GetComponent<AudioBar>();
    const dv::Rect area = static_cast<const dv::RectTransform&>(bar.transform()).worldRect();
    const dv::Vec2 middle = area.center();

    dv::Input::QueuePointerDown(middle);
    engine->tick(kFrame);
    // 200 units left of the bar's end. The pointer is off the bar, but the drag goes on, and the
    // value stops at 0 instead of going negative.
    dv::Input::QueuePointerMove({area.x - 200, middle.y});
    engine->tick(kFrame);
    EXPECT_FLOAT_EQ(Data::VolumeMusic, 0);
    // The volume reaches the playing music during the drag, before the finger is lifted.
    EXPECT_FLOAT_EQ(SoundManager::Instance()->activeBGM->volume(), 0);
    EXPECT_TRUE(music->iconMude->gameObject().activeSelf());
    EXPECT_EQ(pause->textMusic->color(), Utility::HexToColor(PopupPause::kMusicOffHex));
    // This is what makes the arrows deaf: with raycasts off, the tap further down goes past them.
    EXPECT_FALSE(pause->musicGroup->blocksRaycasts);
    // Cleared between the drag and the release, so the sound heard below belongs to lifting the
    // finger.
    Listen();
    dv::Input::QueuePointerUp({area.x - 200, middle.y});
    engine->tick(kFrame);
    EXPECT_TRUE(Heard(SoundList::sound_common_btn_in));

    // A muted music choice takes no touches.
    GameData::BgmCount = 2;
    Tap(Child(*pause, "PopupBg/MusicGroup/ArrowR"));
    EXPECT_EQ(GameData::BgmCount, 2);

    dv::Input::QueuePointerDown(middle);
    engine->tick(kFrame);
    // The other end: 300 units past the right edge gives 1, and the choice lights up and takes
    // touches again.
    dv::Input::QueuePointerMove({area.x + area.width + 300, middle.y});
    engine->tick(kFrame);
    dv::Input::QueuePointerUp({area.x + area.width + 300, middle.y});
    engine->tick(kFrame);
    EXPECT_FLOAT_EQ(Data::VolumeMusic, 1);
    EXPECT_FALSE(music->iconMude->gameObject().activeSelf());
    EXPECT_EQ(pause->textMusic->color(), Utility::HexToColor(PopupPause::kMusicOnHex));
    EXPECT_TRUE(pause->musicGroup->blocksRaycasts);
    // The effects bar is left alone.
    EXPECT_FLOAT_EQ(Data::VolumeEffect, 1);
}

TEST_F(PlayPopupsTest, TheBarsStartFromTheStoredVolumes) {
    restartApp();
    // Set after the restart and before Build, because the bars take their start from these values.
    // Zero must show as muted; 0.4 must not.
    Data::VolumeEffect = 0.0f;
    Data::VolumeMusic = 0.4f;
    RegisterOverlayTemplates();
    playManager = PlayManager::Instance();
    Build(dv::SceneManager::GetActiveScene());
    pause->Open();
    engine->runFrames(1);
    auto* effect = Child(*pause, "PopupBg/EffectRow/Slider").GetComponent<AudioBar>();
    auto* music = Child(*pause, "PopupBg/MusicRow/Slider").GetComponent<AudioBar>();
    EXPECT_FLOAT_EQ(effect->slider->value(), 0);
    EXPECT_TRUE(effect->iconMude->gameObject().activeSelf());
    EXPECT_EQ(effect->audioIcon->color(), effect->colorMute);
    EXPECT_FLOAT_EQ(music->slider->value(), 0.4f);
    EXPECT_FALSE(music->iconMude->gameObject().activeSelf());
    // Only the music bar speaks for the music choice.
    EXPECT_TRUE(pause->musicGroup->blocksRaycasts);
}

// ---------------------------------------------------------------- the look

// The popups drawn at the desktop window's size, with the real fonts and art.
class PlayPopupsLookTest : public PlayPopupsTest {
  protected:
    // Passing false keeps the real asset folder, so Heard cannot be used in this fixture.
    PlayPopupsLookTest() : PlayPopupsTest(false) {}
};

TEST_F(PlayPopupsLookTest, EachPopupDrawsItsFinishedLookHeadless) {
    dv::RenderSystem* render = dv::RenderSystem::Create(*engine, GameRenderSettings(true));
    ASSERT_NE(render, nullptr);
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "play_popups";
    std::filesystem::create_directories(folder);

    // Only the frames that are looked at are drawn.
    render->SetRenderingEnabled(false);
    // A failed ASSERT in here leaves the lambda, not the test, so the shots after it are still
    // tried.
    auto shoot = [&](const std::string& name, bool panelInTheMiddle = true) {
        render->SetRenderingEnabled(true);
        engine->runFrames(2);
        render->SetRenderingEnabled(false);
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(render->SaveScreenshot(png));
        std::printf("Popup screenshot: %s\n", png.c_str());
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(render->ReadPixels(px, w, h));
        ASSERT_EQ(w, 540);
        ASSERT_EQ(h, 960);
        // The panel's middle is lighter than the dimmed field around it.
        auto brightness = [&](int x, int y) {
            // Pixels lie row by row, so (x, y) is at y * w + x. The sum takes the three low bytes
            // and ignores the top one: 0xff102030 gives 16 + 32 + 48 = 96.
            const std::uint32_t p = px[static_cast<std::size_t>(y * w + x)];
            return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
        };
        if (panelInTheMiddle) {
            // Compares the point (270, 440), a little off the exact middle, with (8, 8) in a
            // corner.
            EXPECT_GT(brightness(w / 2, h / 2 - 40), brightness(8, 8)) << name;
        }
    };

    GameData::ReviveToWatchToday = 4;
    EndRun(1234567, 37);
    Step(2.0);
    shoot("game_over_without_continue");
    // Put away by hand with the flag cleared, so the next EndRun opens the popup anew, this time
    // with the offer.
    popup->gameObject().SetActive(false);
    game->isGameOver = false;

    GameData::ReviveToWatchToday = 0;
    EndRun(1234567, 37);
    Step(2.0);
    shoot("game_over");

    // The ad takes its time: the shot catches the manager's cover.
    dv::AdsStandIn::SetLoadDelaySeconds(60);
    Tap(*game->ContinuButton);
    shoot("ad_offer");
    Tap(*adButton);
    // The cover lies over everything here, so the middle is not expected to be lighter than the
    // corner.
    shoot("ad_loading", false);
    // The 60 s load is still open, so nothing has put these layers away yet; left on, they would
    // be in the pictures that follow.
    adPanel->SetActive(false);
    popup->gameObject().SetActive(false);
    ads->BlackBackground->SetActive(false);

    GameData::BestScore = 2450310;
    GameData::BgmCount = 4;
    pause->Open();
    Step(0.3);
    shoot("pause");
    // Resuming puts the time scale back to 1 before the stage clear popup has to play its count.
    pause->Close();
    Step(0.3);

    game->isGameOver = false;
    playManager->score = 98765;
    game->turnCount = 21;
    game->GameClear();
    Step(2.0);
    shoot("stage_clear");
}

}  // namespace
