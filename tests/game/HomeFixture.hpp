#pragma once

#include "engine/core/Core.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/RunOptions.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/progression/LimitManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The home scene as the game opens it: every scene and asset registered, the screen a phone's, the
// ads stand-in quick. A press goes through the event system on the element's centre.
class HomeFixture : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HomeFixture() {
        dv::Time::setTimeScale(1);
        dv::Screen::SetSize(540, 960);
        dv::AdsStandIn::SetLoadDelaySeconds(0.1);
        dv::AdsStandIn::SetVideoSeconds(0.5);
        setup = SetUpGame(*engine, RunOptions{});
    }
    ~HomeFixture() override {
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    // Loads the home and lets its opening settle, for a player who has a name already unless
    // `unnamed` (a first visit).
    void OpenHome(bool unnamed = false) {
        if (!unnamed && static_cast<std::string>(GameData::NickName).empty()) GameData::NickName = "Tester";
        // Today's gift is taken: the calendar stays shut over the home screen.
        GameData::CanRewardDailyEvent = 0;
        engine->LoadScene(Data::scene_home);
        engine->tick(0);
        Step(1.0);
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    CtrHome& home() const { return *dynamic_cast<CtrHome*>(PlayManager::Instance()->currentBase()); }
    LimitManager& limit() const { return *LimitManager::Instance(); }
    CommonUI& overlay() const { return *PlayManager::Instance()->commonUI; }
    std::string toast() const { return overlay().textToast->text(); }

    // The element at `path` under `root` ("Body/Gems/GemPack0").
    static dv::Transform* At(dv::Transform& root, std::string_view path) { return root.Find(path); }

    // A press and release on the element's centre, a frame each. False when it is not there or not shown.
    bool Tap(dv::Transform* element) {
        if (!element || !element->gameObject().activeInHierarchy()) return false;
        dv::CanvasSystem::ForceUpdateCanvases();
        const dv::Vec2 at = static_cast<dv::RectTransform*>(element)->worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(at);
        engine->tick(kFrame);
        return true;
    }
    void TapAt(dv::Vec2 at) {
        dv::Input::QueuePointerDown(at);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(at);
        engine->tick(kFrame);
    }
    bool Tap(dv::Transform& element) { return Tap(&element); }
    bool Tap(dv::Transform& root, std::string_view path) { return Tap(At(root, path)); }

    void BackKey() {
        dv::Input::QueueKeyDown(dv::KeyCode::Escape);
        engine->tick(kFrame);
        dv::Input::QueueKeyUp(dv::KeyCode::Escape);
        engine->tick(kFrame);
    }

    // Watches the ad on screen to its end and closes it.
    void WatchAd() {
        Step(0.3);
        ASSERT_TRUE(dv::AdsStandIn::IsShowingVideo());
        dv::AdsStandIn::finishVideoForTests();
        Step(0.1);
        dv::AdsStandIn::pressCloseForTests();
        Step(0.1);
    }

    dv::Transform& widgets() const { return home().canvasGroupHome->transform(); }

    GameSetup setup;
};
