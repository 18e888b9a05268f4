#include "game/scenes/PlayRun.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"

namespace {
constexpr int kBossEvery = 6;
}

PlaySceneChoice ChoosePlayScene(int stageNo, bool isBoss) {
    const int c = stageNo;
    if (c == 1) return {Data::scene_tutoPlay, false};
    if (c >= 2 && c <= 6) {
        if (isBoss) return {Data::scene_play8Line, true};
        if (c == 3 || c == 5) return {Data::scene_play8Line, false};
        return {Data::scene_play, false};
    }
    if (c >= 7) {
        if (isBoss) return {Data::scene_play10Line, true};
        const int step = c % kBossEvery;
        if (step == 4 || step == 5) return {Data::scene_play10Line, false};
        if (step == 2 || step == 3) return {Data::scene_play8Line, false};
    }
    return {Data::scene_play, false};
}

void StartRun(const RunRequest& request) {
    const PlaySceneChoice choice = ChoosePlayScene(request.stageNo, request.isBoss);
    GameData::SelectStageNo = request.stageNo;
    GameData::SelectStageTurnCount = request.turnAmount;
    GameData::BossStage = choice.bossStage;
    if (request.characterIndex) GameData::SelectBallNum = *request.characterIndex;
    dv::Log::Info("Starting stage " + std::to_string(request.stageNo) + (choice.bossStage ? " (boss)" : "") +
                  " in " + choice.sceneName);
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(choice.sceneName, false);
}

void RunStarter::Start() {
    StartRun(request);
}
