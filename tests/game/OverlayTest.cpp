/*
 * Drives the in-game overlay through a real engine loop and checks what a player would see: the
 * currency bar, flying icons, toast, fade, popups and loading cover. The fixture builds the
 * overlay through PlayManager, and tests then change GameData or queue input and advance time in
 * fixed steps before reading the state. Timing checks sit a little before or after an expected
 * moment, so changing an animation's duration usually means changing the steps here as well. Time
 * scale, screen size and the registered scenes are reached through static calls, not through the
 * fixture's own fields.
 */
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/GetItem.hpp"
#include "game/home/GetItemObject.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/home/LoadingAnimation.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupExit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One 60 Hz frame in seconds. Step and Tap both advance by this slice, so a tap takes two of them,
// about 0.033 s.
constexpr double kFrame = 1.0 / 60.0;

// The overlay as the app has it: templates registered, PlayManager made, one frame run.
class OverlayTest : public GameTest {
  protected:
    // Templates are registered before PlayManager is first asked for, because the overlay it owns
    // is built from them. common stays null when there is no manager, which the first test asserts
    // against.
    OverlayTest() {
        dv::Time::setTimeScale(1);
        RegisterGameArt();
        RegisterOverlayTemplates();
        playManager = PlayManager::Instance();
        common = playManager ? playManager->commonUI.get() : nullptr;
        engine->runFrames(1);
    }
    // Some tests stop time or resize the screen, and both settings are static, so they are put
    // back for whichever test runs next.
    ~OverlayTest() override {
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    // Presses and releases the pointer on the middle of a UI element, a frame each.
    void Tap(const dv::Transform& element) {
        // The cast is unchecked: the element must really have a RectTransform, as UI objects made
        // with CreateGameObject<dv::RectTransform> do.
        const dv::Vec2 centre = static_cast<const dv::RectTransform&>(element).worldRect().center();
        // Press and release are processed in separate ticks, so a button sees a held state in
        // between, as it would with a real finger.
        dv::Input::QueuePointerDown(centre);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(centre);
        engine->tick(kFrame);
    }

    dv::Transform& MakeCanvas() {
        dv::GameObject* canvas =
            dv::SceneManager::GetActiveScene().CreateGameObject<dv::RectTransform>("Canvas");
        canvas->AddComponent<dv::CanvasScaler>();
        canvas->AddComponent<dv::Canvas>();
        return canvas->transform();
    }

    // Reads 0 while the toast is fully shown and kToastHidden while it is put away.
    float ToastY() const { return common->toast->anchoredPosition().y; }

    PlayManager* playManager = nullptr;
    CommonUI* common = nullptr;
};

TEST_F(OverlayTest, TheManagerMakesOneOverlayWithItsBarToastFadeAndFlyIn) {
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(common->_CoinGem && common->_GetItem && common->fade && common->toast && common->eventSystem);
    EXPECT_TRUE(common->transform().IsChildOf(&playManager->transform()));
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::kToastHidden);
    EXPECT_FALSE(common->fade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(common->canvasGroupLoading->alpha(), 0);
}

TEST_F(OverlayTest, EveryCurrencyWriteShowsOnTheBarAtOnceWithSeparators) {
    // These are plain writes with no frame run afterwards, so the labels have to be refreshed by
    // the write itself and not by a later update.
    GameData::Coin = 1234567;
    GameData::Gem += 2500;
    GameData::Book = 7;
    EXPECT_EQ(common->_CoinGem->textCoin->text(), "1,234,567");
    EXPECT_EQ(common->_CoinGem->textGem->text(), "2,500");
    EXPECT_EQ(common->_CoinGem->textBook->text(), "7");
}

TEST_F(OverlayTest, WithTheBarGoneACurrencyWriteStillStoresAndCounts) {
    // The frame lets the destruction take effect, so the write below happens with no bar to
    // refresh. The amount and the running total of gems gained must both still move.
    dv::Destroy(&common->gameObject());
    engine->runFrames(1);
    GameData::Gem += 40;
    EXPECT_EQ(GameData::Gem, 40);
    EXPECT_EQ(GameData::NumberOfGetGem, 40);
}

TEST_F(OverlayTest, TheBurstSizeFollowsTheAmount) {
    struct Case {
        int value;
        int icons;
    };
    // Values come in pairs on either side of each threshold: 10 gives 3 icons and 11 gives 5. The
    // last step is larger, from 13 icons at 1000 to 20 at 1001.
    const Case cases[] = {{1, 3},   {10, 3},   {11, 5},   {50, 5},   {51, 7},    {100, 7},  {101, 9},
                          {300, 9}, {301, 11}, {500, 11}, {501, 13}, {1000, 13}, {1001, 20}};
    for (const Case& c : cases) EXPECT_EQ(GetItemObject::IconCount(c.value), c.icons) << c.value;
}

TEST_F(OverlayTest, AGrantStoresAtOnceAndItsIconsFlyFromThePoolAndGoBack) {
    GetItemObject* coins = common->_GetItem->_itemCoin.get();
    // 1001 is the smallest amount that gives 20 icons. The last two arguments are the point the
    // burst starts from, which is read back through first.
    common->_GetItem->GetCoin(1001, 1.0f, -2.0f);
    EXPECT_EQ(GameData::Coin, 1001);
    EXPECT_EQ(coins->count, 20);
    EXPECT_EQ(coins->first, dv::Vec2(1.0f, -2.0f));
    Step(0.2);
    EXPECT_EQ(coins->iconsInFlight(), 20);

    // By 1.7 s after the grant every icon has landed. The pool must then hold all 20 as inactive
    // and none as active, which shows they were returned and not destroyed.
    Step(1.5);
    EXPECT_EQ(coins->iconsInFlight(), 0);
    Pool* pool = PoolManager::registry().empty() ? nullptr : PoolManager::registry().front().second.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inactive.size(), 20u);
    EXPECT_TRUE(pool->active.empty());
}

