/*
 * Runs the result screen: Awake saves the totals and hides the animated widgets, then Start
 * launches ShowResultCo, which counts up the score, records a new best, pays the rewards and
 * reveals the buttons. Experience goes through GetExp, whose bar animation calls back into LevelUp
 * and GetExp until everything is spent, while isExpAnimation holds the sequence back. The button
 * handlers leave for home, refill plays with books or an ad, pay the ad bonus, or go through
 * NextStagePlay, which prepares the next stage before loading its scene.
 */
#include "game/results/CtrResult.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Url.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/RewardGetSystem.hpp"
#include "game/results/ResultRewards.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float kRibbonSeconds = 0.35f;
constexpr float kRibbonPause = 0.2f;
constexpr float kCoinPopSeconds = 0.2f;
constexpr float kButtonSeconds = 0.25f;
constexpr float kBeforeButtons = 0.2f;
constexpr float kBetweenButtons = 0.1f;
constexpr float kBlinkSeconds = 0.25f;
constexpr float kRefillAdPause = 0.5f;
constexpr int kFirstRatingGame = 20;
constexpr int kSecondRatingGame = 40;
constexpr int kRatingStage = 6;

void SetScale(const dv::Ref<dv::GameObject>& object, float scale) {
    if (object) object->transform().setLocalScale({scale, scale, scale});
}

