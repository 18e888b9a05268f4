#pragma once

#include "game/frame/Singleton.hpp"

// Applies the app's system settings on every scene controller's first frame, and holds the
// platform sign-in.
class GameManager : public Singleton<GameManager> {
  public:
    static constexpr const char* kTypeName = "GameManager";

    static constexpr int kTargetFrameRate = 60;

    // 60 frames per second, one finger, the reminder component, no screen sleep, the country code.
    void SetSystem();
    void LogIN();
};
