#pragma once

#include "engine/core/Component.hpp"

#include <optional>
#include <string>

// Which play scene a stage is played in, and whether as a boss stage: the stage list's rule. `stageNo`
// is the entry of the stage table; stages past the table's end use its last entry.
struct PlaySceneChoice {
    std::string sceneName;
    bool bossStage = false;
};
PlaySceneChoice ChoosePlayScene(int stageNo, bool isBoss);

// A run as the stage list starts one.
struct RunRequest {
    int stageNo = 1;
    // The stage button's boss mark (every sixth stage).
    bool isBoss = false;
    // The stage table's turn amount; nothing in a run reads it.
    int turnAmount = 0;
    // The catalogue position of the character to play with; the record's choice when unset.
    std::optional<int> characterIndex;
};

// Writes the run state into the player record (stage, turn amount, boss flag, character) and asks
// PlayManager for the chosen play scene, behind the loading cover, like a stage button does.
void StartRun(const RunRequest& request);

// Starts its request on its first frame: the opening of a run straight from the command line.
class RunStarter : public dv::Component {
  public:
    RunRequest request;

    void Start() override;
};