void Show(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const dv::Ref<dv::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

void SetAlpha(dv::Text& label, float alpha) {
    dv::Color c = label.color();
    c.a = alpha;
    label.setColor(c);
}

// A record with level 0 or less counts as level 1.
int Level() {
    return std::max(1, static_cast<int>(GameData::PlayerLevel));
}

void IsTouch(bool value) {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->IsTouch(value);
}

void Load(const std::string& scene) {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(scene, false);
}

std::string Separated(int value) {
    return Utility::ChangeThousandsSeparator(value);
}

// The %g format keeps six significant digits and drops trailing zeros, so 12.50 is logged as 12.5.
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// Takes the stage's index in the difficulty table. Up to 1 it is the tutorial scene, and from 2 to
// 12 BossStage alone decides.
PlaySceneChoice CtrResult::ChooseNextStageScene(int c) {
    if (c <= 1) return {Data::scene_tutoPlay, false};
    if (c <= 12) {
        if (BossStage::IsBossStage(c)) return {Data::scene_play8Line, true};
        return {Data::scene_play, false};
    }
    // From 13 on the place in the cycle decides: 0 is a boss, while 4 and 5 use the scene of the
    // earlier bosses without being one. The scene name therefore doesn't tell whether a stage is a
    // boss, and the flag has to travel with it.
    const int step = BossStage::PlaceInCycle(c);
    if (step == 0) return {Data::scene_play10Line, true};
    if (step == 4 || step == 5) return {Data::scene_play8Line, false};
    return {Data::scene_play, false};
}

// Stage 6 asks on each result, the game counts only when they are exactly 20 or 40. Start stops
// asking once GiveStarRating is set.
bool CtrResult::AsksForRating(int stageNo, int gamesPlayed) {
    return stageNo == kRatingStage || gamesPlayed == kFirstRatingGame || gamesPlayed == kSecondRatingGame;
}

const StageDifficultDataobject& CtrResult::table() const {
    // Static, because the function returns a reference that must stay valid when there is neither
    // a table on the component nor a shared asset.
    static const StageDifficultDataobject kEmpty;
    if (data) return *data;
    const StageDifficultDataobject* asset = StageDifficultDataobject::Asset();
    return asset ? *asset : kEmpty;
}

void CtrResult::Awake() {
    CtrBase::Awake();
    PlayManager* playManager = PlayManager::Instance();
    if (playManager) {
        // Counted before the save, so the stored total includes the game that has just ended.
        playManager->countPlay += 1;
        GameData::SaveData({.countPlay = playManager->countPlay,
                            .countBreakeBrick = playManager->countBreakeBrick,
                            .countAllClear = playManager->countAllClear,
                            .countLuckyBonus = playManager->countLuckyBonus,
                            .countHighestCombo = playManager->countHighestCombo});
    }

    // These stay active at scale 0; ShowResultCo and GetCoin later grow them to 1.
    SetScale(objRibon, 0);
    SetScale(buttonHome, 0);
    SetScale(buttonPlay, 0);
    SetScale(coinObject, 0);
    if (levelupText) SetAlpha(*levelupText, 0);

    if (slideExpBar) slideExpBar->setValue(GameData::PlayerExp / GameData::PlayerMaxExp());
    SetText(textLv, std::to_string(Level()));

    // The old best is read here and the record left alone, because ShowResultCo compares against
    // it and counts up from it.
    bestScore = GameData::BestScore;
    score = playManager ? playManager->score : 0;
    GameData::Score = score;
    turn = playManager ? playManager->turn : 0;
    GameData::Turn = turn;

    SetText(textTurn, "Turn " + std::to_string(turn));
    SetText(textBestScore, Separated(bestScore));
    SetText(textStage, std::to_string(GameData::SelectStageNo));
    if (GameData::BossStage) {
        Show(BossStageIcon, true);
        SetText(BonusText, "Boss Bonus!");
    }
}

void CtrResult::Start() {
    CtrBase::Start();
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Show();
    UiKit::PlayEffect(SoundList::sound_gameover_sfx_default);
    gameObject().SetActive(true);

    const LimitManager* limit = LimitManager::Instance();
    // Read before the sequence starts, because ShowResultCo clears IsFirstClear after paying the
    // first-clear extras.
    Show(AdditionalRewardButton, limit && limit->CanWatchRewardAd() && !isTutorial && GameData::IsFirstClear);
    StartSequence(ShowResultCo());
    if (!GameData::GiveStarRating && AsksForRating(GameData::SelectStageNo, GameData::NumberOfGamePlayed)) {
        Show(giveRatingPanel, true);
    }
}

void CtrResult::Update() {
    // Escape is ignored while isShow is set, so it can't leave the screen before the rewards are
    // paid and the buttons are shown.
    if (dv::Input::GetKey(dv::KeyCode::Escape) && !isShow) Click_Home();
}

dv::Sequence CtrResult::ShowResultCo() {
    isShow = true;
    // The real score is kept aside, because the tween rewrites the member from 0 upwards while the
    // label follows it.
    const int s = score;
    dv::Ref<CtrResult> self(this);
    // The tweens write through the component, which outlives them (they are stopped with it).
    dv::DOTweenValue(0, s, kCountSeconds,
                     [self](int value) {
                         if (self) self->score = value;
                     })
        .SetEase(dv::Ease::Linear)
        .SetTarget(this);
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlayEffectLoop(SoundList::sound_result_sfx_score);
    for (float countdown = kCountSeconds; countdown > 0;) {
        countdown -= dv::Time::deltaTime();
        SetText(textScore, Separated(score));
        co_await dv::NextFrame();
    }
    // The tween and this countdown need not end on the same frame, so the exact value is set once
    // more.
    score = s;
    SetText(textScore, Separated(s));

    // Equalling the old best is not a new record.
    if (s > bestScore) {
        if (sound) sound->PlayEffectLoop(SoundList::sound_result_sfx_score);
        if (PlayManager* playManager = PlayManager::Instance()) playManager->CameraSoundLoop();
        Show(objRibon, true);
        UiKit::PlayEffect(SoundList::sound_gameover_sfx_newhighscore);
        if (objRibon) dv::DOScale(objRibon->transform(), 1.0f, kRibbonSeconds).SetEase(dv::Ease::OutBack);
        co_await dv::Wait(kRibbonPause);
        // Counts from the old best to the new one, for example from 1200 to 1500, and the record
        // is written only when the count is over.
        dv::DOTweenValue(bestScore, s, kCountSeconds,
                         [self](int value) {
                             if (self) self->bestScore = value;
                         })
            .SetEase(dv::Ease::Linear)
            .SetTarget(this);
        for (float countdown = kCountSeconds; countdown > 0;) {
            countdown -= dv::Time::deltaTime();
            SetText(textBestScore, Separated(bestScore));
            co_await dv::NextFrame();
        }
        bestScore = s;
        SetText(textBestScore, Separated(s));
        GameData::BestScore = s;
        GameData::BestTurn = turn;
    }
    // Stops the counting sound on both paths, with or without a new best.
    if (sound) sound->StopEffectLoop();

    PlayManager* playManager = PlayManager::Instance();
    const int broken = playManager ? playManager->countBreakeBrick : 0;
    const bool boss = GameData::BossStage;
    const ResultRewards rewards = ComputeResultRewards(
        turn, s, playManager ? playManager->countLuckyBonus : 0, playManager ? playManager->countAllClear : 0,
        GameData::PlayerMaxExp(), broken, boss);
    if (!rewards.none) {
        dv::Log::Info("(exp_vTurn * sTurn) = " + FloatText(rewards.turnExp));
        dv::Log::Info("(exp_vScore * sScore) = " + FloatText(rewards.scoreExp));
        dv::Log::Info("(exp_vLucky * sLucky)= " + FloatText(rewards.luckyExp));
        dv::Log::Info("(exp_vAllClear * sAllClear) = " + FloatText(rewards.allClearExp));
        dv::Log::Info(" (GameData.PlayerMaxExp * 0.2f)= " + FloatText(rewards.levelExp));
        dv::Log::Info("get exp = " + FloatText(rewards.exp));
        // Returns while the bar may still be moving; the wait on isExpAnimation below keeps the
        // buttons back until the level-ups are done.
        GetExp(rewards.exp);
        GetCoin(rewards.coin);
        if (GameData::IsFirstClear) {
            GetGem(FirstClearGems(boss));
            if (boss) GetBook(1);
            // Cleared after paying, so the gems and the boss's book are given once for this clear.
            GameData::IsFirstClear = false;
        }
    }

    while (isExpAnimation) co_await dv::NextFrame();
    co_await dv::Wait(kBeforeButtons);
    if (buttonHome) dv::DOScale(buttonHome->transform(), 1.0f, kButtonSeconds).SetEase(dv::Ease::OutCubic);
    co_await dv::Wait(kBetweenButtons);
    if (buttonPlay) dv::DOScale(buttonPlay->transform(), 1.0f, kButtonSeconds).SetEase(dv::Ease::OutCubic);
    isShow = false;
}

// Adds experience and animates the bar, one level per call. With 80 of 100 and 50 added, the bar
// fills, LevelUp resets it, and the remaining 30 go through GetExp again against the new level's
// maximum.
void CtrResult::GetExp(float addexp) {
    dv::Log::Info("addexp : " + FloatText(addexp));
    if (sliderAnim) {
        // The bar is still moving: this experience waits for it and its level-ups instead of being lost.
        pendingExp_ += addexp;
        return;
    }
    // sliderAnim guards a single run of the bar; isExpAnimation spans the whole series of runs,
    // including those still waiting.
    sliderAnim = true;
    isExpAnimation = true;
    const float x = GameData::PlayerExp + addexp;
    const float m = GameData::PlayerMaxExp();
    dv::Ref<CtrResult> self(this);
    // The argument is what is left over after a level-up; -1 means no level was reached, and 0
    // that the maximum was hit exactly.
    auto done = [self](float carried) {
        if (!self) return;
        // Cleared before anything else, or the GetExp call below would put the carried experience
        // in the waiting pile.
        self->sliderAnim = false;
        if (carried < 0) {
            self->EndExpAnimation();
            return;
        }
        self->LevelUp();
        if (carried != 0) {
            self->GetExp(carried);
        } else {
            self->EndExpAnimation();
        }
    };
    if (x >= m) {
        const float carried = x - m;
        if (slideExpBar) {
            dv::DOValue(*slideExpBar, 1.0f, kBarSeconds)
                .SetEase(dv::Ease::Linear)
                .OnComplete([done, carried] { done(carried); });
        } else {
            // Without a bar the same steps run at once, so levels are gained even when the slider
            // is not set.
            done(carried);
        }
        return;
    }
    // The record gets the new value before the bar moves; the animation only catches up with it.
    GameData::PlayerExp = x;
    if (slideExpBar) {
        dv::DOValue(*slideExpBar, x / m, kBarSeconds).SetEase(dv::Ease::Linear).OnComplete([done] {
            done(-1);
        });
    } else {
        done(-1);
    }
}

void CtrResult::EndExpAnimation() {
    if (pendingExp_ > 0) {
        // The waiting sum is emptied before GetExp runs, so it can't be paid twice. isExpAnimation
        // stays set, because more experience is about to move.
        const float waiting = pendingExp_;
        pendingExp_ = 0;
        GetExp(waiting);
        return;
    }
    isExpAnimation = false;
}

void CtrResult::LevelUp() {
    UiKit::PlayEffect(SoundList::sound_result_sfx_levelup);
    // The active check starts the endless blink once, however many levels are gained in a row.
    if (levelupText && !levelupText->gameObject().activeSelf()) {
        levelupText->gameObject().SetActive(true);
        SetAlpha(*levelupText, 0);
        dv::DOFade(*levelupText, 1.0f, kBlinkSeconds)
            .SetEase(dv::Ease::Linear)
            .SetLoops(-1, dv::LoopType::Yoyo);
    }
    if (RewardGetSystem* window = RewardGetSystem::instance()) {
        window->AddReward(ItemGetType::Coin, kLevelUpCoin);
        window->AddReward(ItemGetType::Gem, kLevelUpGem);
        window->AddReward(ItemGetType::Book, kLevelUpBook);
        if (isTutorial) window->AddReward(ItemGetType::Coin, kTutorialLevelUpCoin);
        window->RewardOn(!isTutorial);
    }
    // The level rises before GetExp handles the carried part, so that part is measured against the
    // new level's PlayerMaxExp. A stored level of 0 counts as 1 and becomes 2.
    GameData::PlayerLevel = Level() + 1;
    GameData::PlayerExp = 0;
    if (slideExpBar) {
        // A tween still running on the bar would write over the reset to 0.
        dv::DOKill(*slideExpBar);
        slideExpBar->setValue(0);
    }
    SetText(textLv, std::to_string(Level()));
}

void CtrResult::GetCoin(int value) {
    // The label shows the amount just gained, not the balance, so the ad bonus replaces the figure
    // from the result.
    SetText(textCoin, Separated(value));
    GameData::Coin += value;
    if (coinObject) dv::DOScale(coinObject->transform(), 1.0f, kCoinPopSeconds).SetEase(dv::Ease::OutBack);
}

void CtrResult::GetGem(int value) {
    GameData::Gem += value;
    SetText(textGem, Separated(value));
    Show(gemObject, true);
}

void CtrResult::GetBook(int value) {
    GameData::Book += value;
    SetText(textBook, Separated(value));
    Show(bookObject, true);
}

void CtrResult::Click_Home() {
    // Touches go off first, so no second press arrives while the next scene loads.
    IsTouch(false);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    Load(Data::scene_home);
}

void CtrResult::Click_TutoHome() {
    IsTouch(false);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    Load(Data::scene_home_Tuto2);
}

void CtrResult::RePlay() {
    Load(Data::scene_play);
}

void CtrResult::ClickReplay() {
    IsTouch(false);
}

void CtrResult::Click_Play() {
    LimitManager* limit = LimitManager::Instance();
    // With a play left the next stage starts straight away; otherwise, or without a LimitManager,
    // the recharge popup opens.
    if (limit && limit->playCount > 0) {
        NextStagePlay();
        return;
    }
    if (limit) {
        const auto left = limit->GetTimeRemainingToRecharge();
        const auto hours = std::chrono::duration_cast<std::chrono::hours>(left);
        // The whole hours are taken off first: 65 minutes left become 1 and 5, shown as "01:05".
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left - hours);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hours.count()),
                      static_cast<int>(minutes.count()));
        SetText(RechargeTimeText, text);
    }
    Show(PlayCountRechargePopUp, true);
    if (AdPlayGetButton && GameData::PlayGetByAdCount > kMaxPlayRefillsByAd)
        AdPlayGetButton->SetActive(false);
}