TEST_F(OverlayTest, TheCountUpReplaysAGrantFromTheOldAmountAndEndsWithoutSeparators) {
    GameData::Gem = 1000;
    const dv::Ref<dv::Text> label = common->_CoinGem->textGem;
    common->_GetItem->GetGem(350, 0, 0);
    // The grant is stored at once, so the label already shows the final amount before any icon has
    // moved.
    EXPECT_EQ(label->text(), "1,350");

    // Records the label after each of 120 frames, two seconds in all, so the checks below can look
    // at the whole sequence and not just the end.
    std::vector<std::pair<double, std::string>> shown;
    const double start = dv::Time::time();
    for (int frame = 0; frame < 120; ++frame) {
        engine->tick(kFrame);
        shown.emplace_back(dv::Time::time() - start, label->text());
    }
    // Unchanged until the icons have landed, then back to the old amount.
    for (const auto& [t, text] : shown) {
        if (t < 0.78) {
            EXPECT_EQ(text, "1,350") << t;
        }
    }
    // The first "1,000" marks the start of the count-up. It is expected about 0.8 s in, when the
    // icons land, and the check above stops at 0.78 to leave room for frame rounding.
    const auto drop =
        std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.second == "1,000"; });
    ASSERT_NE(drop, shown.end());
    EXPECT_NEAR(drop->first, 0.8, 0.05);
    bool sawSeparatedMiddle = false;
    // Looks for at least one in-between value with a separator, such as "1,120". Without it, a
    // label that jumped straight from the old amount to the new one would pass.
    for (auto it = drop; it != shown.end(); ++it) {
        if (it->second.find(',') != std::string::npos && it->second != "1,000" && it->second != "1,350") {
            sawSeparatedMiddle = true;
        }
    }
    EXPECT_TRUE(sawSeparatedMiddle);
    // The count-up's last write is unformatted, unlike the "1,350" that the bar showed right after
    // the grant.
    EXPECT_EQ(shown.back().second, "1350");
}

