/*
 * Chooses a play scene for a stage and starts the run. SelectStage writes the stage number, limits
 * and boss flag to GameData, and only then asks for the scene, so the state is complete before the
 * load begins.
 */
#include "game/stages/SelectStage.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

PlaySceneChoice ChooseStageListScene(int c, bool isBoss) {
    // The boss mark is ignored for index 1, so the first stage is never a boss stage.
    if (c == 1) return {Data::scene_tutoPlay, false};
    if (c >= 2 && c <= 6) {
        if (isBoss) return {Data::scene_play8Line, true};
        if (c == 3 || c == 5) return {Data::scene_play8Line, false};
        return {Data::scene_play, false};
    }
    if (c >= 7) {
        if (isBoss) return {Data::scene_play10Line, true};
        // Only places 2 to 5 are picked out here; any other place falls through to the plain play
        // scene below.
        const int step = BossStage::PlaceInCycle(c);
        if (step == 4 || step == 5) return {Data::scene_play10Line, false};
        if (step == 2 || step == 3) return {Data::scene_play8Line, false};
    }
    return {Data::scene_play, false};
}

void SelectStage(const StageDifficultDataobject& data, int stageNo, bool isBoss) {
    GameData::SelectStageNo = stageNo;
    // The scene follows the clamped index, not the stage number: if the table ends at entry 5,
    // stage 20 has c = 5 and, without a boss mark, gets the 8-line scene.
    const int c = data.EntryIndex(stageNo);
    const StageDifficultData& entry = data.Entry(stageNo);
    GameData::SelectStageTurnCount = entry.TurnAmount;
    GameData::SelectStageStartHealth = entry.StartBlockHealth;
    UiKit::PlayEffect(SoundList::sound_common_sfx_swipe);
    GameData::BossStage = false;
    const PlaySceneChoice choice = ChooseStageListScene(c, isBoss);
    GameData::BossStage = choice.bossStage;
    dv::Log::Info("Starting stage " + std::to_string(stageNo) + (choice.bossStage ? " (boss)" : "") + " in " +
                  choice.sceneName);
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(choice.sceneName, false);
}