void CtrResult::AddRewardButton() {
    // Touches stay on: the ad manager's background already keeps presses off the screen, and the
    // video's own close button must still be pressable (an ad that is given back never calls back).
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    // The ad finishes much later, when this screen may be gone, so the callback tests the
    // reference first.
    dv::Ref<CtrResult> self(this);
    ads->AdOn(
        [self] {
            if (self) self->CompleteAddReward();
        },
        AdmobManager::kClearBonus);
}

void CtrResult::CompleteAddReward() {
    IsTouch(true);
    const float x = GameData::PlayerMaxExp() * kAdBonusExpShare;
    if (LimitManager* limit = LimitManager::Instance()) limit->WatchRewardAdAndReward();
    UiKit::PlayEffect(SoundList::sound_common_sfx_gem);
    dv::Log::Info("complete exp = " + FloatText(x));
    // If the bar is still moving, this share is kept in pendingExp_ and paid when the current run
    // ends.
    GetExp(x);
    GetGem(kAdBonusGem);
    GetCoin(kAdBonusCoin);
    // Hiding the button keeps the bonus to one per result screen.
    Show(AdditionalRewardButton, false);
}

void CtrResult::BuyPlayCountByGem() {
    // The price is taken in books. Holding exactly the price is enough, and with fewer only the
    // error sound plays and the popup stays open.
    if (GameData::Book < Data::PlayByBookPrice) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    GameData::Book -= Data::PlayByBookPrice;
    if (LimitManager* limit = LimitManager::Instance()) limit->RechargePlayCount(Data::maxPlayCount);
    Show(PlayCountRechargePopUp, false);
    NextStagePlay();
}

