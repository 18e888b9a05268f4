#include "game/scenes/PlayRun.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/GameData.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

void StartRun(const RunRequest& request) {
    if (request.characterIndex) GameData::SelectBallNum = *request.characterIndex;
    const StageDifficultDataobject* table = StageDifficultDataobject::Asset();
    // Fixtures that build a play scene without the whole start-up load the table on first use.
    if (!table && StageDifficultDataobject::LoadAsset()) table = StageDifficultDataobject::Asset();
    static const StageDifficultDataobject kEmpty;
    SelectStage(table ? *table : kEmpty, request.stageNo, request.isBoss);
}

void RunStarter::Start() {
    StartRun(request);
}
