#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/stages/SelectStage.hpp"

class StageDifficultDataobject;

namespace dv {
class GameObject;
class Slider;
class Text;
}  // namespace dv

// The result screen after every run: it banks the run's counters, counts the score up, marks a new
// best score, pays experience and coins (and the first-clear gems and book), plays the level-ups with
// their reward windows, offers an ad for a bonus after a first clear, asks for a rating at fixed
// moments, and leads home or on to the next stage (refilling the plays when none is left). The
// tutorial's result is the same screen with isTutorial.
class CtrResult : public CtrBase {
  public:
    dv::Ref<dv::GameObject> buttonHome;
    dv::Ref<dv::GameObject> buttonPlay;
    dv::Ref<dv::GameObject> giveRatingPanel;
    dv::Ref<dv::GameObject> AdPlayGetButton;
    dv::Ref<dv::Text> textScore;
    dv::Ref<dv::Text> textBestScore;
    dv::Ref<dv::Text> textTurn;
    dv::Ref<dv::Text> textStage;
    dv::Ref<dv::GameObject> objRibon;
    dv::Ref<dv::GameObject> gemObject;
    dv::Ref<dv::GameObject> bookObject;
    dv::Ref<dv::GameObject> coinObject;
    dv::Ref<dv::Text> textCoin;
    dv::Ref<dv::Text> textGem;
    dv::Ref<dv::Text> textBook;
    // The stage table; the game's own one when the scene leaves it unset.
    const StageDifficultDataobject* data = nullptr;
    dv::Ref<dv::GameObject> PlayCountRechargePopUp;
    dv::Ref<dv::GameObject> AdditionalRewardButton;
    dv::Ref<dv::Text> RechargeTimeText;
    bool isTutorial = false;
    dv::Ref<dv::GameObject> BossStageIcon;
    dv::Ref<dv::Text> BonusText;
    int score = 0;
    int bestScore = 0;
    int turn = 0;
    bool sliderAnim = false;
    dv::Ref<dv::Text> levelupText;
    dv::Ref<dv::Slider> slideExpBar;
    dv::Ref<dv::Text> textLv;
    bool isExpAnimation = false;
    bool isShow = false;

    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr int kLevelUpCoin = 400;
    static constexpr int kLevelUpGem = 50;
    static constexpr int kLevelUpBook = 1;
    static constexpr int kTutorialLevelUpCoin = 1000;
    static constexpr int kAdBonusGem = 30;
    static constexpr int kAdBonusCoin = 300;
    static constexpr float kAdBonusExpShare = 0.1f;
    // Ad refills a day after which the refill popup offers only the book.
    static constexpr int kMaxPlayRefillsByAd = 3;

    // The next stage's scene, by its table index: the result screen's own table.
    static PlaySceneChoice ChooseNextStageScene(int c);
    // The rating request's moments: the first boss stage, the 20th and the 40th game.
    static bool AsksForRating(int stageNo, int gamesPlayed);

    // The opening: banks the run and fills the labels.
    void Awake() override;
    // The first frame: currency bar, bonus button, rating request, and the result sequence.
    void Start() override;
    // The back key leads home once the sequence is over.
    void Update() override;

    void GetExp(float addexp);
    void LevelUp();
    void GetCoin(int value);
    void GetGem(int value);
    void GetBook(int value);

    void Click_Home();
    void Click_TutoHome();
    void RePlay();
    void ClickReplay();
    void Click_Play();
    void AddRewardButton();
    void CompleteAddReward();
    void BuyPlayCountByGem();
    void BuyPlayCountByAd();
    void CompleteAdGetPlayCount();
    void NextStagePlay();
    void Click_Review();
    void GiveStartReview();
    // The rating request's "later" and the refill popup's close: each hides its panel.
    void CloseRatingPanel();
    void CloseRechargePopUp();

    // Experience that arrived while the bar was animating, applied when that animation ends.
    float pendingExp() const { return pendingExp_; }

  private:
    dv::Sequence ShowResultCo();
    dv::Sequence CompleteAdGetPlayCountCo();
    // The bar's animation and the level-ups it chains are over, unless experience waits.
    void EndExpAnimation();
    const StageDifficultDataobject& table() const;

    float pendingExp_ = 0;
};