TEST_F(OverlayTest, ASecondToastReplacesTheFirstAndStaysItsFullTimeEvenWhilePaused) {
    // With scaled time stopped, the toast can only move if it runs on real time.
    dv::Time::setTimeScale(0);
    common->SetToast("Not enough coin.", 1.5f);
    Step(0.3);
    EXPECT_FLOAT_EQ(ToastY(), 0);
    Step(0.7);

    // One second of the first toast has passed, so about half a second of it is left. The new call
    // must restart from the hidden position and drop that older timer.
    common->SetToast("Failed to authenticate", 1.5f);
    EXPECT_EQ(common->textToast->text(), "Failed to authenticate");
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::kToastHidden);
    // If the first toast's timer were still running, it would have hidden this one by now. At 1.4
    // s the second is still fully shown, and by 1.85 s it is gone.
    Step(1.4);
    EXPECT_FLOAT_EQ(ToastY(), 0);
    Step(0.45);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::kToastHidden);
}

TEST_F(OverlayTest, TheOpeningFadeStartsBlackAndClearsOnItsFirstFrame) {
    // Set before the overlay is created, since the fade is expected to be black straight after
    // Instantiate, with no frame in between. The flag is left on afterwards, as the last check
    // shows.
    playManager->isFade = true;
    dv::GameObject* overlay = dv::Instantiate(*dv::Resources::Load(kCommonUITemplate));
    auto* second = overlay->GetComponent<CommonUI>();
    ASSERT_TRUE(second->fade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second->fade->color().a, 1);
    Step(0.35);
    EXPECT_FALSE(second->fade->gameObject().activeSelf());
    EXPECT_TRUE(playManager->isFade);
}

