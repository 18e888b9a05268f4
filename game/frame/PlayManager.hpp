#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/SceneType.hpp"
#include "game/frame/Singleton.hpp"

#include <string>

class CommonUI;
class CtrBase;
class PanelBase;

namespace dv {
class Scene;
}

// Loads the scenes (behind the loading cover, asynchronously), knows which kind of scene is active,
// keeps the counters of the run in progress, owns the shared overlay and switches UI touch on and off.
// Created on first use (in the splash scene) and kept until the app quits.
class PlayManager : public Singleton<PlayManager> {
  public:
    static constexpr const char* kTypeName = "PlayManager";

    // Set by SceneCheck at creation and after every load; only the home, play and result scenes
    // change it.
    SceneType sceneType = SceneType::None;
    // From an accepted LoadScene until the new scene is in; a second request meanwhile is ignored.
    bool isLoadScene = false;
    int score = 0;
    // The turn reached when the run ended.
    int turn = 0;
    // Asks the next play scene to resume the stored turn and score.
    bool isSaveGameStart = false;
    // The overlay fades its full-screen image in once, when the app opens (the splash sets it).
    bool isFade = false;
    // The run's statistics, zeroed when a play scene is created and banked by the result screen.
    int countPlay = 0;
    int countBreakeBrick = 0;
    int countAllClear = 0;
    int countLuckyBonus = 0;
    int countHighestCombo = 0;
    // A popup built on PopupBase is open.
    bool isPopupOn = false;
    // The open home panel, or empty.
    dv::Ref<PanelBase> panelBase;
    // The shared overlay, a child of this manager.
    dv::Ref<CommonUI> commonUI;
    // The active scene as GetSceneName last read it; only good until the next load replaces it.
    const dv::Scene* scene = nullptr;
    dv::Ref<CtrBase> _ctrBase;
    // The camera-shutter loop, while it runs.
    dv::SequenceHandle cameraSequence;
    bool isCameraSound = false;

    // The active scene's controller, as it registered itself.
    CtrBase* currentBase() const;
    void currentBase(CtrBase* value);

    void Awake() override;
    void OnDestroy() override;

    // Requests a scene change. A play scene uses up one play of the allowance (none when none is
    // left; the scene loads all the same). `isRefresh` has no effect.
    void LoadScene(const std::string& sceneName, bool isRefresh = false);
    // The load itself: cover, 0.6 s, idle pooled copies dropped, the scene loaded asynchronously.
    dv::Sequence LoadSceneCo(std::string sceneName, bool isRefresh);
    void SceneCheck();
    std::string GetSceneName();
    // Switches every UI touch on or off.
    void IsTouch(bool value);

    // Five camera shutters at random short intervals.
    void CameraSound();
    // Camera shutters until the next scene load has finished.
    void CameraSoundLoop();

    void ShowLeaderboardUI();
    // Scores are not submitted anywhere.
    void ReportScore(int score);
    void ReportTurn(int turn);

    static bool IsPlayScene(const std::string& sceneName);

  private:
    dv::Sequence CameraSoundCo();
    dv::Sequence CameraSoundLoopCo();
    void CreateCommonUI();
};
