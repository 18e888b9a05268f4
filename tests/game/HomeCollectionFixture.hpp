#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/RunOptions.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"

#include <gtest/gtest.h>

#include <string_view>

// The real home scene as the app loads it (catalogue, missions, art, overlay), driven through the
// pointer. `SkipTodaysGift` leaves the calendar shut so that panel tests start on the bare home.
class HomeCollectionTest : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HomeCollectionTest() {
        dv::Time::setTimeScale(1);
        dv::AdsStandIn::SetLoadDelaySeconds(0.1);
        dv::AdsStandIn::SetVideoSeconds(1);
        setup = SetUpGame(*engine, RunOptions{});
    }
    ~HomeCollectionTest() override { dv::Time::setTimeScale(1); }

    void SkipTodaysGift() {
        GameData::LastPlayedDate = GameData::TodayText();
        GameData::CanRewardDailyEvent = 0;
    }

    // Loads the home scene and lets its opening settle.
    void LoadHome(double settleSeconds = 0.5) {
        engine->LoadScene(Data::scene_home);
        engine->tick(0);
        Step(settleSeconds);
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    // A finger on the centre of a UI element: down one frame, up the next. False when it is not shown.
    bool Tap(const dv::Transform* element) {
        if (!element || !element->gameObject().activeInHierarchy()) return false;
        const dv::Vec2 at = static_cast<const dv::RectTransform*>(element)->worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(at);
        engine->tick(kFrame);
        return true;
    }
    bool Tap(const dv::GameObject* element) { return element && Tap(&element->transform()); }
    bool Tap(std::string_view name) { return Tap(dv::GameObject::Find(name)); }

    static bool Shown(const dv::GameObject* object) { return object && object->activeInHierarchy(); }

    GameSetup setup;
};
