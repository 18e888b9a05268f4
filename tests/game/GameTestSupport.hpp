#pragma once

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Network.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/ScreenHooks.hpp"
#include "game/art/GameAnimations.hpp"
#include "game/frame/GameData.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

// The ground every game test stands on: a fresh engine, a fresh preference store in a temporary
// folder, the clock fixed at a known local time (UTC+9, so a test that mixes up local and UTC dates
// fails near midnight) and the random generator seeded. The managers, the scene lookups and the run
// state belong to the engine, so the fresh engine has none of them yet; it has the frame's hooks, as
// the game's set-up gives them.
class GameTest : public ::testing::Test {
  protected:
    static constexpr int kLocalOffsetMinutes = 9 * 60;

    GameTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dv-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            prefsDir = pattern;
        } else {
            ADD_FAILURE() << "no temporary folder for the preference store";
        }
        dv::PlayerPrefs::Close();
        dv::PlayerPrefs::Open(prefsDir);
        setLocalNow(2024, 3, 15, 12, 0);
        dv::Random::Seed(20240315);
        engine = std::make_unique<dv::Engine>();
        InstallScreenHooks(*engine);
        RegisterGameAnimations(*engine);
    }

    ~GameTest() override {
        // The engine goes first: managers may still write to the store while they are destroyed.
        engine.reset();
        dv::PlayerPrefs::Close();
        std::error_code ignored;
        if (!prefsDir.empty()) std::filesystem::remove_all(prefsDir, ignored);
        dv::Clock::UseSystemClock();
        dv::setDeviceLanguageForTests(std::nullopt);
        dv::Network::setReachableForTests(std::nullopt);
    }

    // A local wall-clock time (the device's), at the fixture's offset.
    static dv::DateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return *dv::DateTime::FromCivil(year, month, day, hour, minute, second);
    }
    static void setLocalNow(dv::DateTime localTime) {
        dv::Clock::SetFixed(localTime.addTicks(-kLocalOffsetMinutes * dv::DateTime::kTicksPerMinute),
                            kLocalOffsetMinutes);
    }
    static void setLocalNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        setLocalNow(local(year, month, day, hour, minute, second));
    }

    // What the next start of the app sees: the managers are gone, the store is read from its file
    // again, and a fresh engine creates everything anew.
    void restartApp() {
        engine.reset();
        dv::PlayerPrefs::Close();
        dv::PlayerPrefs::Open(prefsDir);
        engine = std::make_unique<dv::Engine>();
        InstallScreenHooks(*engine);
        RegisterGameAnimations(*engine);
    }

    std::filesystem::path prefsDir;
    std::unique_ptr<dv::Engine> engine;
};
