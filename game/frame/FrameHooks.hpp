#pragma once

#include "engine/core/Object.hpp"

#include <functional>
#include <string>

class CommonUI;

namespace dv {
class GameObject;
class Transform;
}  // namespace dv

// What the frame's managers need from the screens above them. frame/ is the base and includes no
// screen, so the game hands these down at set-up (InstallScreenHooks) into the running engine's
// registry; a fresh engine has none until it is set up. A manager skips an empty hook.
struct FrameHooks {
    // Builds the shared overlay under `parent` (the play manager, so it outlives every scene load).
    std::function<dv::Ref<CommonUI>(dv::Transform& parent)> createCommonUI;
    // Puts the scene-change cover up, when the splash has placed one.
    std::function<void()> showLoadingCover;
    // Spends one play of the allowance: a play scene is about to load.
    std::function<void()> spendPlay;
    // Adds the local notifications' component to the game manager's object when it has none.
    std::function<void(dv::GameObject& manager)> addNotifications;
    // A short message in the shared overlay, for `seconds`.
    std::function<void(const std::string& text, float seconds)> showToast;

    // The hooks of the running engine (empty ones when no engine runs).
    static const FrameHooks& Get();
};