void CtrResult::BuyPlayCountByAd() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    dv::Ref<CtrResult> self(this);
    ads->AdOn(
        [self] {
            if (self) self->CompleteAdGetPlayCount();
        },
        AdmobManager::kPlayCount);
}

void CtrResult::CompleteAdGetPlayCount() {
    StartSequence(CompleteAdGetPlayCountCo());
}

dv::Sequence CtrResult::CompleteAdGetPlayCountCo() {
    co_await dv::Wait(kRefillAdPause);
    // Counted only after the ad has completed, so one that is broken off does not use up a refill.
    GameData::PlayGetByAdCount += 1;
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    if (LimitManager* limit = LimitManager::Instance()) limit->RechargePlayCount(Data::maxPlayCount);
    Show(PlayCountRechargePopUp, false);
    NextStagePlay();
}

// Moves the selection on by one stage and fills the GameData fields for it before the scene loads.
// Every way to play on ends here: a play in hand, a refill with books and a refill by ad.
void CtrResult::NextStagePlay() {
    IsTouch(false);
    GameData::SelectStageNo = GameData::SelectStageNo + 1;
    const StageDifficultDataobject& stages = table();
    // The scene is chosen by the table index, not by the stage number, while the turns and block
    // health come from the entry itself.
    const int c = stages.EntryIndex(GameData::SelectStageNo);
    const StageDifficultData& entry = stages.Entry(GameData::SelectStageNo);
    GameData::SelectStageTurnCount = entry.TurnAmount;
    GameData::SelectStageStartHealth = entry.StartBlockHealth;
    UiKit::PlayEffect(SoundList::sound_common_sfx_swipe);
    GameData::BossStage = false;
    const PlaySceneChoice choice = ChooseNextStageScene(c);
    GameData::BossStage = choice.bossStage;
    dv::Log::Info("Next stage " + std::to_string(GameData::SelectStageNo) +
                  (choice.bossStage ? " (boss)" : "") + " in " + choice.sceneName);
    Load(choice.sceneName);
}

void CtrResult::Click_Review() {
    dv::Url::Open(Data::url_app);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

void CtrResult::GiveStartReview() {
    // Marked on the press itself, so later result screens no longer show the rating panel.
    GameData::GiveStarRating = true;
    Click_Review();
}

// Closing leaves GiveStarRating as it was, so the panel can come back at the next occasion.
void CtrResult::CloseRatingPanel() {
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    Show(giveRatingPanel, false);
}

void CtrResult::CloseRechargePopUp() {
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    Show(PlayCountRechargePopUp, false);
}
