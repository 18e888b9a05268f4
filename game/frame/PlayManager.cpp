/*
 * Moves the game between scenes and keeps the state that outlives them. LoadScene is the gate: it
 * refuses while isLoadScene is set, spends a play for a play scene, raises the flag and starts
 * LoadSceneCo. That sequence covers the screen, swaps the scene and only then lowers the flag and
 * turns touch back on. SceneCheck rereads the active scene at creation and after a load. The
 * camera sounds run as separate sequences, and a finished load stops the looping one.
 */
#include "game/frame/PlayManager.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GameService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/FrameHooks.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/UiKit.hpp"

namespace {

// The old scene stays under the cover this long before it is dropped.
constexpr double kCoverSeconds = 0.6;
// An asynchronous load reports this progress once only the activation is left.
constexpr float kLoadedProgress = 0.9f;
constexpr int kCameraSoundBurst = 5;
constexpr float kCameraSoundMinGap = 0.1f;
constexpr float kCameraSoundMaxGap = 0.3f;

void ShowLoadingCover() {
    if (const auto& show = FrameHooks::Get().showLoadingCover) show();
}

}  // namespace

CtrBase* PlayManager::currentBase() const {
    return _ctrBase.get();
}

void PlayManager::currentBase(CtrBase* value) {
    _ctrBase = value;
}

void PlayManager::Awake() {
    SceneCheck();
    // Creates the overlay only when there is none yet, so one that is already assigned is kept.
    if (!commonUI) CreateCommonUI();
}

void PlayManager::OnDestroy() {
    Singleton<PlayManager>::OnDestroy();
}

void PlayManager::CreateCommonUI() {
    // As the manager's child the overlay survives every scene load with it.
    if (const auto& create = FrameHooks::Get().createCommonUI) commonUI = create(transform());
}

bool PlayManager::IsPlayScene(const std::string& sceneName) {
    return sceneName == Data::scene_play || sceneName == Data::scene_play8Line ||
           sceneName == Data::scene_play10Line;
}

void PlayManager::LoadScene(const std::string& sceneName, bool isRefresh) {
    // This comes before the refusal below, so even an ignored request puts the music back to
    // normal pitch.
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->activeBGM)
        sound->activeBGM->setPitch(1.0f);
    // Refused before the allowance is asked: a second tap on a play button while the first load runs
    // must not cost a second play.
    if (isLoadScene) return;
    if (IsPlayScene(sceneName)) {
        // With no play left the scene loads all the same; the buttons that start runs check first.
        if (const auto& spend = FrameHooks::Get().spendPlay) spend();
    }
    // Raised before the sequence starts, so that a further request is refused from here on,
    // including during the cover's wait.
    isLoadScene = true;
    dv::Time::setTimeScale(1.0f);
    StartSequence(LoadSceneCo(sceneName, isRefresh));
}

// The name is taken by value because the sequence outlives the LoadScene call that passed it, and
// a reference could dangle after the first wait.
dv::Sequence PlayManager::LoadSceneCo(std::string sceneName, bool) {
    ShowLoadingCover();
    co_await dv::Wait(kCoverSeconds);
    PoolManager::DestroyAllInactive(false);

    auto operation = dv::SceneManager::LoadSceneAsync(sceneName);
    // Activation is held back while progress is below 0.9. Once it gets there, one more frame
    // passes, activation is allowed, and the loop then waits frame by frame until isDone.
    while (!operation->isDone) {
        if (operation->progress < kLoadedProgress) {
            operation->allowSceneActivation = false;
            co_await dv::NextFrame();
        } else {
            co_await dv::NextFrame();
            operation->allowSceneActivation = true;
            co_await dv::NextFrame();
        }
    }

    // Has to follow the loop: before the load is done, the active scene could still be the old
    // one.
    SceneCheck();
    if (cameraSequence.isRunning()) {
        isCameraSound = false;
        StopSequence(cameraSequence);
        cameraSequence = {};
    }
    // Lowered only after the scene check and the sound cleanup, so the next request starts from
    // settled state.
    isLoadScene = false;
    dv::Time::setTimeScale(1.0f);
    // Undoes any IsTouch(false) left over from the old scene, which would otherwise leave the new
    // one without UI touch.
    IsTouch(true);
}

void PlayManager::SceneCheck() {
    const std::string& name = dv::SceneManager::GetActiveScene().name();
    if (name == Data::scene_home) {
        sceneType = SceneType::Home;
    } else if (name == Data::scene_play) {
        sceneType = SceneType::Play;
    } else if (name == Data::scene_result) {
        sceneType = SceneType::Result;
    }
}

std::string PlayManager::GetSceneName() {
    scene = &dv::SceneManager::GetActiveScene();
    return scene->name();
}

void PlayManager::IsTouch(bool value) {
    dv::EventSystem::SetEnabled(value);
}

void PlayManager::CameraSound() {
    StartSequence(CameraSoundCo());
}

dv::Sequence PlayManager::CameraSoundCo() {
    for (int i = 0; i < kCameraSoundBurst; ++i) {
        UiKit::PlayEffect(SoundList::sound_gameover_sfx_cameraflash());
        // The gap also follows the fifth shutter, so the sequence runs for about 0.5 to 1.5
        // seconds in all.
        co_await dv::Wait(dv::EffectRandom::Range(kCameraSoundMinGap, kCameraSoundMaxGap));
    }
}

void PlayManager::CameraSoundLoop() {
    // Must be set before the sequence starts, since the loop tests it before its first sound. The
    // handle is kept so that LoadSceneCo can stop the loop in the middle of a wait.
    isCameraSound = true;
    cameraSequence = StartSequence(CameraSoundLoopCo());
}

dv::Sequence PlayManager::CameraSoundLoopCo() {
    // Clearing the flag alone ends the loop only after the current gap, up to 0.3 seconds later.
    while (isCameraSound) {
        UiKit::PlayEffect(SoundList::sound_gameover_sfx_cameraflash());
        co_await dv::Wait(dv::EffectRandom::Range(kCameraSoundMinGap, kCameraSoundMaxGap));
    }
}

void PlayManager::ShowLeaderboardUI() {
    if (dv::GameService::IsSignedIn()) {
        dv::GameService::ShowLeaderboard();
        return;
    }
    // The leaderboard opens as soon as the sign-in succeeds, without a second tap; a failed
    // sign-in shows nothing.
    dv::GameService::SignIn([](bool success) {
        if (success) dv::GameService::ShowLeaderboard();
    });
}

void PlayManager::ReportScore(int) {}

void PlayManager::ReportTurn(int) {}
