#pragma once

#include "PlayFixture.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/PlayManager.hpp"

#include <string>
#include <string_view>

// The game's menus headless: scenes reached through the scene chain, presses that land on a widget's
// screen position and go through the event system like a finger, the log kept to hear the sounds.
class MenuTest : public PlayTest {
  protected:
    // Quiet sounds: effects come from an empty sound folder, so each one asked for leaves its name in
    // the log (once per name). Data and fonts are the real ones.
    MenuTest() {
        const std::filesystem::path real = dv::Paths::AssetDir();
        const std::filesystem::path quiet = prefsDir / "assets";
        std::filesystem::create_directories(quiet / "Sounds");
        std::filesystem::create_directory_symlink(real / "data", quiet / "data");
        std::filesystem::create_directory_symlink(real / "fonts", quiet / "fonts");
        previousAssets_ = real;
        dv::Paths::SetAssetDir(quiet);
        dv::AudioClips::Clear();
    }
    ~MenuTest() override {
        engine.reset();
        dv::Paths::SetAssetDir(previousAssets_);
        dv::AudioClips::Clear();
        dv::Input::Reset();
    }

    // Steps until `name` is the active scene and no load runs, then lets its opening settle.
    ::testing::AssertionResult Reach(const std::string& name, double maxSeconds = 10, double settle = 1.0) {
        const int maxFrames = static_cast<int>(maxSeconds * 60);
        for (int frame = 0; frame < maxFrames; ++frame) {
            PlayManager* playManager = PlayManager::Instance();
            if (engine->activeScene().name() == name && playManager && !playManager->isLoadScene) {
                engine->runSeconds(settle);
                return ::testing::AssertionSuccess();
            }
            engine->runFrames(1);
        }
        return ::testing::AssertionFailure()
               << "still in " << engine->activeScene().name() << ", not " << name;
    }

    // Loads a scene the way the game does, through PlayManager and its cover.
    ::testing::AssertionResult Open(const std::string& name, double settle = 1.0) {
        PlayManager::Instance()->LoadScene(name, false);
        return Reach(name, 10, settle);
    }

    // A tap on the object's centre, a frame down and a frame up. Answers whether it was there.
    bool Press(const dv::GameObject* object) {
        if (!object || !object->activeInHierarchy()) return false;
        const dv::Vec2 at = static_cast<const dv::RectTransform&>(object->transform()).worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->runFrames(1);
        dv::Input::QueuePointerUp(at);
        engine->runFrames(1);
        return true;
    }
    bool Press(std::string_view name) { return Press(dv::GameObject::Find(name)); }

    bool Heard(const std::string& sound) const { return log.contains("Sound clip not found: " + sound); }

    dv::LogCapture log;

  private:
    std::filesystem::path previousAssets_;
};
