#pragma once

#include "game/frame/CtrBase.hpp"
#include "game/stages/StageField.hpp"

#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sequence/Sequence.hpp"

#include <array>
#include <memory>
#include <vector>

namespace dv {
class AudioClip;
class AudioPlayer;
class GameObject;
class Image;
}  // namespace dv

class TiltCamera;
class ButtonRocket;

// The play scene's controller: sets a run up, owns the turn cycle, ends the run at game over or
// stage clear, grants the one continue per run and limits how many ball sounds overlap.
class CtrGame : public CtrBase, public StageField {
  public:
    // Run state.
    bool isStart = false;
    bool isGameOver = false;
    // Points of the turn in progress; banked into the run's score at the next turn change.
    int turnScore = 0;
    int turnCount = 1;
    bool isContinue = false;
    // The turn's combo, 0..10.
    int comboCount = 0;
    // The turn that just ended cleared the field.
    bool isAllClear = false;

    // Authored: the ball sound and the play field's helpers.
    std::shared_ptr<dv::AudioPlayer> audio;
    std::shared_ptr<dv::AudioClip> clip;
    dv::Ref<TiltCamera> tiltCamera;
    dv::Ref<dv::GameObject> ContinuButton;
    dv::Ref<ButtonRocket> buttonRocket;
    // 16 backgrounds, indexed by the stage number mod 16.
    std::vector<const dv::Sprite*> backgrounds;
    dv::Ref<dv::Image> BackgroundObject;
    bool IsTuto = false;

    // Blocks in a normal row.
    int minBlockCount = 2;
    int maxBlockCount = 6;
    // Ball sounds playing right now.
    int shotSoundCount = 0;
    static constexpr int kMaxShotSounds = 3;
    int stageTurnCount = 0;
    int selectStageNo = 0;
    // A turn change or a volley is under way.
    bool isLock = false;
    // Nothing in the game clears it.
    bool isSpawn = true;

    // From this stage on, ordinary stages open with a top row too.
    static constexpr int kTopRowStage = 7;

    static CtrGame* instance();
    // Registers `game` with its scene as the CtrGame and as the stage's field.
    static void Register(CtrGame& game);

    // The opening numbers of a run from the player's damage and the stage: the blocks' base health,
    // and the health given to the top row (before the special rule doubles it).
    static int DefaultHealth(int damage, int stage);
    static int TopRowHealth(int damage, int stage, bool boss);

    // True before the run has started, while balls fly, once the run has ended, or while isLock.
    bool IsLock() const;
    void setIsLock(bool value);

    int GetNowTurnCount() const override;
    int GetMaxTurnCount() const;

    void NextTurn();
    void NextTurnMoveEnd();
    void Continue();
    void ResumeWithReward();
    // A test scene's controller replaces the game-over handling.
    virtual void GameOver();
    void GameClear() override;
    void MarkGameOver() override;
    void ReplaceTopRow(int health) override;
    void ShotSound();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    dv::Sequence StartCo();
    dv::Sequence NextTurnCo();
    dv::Sequence ContinueCo();
    // When each ball sound now playing ends (the first shotSoundCount entries).
    std::array<double, kMaxShotSounds> shotSoundEnds_{};
};
