#pragma once

// Every sixth stage is a boss stage: 6, 12, 18, ... The stage list, the field a stage is played on, its
// enemy, its music and the blocks' special look all count stages in these cycles of six.
namespace BossStage {

inline constexpr int kEvery = 6;

// Whether the stage is a boss stage by its number (a boss stage may still be played without its boss).
constexpr bool IsBossStage(int stageNo) {
    return stageNo % kEvery == 0;
}

// The stage's place in its cycle: 0 for the boss stage, 1..5 for the stages after it.
constexpr int PlaceInCycle(int stageNo) {
    return stageNo % kEvery;
}

// Which cycle the stage is in, counted by the boss stages at or below it: stages 6..11 are in cycle 1.
constexpr int CycleOf(int stageNo) {
    return stageNo / kEvery;
}

}  // namespace BossStage
