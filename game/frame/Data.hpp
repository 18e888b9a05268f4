#pragma once

#include "game/frame/StoredProperty.hpp"

#include <algorithm>
#include <string>

// The game's fixed values, its two stored volume settings and the device's language code.
class Data {
  public:
    Data() = delete;

    // The app's version, "1.0.5": the project's version in the build.
    static const std::string version;
    static inline const std::string path_sound = "Sounds/";

    static inline const std::string scene_splash = "0_Splash";
    static inline const std::string scene_title = "1_Title";
    static inline const std::string scene_home = "2_Home";
    static inline const std::string scene_play = "3_Play";
    static inline const std::string scene_result = "4_Result";
    // A taller field.
    static inline const std::string scene_play8Line = "_Play_8";
    // The boss stages' field.
    static inline const std::string scene_play10Line = "_Play_10";
    static inline const std::string scene_tutoPlay = "3_Play_tuto";
    static inline const std::string scene_tutoResult = "4_Result_tuto";
    static inline const std::string scene_home_Tuto = "2_Home_Tuto";
    static inline const std::string scene_home_Tuto2 = "2_Home_Tuto2";

    // Settings of the build: the maker's web page, the store listing, the maker's list of apps.
    static const std::string url_facebook;
    static const std::string url_app;
    static const std::string url_othergame;
    // The version document the title reads; empty when the build names none.
    static const std::string url_version;

    // Books charged for a full refill of the play allowance.
    static constexpr int PlayByBookPrice = 1;
    // Size of the play allowance.
    static constexpr int maxPlayCount = 6;
    // The highest stage number a run takes (the command line's bound too). A record claiming a higher
    // best stage is damaged; its next stage stops here, where every formula of a run still fits an int.
    static constexpr int maxStageNo = 100000;
    static int NextStageAfter(int bestStage) { return std::min(bestStage, maxStageNo - 1) + 1; }
    // A character's stats grow by this rate per level, on top of the base factor.
    static constexpr float levelUpStatPlusRate = 0.15f;
    static constexpr float levelUpStatDefaultVariable = 1.0f;

    // Volumes 0..1.
    static inline FloatPref VolumeEffect{"VolumeEffect", 1.0f};
    static inline FloatPref VolumeMusic{"VolumeMusic", 1.0f};

    // Two-letter code of the device's language ("kr", "us", ...). Languages without a code of their own
    // (Simplified and Traditional Chinese, Hindi) answer "US", upper-case; the caller lower-cases it.
    static std::string GetSystemLanguageLetter();
};
