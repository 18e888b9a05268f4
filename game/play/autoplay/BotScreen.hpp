#pragma once

class BotFinger;

// How many runs the whole-game bot still wants, and whether it has finished.
struct BotPlan {
    int runsWanted = 1;
    int runsDone = 0;
    // Set by the screen that decides the game is over for the bot (home with nothing left to play).
    bool finished = false;

    bool wantsAnotherRun() const { return runsDone < runsWanted; }
};

// One screen of the game as the bot plays it. Each frame the bot asks its screens in turn; the one
// whose screen is up presses what a player would press next (through the finger) and answers true.
// The play field itself is the AutoPlayer's.
class BotScreen {
  public:
    virtual ~BotScreen() = default;
    virtual bool Drive(BotFinger& finger, BotPlan& plan) = 0;
};
