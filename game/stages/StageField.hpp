#pragma once

// What the stage's enemy and its clear popup ask of the play field they stand on. The field's turn
// loop implements it and registers it with its scene; stages/ knows the field only through this.
class StageField {
  public:
    // The play scene's field, or null outside play.
    static StageField* instance();

    virtual int GetNowTurnCount() const = 0;
    // The enemy is down: the run ends as a stage clear.
    virtual void GameClear() = 0;
    // The clear popup is up: the run takes no more turns.
    virtual void MarkGameOver() = 0;
    // A boss's attack: the top row goes and a new one of `health` takes its place.
    virtual void ReplaceTopRow(int health) = 0;

  protected:
    ~StageField() = default;
};