TEST_F(OverlayTest, CancellingTheBuyPopupDropsTheBuyersAction) {
    PopupBuy* popup = MakePopupBuy(MakeCanvas());
    popup->spriteCoin = {dv::SpriteAtlas::Get("circle")};
    popup->UIReset();
    int firstBuyer = 0;
    int secondBuyer = 0;

    // A buyer adds its action to the OK button before showing the price. Cancelling must remove
    // that action, or the next buyer's OK would run both.
    popup->buttonOK->onClick.AddListener([&] { ++firstBuyer; });
    popup->SetGem(0, 5000);
    Step(0.3);
    EXPECT_EQ(popup->textValue->text(), "5,000");
    Tap(*popup->gameObject().transform().Find("Popup/ButtonCancel"));
    EXPECT_FALSE(popup->gameObject().activeSelf());

    popup->buttonOK->onClick.AddListener([&] { ++secondBuyer; });
    popup->SetGem(0, 100);
    Step(0.3);
    Tap(popup->buttonOK->transform());
    EXPECT_EQ(firstBuyer, 0);
    EXPECT_EQ(secondBuyer, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Two buyers have registered by now, yet a single listener remains, so actions do not pile up
    // from one purchase to the next.
    EXPECT_EQ(popup->buttonOK->onClick.listenerCount(), 1);
}

TEST_F(OverlayTest, APressScalesTheTargetOnRealTimeAndTheReleaseSpringsBack) {
    dv::Time::setTimeScale(0);
    dv::Transform& canvas = MakeCanvas();
    // Runs once with the button scaling itself and once with it scaling its child. The other
    // object's local scale must stay at 1 both times.
    for (bool otherTarget : {false, true}) {
        dv::GameObject* go = nullptr;
        dv::GameObject* child = nullptr;
        {
            // Wired before it wakes, as a scene builder does.
            dv::ConstructionScope scope;
            go = dv::SceneManager::GetActiveScene().CreateGameObject<dv::RectTransform>("Button", &canvas);
            static_cast<dv::RectTransform&>(go->transform()).setSizeDelta({300, 120});
            go->AddComponent<dv::Image>();
            child = dv::SceneManager::GetActiveScene().CreateGameObject<dv::RectTransform>("Face",
                                                                                           &go->transform());
            // The child exists and the flag is set while the construction scope is still open, so
            // both are in place by the time the button wakes.
            go->AddComponent<ButtonBase>()->isOtherTarget = otherTarget;
        }
        engine->runFrames(1);
        dv::Transform& pressed = otherTarget ? child->transform() : go->transform();
        dv::Transform& still = otherTarget ? go->transform() : child->transform();

        const dv::Vec2 centre = static_cast<dv::RectTransform&>(go->transform()).worldRect().center();
        dv::Input::QueuePointerDown(centre);
        Step(0.15);
        EXPECT_FLOAT_EQ(pressed.localScale().x, 0.95f) << otherTarget;
        EXPECT_FLOAT_EQ(still.localScale().x, 1.0f) << otherTarget;
        dv::Input::QueuePointerUp(centre);
        Step(0.5);
        EXPECT_FLOAT_EQ(pressed.localScale().x, 1.0f) << otherTarget;
        // The next pass puts its button in the same place, so this one has to be gone before that
        // press is queued.
        dv::Destroy(go);
        engine->runFrames(1);
    }
}

TEST_F(OverlayTest, TheBackKeyClosesTheExitPopup) {
    dv::GameObject* go = dv::Instantiate(*dv::Resources::Load(kPopupExitTemplate));
    auto* exit = go->GetComponent<PopupExit>();
    Step(0.3);
    EXPECT_TRUE(playManager->isPopupOn);
    EXPECT_FLOAT_EQ(exit->canvasGroup->alpha(), 1);

    // The reference turns false once the popup is destroyed, which makes it safe to test after the
    // key press, unlike the raw pointer.
    const dv::Ref<PopupExit> popup(exit);
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(2);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(playManager->isPopupOn);
}

TEST_F(OverlayTest, TheExitPopupQuitsOnceHoweverOftenOkIsPressed) {
    dv::LogCapture log;
    dv::GameObject* go = dv::Instantiate(*dv::Resources::Load(kPopupExitTemplate));
    Step(0.3);
    dv::Transform* okay = go->transform().Find("Popup/ButtonOK");
    ASSERT_NE(okay, nullptr);
    // The engine keeps ticking after a quit request, so the later taps still reach the popup. The
    // log must hold just one "Quit" for all three.
    Tap(*okay);
    EXPECT_TRUE(engine->quitRequested());
    Tap(*okay);
    Tap(*okay);
    EXPECT_EQ(log.count("Quit"), 1);
}

// The cover, as the splash scene places it, over a change from one scene to another.
class LoadingCoverTest : public OverlayTest {
  protected:
    // Both scenes are empty, so whatever is seen after a change comes from the cover or the
    // overlay and not from scene content.
    LoadingCoverTest() {
        dv::SceneManager::Register("SceneA", [](dv::Scene&) {});
        dv::SceneManager::Register("SceneB", [](dv::Scene&) {});
        dv::SceneManager::LoadScene("SceneA");
        engine->runFrames(2);
        cover = dv::Instantiate(*dv::Resources::Load(kLoadingAnimationTemplate))
                    ->GetComponent<LoadingAnimation>();
    }
    LoadingAnimation* cover = nullptr;
};

TEST_F(LoadingCoverTest, TheOpeningShowsForPointEightSecondsAndOnlyTheFirstCoverStays) {
    ASSERT_EQ(LoadingAnimation::Instance(), cover);
    EXPECT_TRUE(cover->LoadingOn->activeSelf());
    // A second cover is made while the first is alive. It must remove itself and leave Instance()
    // pointing at the first.
    const dv::Ref<dv::GameObject> second(dv::Instantiate(*dv::Resources::Load(kLoadingAnimationTemplate)));
    Step(0.85);
    EXPECT_FALSE(cover->LoadingOn->activeSelf());
    EXPECT_FALSE(second);
    EXPECT_EQ(LoadingAnimation::Instance(), cover);
}

TEST_F(LoadingCoverTest, TheCoverClosesAtLoadSceneAndClearsOnceTheNewSceneIsUp) {
    // Lets the 0.8 s opening finish, so the checks below see only the closing animation.
    Step(1.0);
    playManager->LoadScene("SceneB");
    engine->runFrames(1);
    ASSERT_TRUE(cover->LoadingOff->activeSelf());
    auto* group = cover->LoadingOff->GetComponent<dv::CanvasGroup>();
    // The cover is fully opaque while SceneA is still active, so the change of scene itself is
    // never visible.
    Step(0.4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(dv::SceneManager::GetActiveScene().name(), "SceneA");

    // Covered until the old scene is gone...
    while (dv::SceneManager::GetActiveScene().name() != "SceneB" && dv::Time::time() < 10) {
        EXPECT_TRUE(cover->LoadingOff->activeSelf());
        engine->tick(kFrame);
    }
    // The loop above also ends when the clock reaches ten seconds, so a load that never finishes
    // fails here and does not hang the test.
    ASSERT_EQ(dv::SceneManager::GetActiveScene().name(), "SceneB");
    EXPECT_TRUE(cover->LoadingOff->activeSelf());
    // ...and clear a moment after the new one is up, still the same cover.
    Step(0.5);
    EXPECT_FALSE(cover->LoadingOff->activeSelf());
    EXPECT_EQ(LoadingAnimation::Instance(), cover);

    // The next change closes the cover again, spinner and all.
    playManager->LoadScene("SceneA");
    Step(0.4);
    auto* spinner = cover->LoadingOff->GetComponentInChildren<LoadingAnim>();
    ASSERT_NE(spinner, nullptr);
    // Checked through the whole hierarchy, because the spinner's own flag could be on while the
    // panel that holds it is off.
    EXPECT_TRUE(spinner->canvasGroupLoading->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(spinner->canvasGroupLoading->alpha(), 1);
}

// Renders the overlay's states headless; the pictures are kept in the temporary folder to look at.
TEST_F(OverlayTest, TheOverlayRendersFinished) {
    dv::Screen::SetSize(540, 960);
    auto* render = dv::RenderSystem::Create(*engine, GameRenderSettings(true));
    ASSERT_NE(render, nullptr);
    // Frames are drawn only for the pictures: the software renderer is slow under the sanitizers.
    render->SetRenderingEnabled(false);
    dv::GameObject* cameraObject = dv::SceneManager::GetActiveScene().CreateGameObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<dv::Camera>()->orthographicSize = 5;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    auto shoot = [&](const char* name) { EXPECT_TRUE(render->SaveScreenshot(folder / name)) << name; };

    GameData::Coin = 128450;
    GameData::Gem = 1250;
    GameData::Book = 12;
    Step(0.1);
    // Automatic rendering is off, so this explicit frame is what gives ReadPixels something to
    // read.
    render->RenderFrame();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(pixels, w, h));
    // The bar's numbers: white pixels in its band at the top.
    int white = 0;
    for (int y = 10; y < 70; ++y) {
        for (int x = 0; x < w; ++x) {
            // The mask drops the top byte, so a pixel counts as white whatever that byte holds.
            // The index is row times width plus column, widened before multiplying.
            if ((pixels[std::size_t(y) * w + x] & 0xffffff) == 0xffffff) ++white;
        }
    }
    EXPECT_GT(white, 50) << "the bar's numbers are missing";

    // 300 coins make 9 icons and 40 gems make 5, both launched together from different points. The
    // pictures at 0.45 s and 0.7 s catch them in flight and just before they land at about 0.8 s.
    common->_GetItem->GetCoin(300, -1.5f, -2);
    common->_GetItem->GetGem(40, 2, 1);
    Step(0.45);
    shoot("dv-overlay-flyin.png");
    Step(0.25);
    shoot("dv-overlay-landing.png");
    Step(1.3);
    common->SetToast("Not enough coin.", 1.5f);
    Step(0.3);
    shoot("dv-overlay-toast.png");
    // Longer than the toast's 1.5 s, so it is gone before the exit popup is photographed.
    Step(2);

    dv::GameObject* exit = dv::Instantiate(*dv::Resources::Load(kPopupExitTemplate));
    Step(0.3);
    shoot("dv-overlay-exit.png");
    exit->GetComponent<PopupExit>()->Close();

    PopupBuy* buy = MakePopupBuy(MakeCanvas());
    // Falls back to the plain circle when the atlas has no coin icon, so the picture can be taken
    // either way.
    buy->spriteCoin = {dv::SpriteAtlas::Get(dv::SpriteAtlas::Has("icon_coin") ? "icon_coin" : "circle")};
    buy->UIReset();
    buy->SetGem(0, 5000);
    Step(0.3);
    shoot("dv-overlay-buy.png");

    dv::Instantiate(*dv::Resources::Load(kLoadingAnimationTemplate));
    // Waits out the cover's opening before LoadScene closes it again, so the last picture shows
    // the closed state.
    Step(1.0);
    LoadingAnimation::Instance()->LoadScene();
    Step(0.5);
    shoot("dv-overlay-cover.png");
}

}  // namespace
