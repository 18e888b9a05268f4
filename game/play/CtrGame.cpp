#include "game/play/CtrGame.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/ui/ComboEffectText.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/progression/Character.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/stages/CtrEnemy.hpp"
#include "game/stages/PopUpClear.hpp"

#include <algorithm>
#include <string>

namespace {

// The continue ad is offered at most this many times a day.
constexpr int kDailyContinueOffers = 4;
constexpr float kRowMoveSeconds = 0.2f;

int PlayerDamage() {
    const CtrEnemy* enemy = CtrEnemy::instance();
    return enemy ? enemy->playerDamage : 0;
}

void PauseMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM();
}

}  // namespace

// The opening formulas are whole-number arithmetic on purpose: "truncate(d x 0.6)" in floating point
// would let a product such as 30 x 0.3 land just under 9 and lose a point of health.
int CtrGame::DefaultHealth(int damage, int stage) {
    const int h = damage * 6 / 10 + stage * 3 / 10;
    return h == 0 ? 0 : h - 1;
}

int CtrGame::TopRowHealth(int damage, int stage, bool boss) {
    const int g = (stage * 2 / 10 + 2) + damage * 6 / 10;
    return boss ? g * 3 / 2 : g;
}

CtrGame* CtrGame::instance() {
    return SceneRegistry::Find<CtrGame>();
}

bool CtrGame::IsLock() const {
    if (!isStart || isGameOver || isLock) return true;
    const Player* player = Player::instance();
    return player && !player->activeBall.empty();
}

void CtrGame::setIsLock(bool value) {
    isLock = value;
}

void CtrGame::Register(CtrGame& game) {
    SceneRegistry::Register<CtrGame>(game);
    SceneRegistry::Register<StageField>(game, game);
}

void CtrGame::MarkGameOver() {
    isGameOver = true;
}

void CtrGame::ReplaceTopRow(int health) {
    if (CtrBlock* field = CtrBlock::instance()) {
        field->DestroTopBlock();
        field->SpawnTopBlocks(health, maxBlockCount);
    }
}

int CtrGame::GetNowTurnCount() const {
    return turnCount;
}

int CtrGame::GetMaxTurnCount() const {
    return stageTurnCount;
}

void CtrGame::Awake() {
    isLock = true;
    GameData::CheckDailyDate();
    PlayManager* manager = PlayManager::Instance();
    if (manager) {
        manager->countPlay = 0;
        manager->countBreakeBrick = 0;
        manager->countAllClear = 0;
        manager->countLuckyBonus = 0;
        manager->countHighestCombo = 0;
    }
    if (BackgroundObject && !backgrounds.empty()) {
        BackgroundObject->sprite = backgrounds[static_cast<std::size_t>(
            Utility::PositiveMod(GameData::SelectStageNo, static_cast<int>(backgrounds.size())))];
    }
    if (manager && manager->isSaveGameStart) {
        manager->isSaveGameStart = false;
        turnCount = GameData::Save_Turn;
        manager->score = GameData::Save_Score;
        if (CtrUI* ui = CtrUI::instance()) {
            if (ui->textTurn) ui->textTurn->setText(std::to_string(turnCount));
            if (ui->textScore) ui->textScore->setText(Utility::ChangeThousandsSeparator(manager->score));
        }
        if (buttonRocket) {
            // The charge stands where the turns would have brought it.
            if (buttonRocket->ReloadMaxCount() <= static_cast<float>(turnCount)) {
                buttonRocket->setReloadCount(buttonRocket->ReloadMaxCount());
                buttonRocket->Reload();
            } else {
                buttonRocket->setReloadCount(static_cast<float>(turnCount));
                buttonRocket->SetFillAmount();
            }
        }
    } else if (manager) {
        manager->score = 0;
    }
}

void CtrGame::Start() {
    StartSequence(StartCo());
}

dv::Sequence CtrGame::StartCo() {
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Hide();
    selectStageNo = GameData::SelectStageNo;
    GameData::NumberOfGamePlayed += 1;
    GameData::NumberOfDailyGamePlayed += 1;

    const int damage = PlayerDamage();
    if (CtrBlock* field = CtrBlock::instance()) field->defaultHealth = DefaultHealth(damage, selectStageNo);
    isSpawn = true;
    stageTurnCount = GameData::SelectStageTurnCount;
    if (Player* player = Player::instance()) player->SetData();

    co_await dv::Wait(0.01);
    if (CtrBlock* field = CtrBlock::instance()) field->SpwanBlock(0, turnCount);

    co_await dv::Wait(0.1);
    // Bosses always stand behind a top row; ordinary stages get one from stage 7 on.
    if (CtrBlock* field = CtrBlock::instance()) {
        if (GameData::BossStage) {
            field->SpawnTopBlocks(TopRowHealth(damage, selectStageNo, true), maxBlockCount);
        } else if (selectStageNo >= kTopRowStage) {
            field->SpawnTopBlocks(TopRowHealth(damage, selectStageNo, false), maxBlockCount - 3);
        }
    }

    co_await dv::Wait(0.5);
    isStart = true;
    isLock = false;
}

void CtrGame::NextTurn() {
    if (isGameOver) return;
    isLock = true;
    ++turnCount;
    if (CtrEnemy* enemy = CtrEnemy::instance()) enemy->SaveData();
    GameData::NumberOfDailyTurn += 1;
    GameData::NumberOfTurn += 1;
    if (CtrUI* ui = CtrUI::instance()) ui->SetTurn(turnCount);
    StartSequence(NextTurnCo());
}

