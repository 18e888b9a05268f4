/*
 * Pushes the app-wide settings into the engine and the language code into the player record, and
 * starts the platform sign-in. SetSystem can be repeated: the frame rate is set only when it
 * differs, and the rest is simply applied again.
 */
#include "game/frame/GameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GameService.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/FrameHooks.hpp"
#include "game/frame/GameData.hpp"

#include <algorithm>
#include <cctype>

void GameManager::SetSystem() {
    if (dv::Time::targetFrameRate() != kTargetFrameRate) dv::Time::setTargetFrameRate(kTargetFrameRate);
    // Multi-touch is off by construction: the engine's input carries one pointer.
    // One reminder component is enough; every scene's first frame comes through here.
    if (const auto& add = FrameHooks::Get().addNotifications) add(gameObject());
    dv::Screen::SetSleepTimeoutNever(true);
    std::string code = Data::GetSystemLanguageLetter();
    // Language labels match codes case-sensitively, so a code such as "KR" has to be stored as
    // "kr". The unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    GameData::CountryCode = code;
}

void GameManager::LogIN() {
    if (dv::GameService::IsSignedIn()) {
        dv::Log::Info("Success to true");
        return;
    }
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // answer comes.
    dv::GameService::SignIn([](bool success) {
        if (success) {
            dv::Log::Info("Success to authenticate");
            return;
        }
        if (const auto& toast = FrameHooks::Get().showToast) toast("Failed to authenticate", 1.5f);
    });
}
