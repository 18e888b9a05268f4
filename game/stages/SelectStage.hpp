#pragma once

#include <string>

class StageDifficultDataobject;

// Which play scene the stage list starts a stage in, and whether as a boss stage. `c` is the stage's
// table index; `isBoss` is the stage button's boss mark (every sixth stage). The result screen's next
// stage has a table of its own.
struct PlaySceneChoice {
    std::string sceneName;
    bool bossStage = false;
};
PlaySceneChoice ChooseStageListScene(int c, bool isBoss);

// Starts stage `stageNo` as the stage list does: writes the run state (stage number, the table's turn
// amount and start health, the boss flag) and asks PlayManager for the play scene. The command line's
// --stage goes through here too, so both read one table.
void SelectStage(const StageDifficultDataobject& data, int stageNo, bool isBoss);