dv::Sequence CtrGame::NextTurnCo() {
    if (CtrUI* ui = CtrUI::instance()) ui->AddScore(turnScore);
    co_await dv::Wait(kRowMoveSeconds);
    if (CtrBlock* field = CtrBlock::instance()) field->NextTurn(kRowMoveSeconds, isSpawn);
}

void CtrGame::NextTurnMoveEnd() {
    if (isGameOver) return;
    CtrUI* ui = CtrUI::instance();
    ComboEffectText* banner = ui ? ui->_ComboEffectText.get() : nullptr;
    if (banner && banner->isAllClear) {
        GameData::NumberOfAllClear += 1;
        isAllClear = true;
        banner->isAllClear = false;
    } else {
        if (banner) banner->allClearCount = 0;
        isAllClear = false;
    }
    if (ui) ui->NextTurnReady();
    turnScore = 0;
    comboCount = 0;
    isLock = false;
    if (Player* player = Player::instance(); player && player->guideLine) player->guideLine->GuidelineOn();
}

void CtrGame::GameOver() {
    if (IsTuto) {
        // The tutorial never ends on the blocks: the oldest rows go and play goes on.
        ResumeWithReward();
        return;
    }
    dv::Log::Info("GameOver");
    isGameOver = true;
    if (PlayManager* manager = PlayManager::Instance()) manager->turn = turnCount;
    PauseMusic();

    CtrUI* ui = CtrUI::instance();
    PopupContinue* popup = ui ? ui->_PopupContinue.get() : nullptr;
    // The offer is counted when it is made, so a day holds at most four of them.
    const bool offer = !isContinue && GameData::ReviveToWatchToday < kDailyContinueOffers;
    if (ContinuButton) ContinuButton->SetActive(offer);
    if (popup) popup->Open();
    if (offer) GameData::ReviveToWatchToday += 1;

    if (Character* character = Character::instance()) character->Lose();
}

void CtrGame::Continue() {
    if (isContinue) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeBGM();
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    // The continue is spent only when the video pays: an ad that never shows leaves it available.
    dv::Ref<CtrGame> self(this);
    ads->AdOn(
        [self] {
            if (!self) return;
            self->isContinue = true;
            self->ResumeWithReward();
        },
        AdmobManager::kRevive);
}

void CtrGame::ResumeWithReward() {
    if (CtrUI* ui = CtrUI::instance()) {
        if (ui->_PopupContinue) ui->_PopupContinue->Close();
        if (ui->_PopupAdContinue) ui->_PopupAdContinue->SetActive(false);
    }
    StartSequence(ContinueCo());
}

dv::Sequence CtrGame::ContinueCo() {
    if (CtrBlock* field = CtrBlock::instance()) field->DestroyContinueBlock();
    co_await dv::Wait(0.1);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_revive);
    if (CtrUI* ui = CtrUI::instance(); ui && ui->_PopupAdContinueButton)
        ui->_PopupAdContinueButton->SetActive(false);
    // The launcher's own sequence: it refills the volley, clears isGameOver and readies the next aim.
    if (Player* player = Player::instance(); player && player->isActiveAndEnabled()) {
        player->StartSequence(player->ContinuePlayerCo());
    }
}

void CtrGame::GameClear() {
    dv::Log::Info("GameClear");
    GameData::NumberOfStageClear += 1;
    Character* character = Character::instance();
    // The model stays where it stands while the field is cleared away under it.
    if (character) character->transform().SetParent(nullptr);
    isGameOver = true;
    if (PlayManager* manager = PlayManager::Instance()) manager->turn = turnCount;
    PauseMusic();
    if (character) character->Vitory();
    if (GameData::BestStage < selectStageNo) {
        GameData::IsFirstClear = true;
        GameData::BestStage = selectStageNo;
    } else {
        GameData::IsFirstClear = false;
    }
    if (CtrUI* ui = CtrUI::instance(); ui && ui->_PopupClear) ui->_PopupClear->Open();
}

void CtrGame::ShotSound() {
    // A fast volley is thinned: fewer voices, each held for its length at the faster clock.
    const float speed = std::max(1.0f, dv::Time::timeScale());
    const int voices = std::max(1, static_cast<int>(static_cast<float>(kMaxShotSounds) / speed));
    if (shotSoundCount >= voices) return;
    ++shotSoundCount;
    float length = 0;
    if (audio && clip) {
        audio->setVolume(Data::VolumeEffect);
        audio->PlayOneShot(clip);
        length = clip->length();
    }
    // Each sound holds its place until it has played out (on the game clock, so a pause holds it too).
    shotSoundEnds_[static_cast<std::size_t>(shotSoundCount - 1)] = dv::Time::time() + length * speed;
}

// A sound's place is given back as it ends; kept without a sequence per sound, since balls hit
// something on nearly every frame of a volley.
void CtrGame::Update() {
    int kept = 0;
    for (int i = 0; i < shotSoundCount; ++i) {
        if (shotSoundEnds_[static_cast<std::size_t>(i)] > dv::Time::time()) {
            shotSoundEnds_[static_cast<std::size_t>(kept++)] = shotSoundEnds_[static_cast<std::size_t>(i)];
        }
    }
    shotSoundCount = kept;
}
