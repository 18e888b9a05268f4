/*
 * Runs a volley from the release of the aim to the next turn. ShotBall starts it; FixedUpdate then
 * drives StepFiring, which spawns the balls, and StepWatch, which waits for activeBall to run
 * empty and starts ReadyCo. ReadyCo collects the cells in addBallBlock and asks CtrGame for the
 * next turn, while ReturnBall cuts the volley short and reaches the same end. firing_ and
 * watching_ name the phase and are never switched on together. SetData comes first, as it supplies
 * the ball template, the pool and the ball count.
 */
#include "game/play/player/Player.hpp"

#include "game/frame/GameData.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/FastForward.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/SelectedCharacter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/TweenShortcuts.hpp"

#include <algorithm>
#include <string>

Player* Player::instance() {
    return SceneRegistry::Find<Player>();
}

void Player::SetData() {
    const int select = SelectedCharacterIndex(Dragons.size());
    // The sign is tested before the cast, which would turn -1 into a huge subscript. Leaving here
    // keeps the counts, the pool and nextPosition as they were.
    if (select < 0 || !Dragons[static_cast<std::size_t>(select)]) {
        dv::Log::Error("Player has no character model for the selected character " + std::to_string(select));
        return;
    }
    dv::GameObject* model = dv::Instantiate(*Dragons[static_cast<std::size_t>(select)], characterPos.get());
    // Clears any offset stored in the prefab, so the model stands exactly on characterPos.
    model->transform().setLocalPosition({});
    model->transform().setLocalEulerZ(0);
    selectDragon = model->GetComponent<Character>();

    const BallSkinData* entry = nullptr;
    // The index was picked against Dragons; the catalogue may be shorter, so it needs its own
    // bound.
    if (CharacterData && select < static_cast<int>(CharacterData->stageDifficultDatas.size())) {
        entry = &CharacterData->stageDifficultDatas[select];
    }
    if (entry) {
        ballMaxCount = CharacterStats::Balls(*entry, GameData::characterLevel(entry->id));
    } else {
        dv::Log::Error("Player finds no catalogue entry for the selected character " +
                       std::to_string(select));
    }
    ballCount = ballMaxCount;

    selectBall = selectDragon ? selectDragon->Ball : nullptr;
    if (selectBall) {
        // The resting ball takes over the template's sprite and colour, to match the balls about
        // to be fired.
        if (std::optional<Ball::Look> look = Ball::Inspect(*selectBall); look && ballImage) {
            if (auto* image = ballImage->GetComponent<dv::SpriteRenderer>()) {
                image->sprite = look->sprite;
                image->color = look->color;
            }
        }
        PoolManager::CreatePool(selectBall, kBallPoolSize, false, 0);
    } else {
        dv::Log::Error("Player's character model has no ball template");
    }

    shotRot = dv::GameObject::Create("ShotRot");

    nextPosition = guideLine ? guideLine->transform().position() : transform().position();
    // Settles the launcher's line for good: SetNextPositionX later changes only x.
    nextPosition.y = transform().position().y;

    ShowBallCount(ballCount);
}

void Player::ShotBall() {
    if (CtrUI* ui = CtrUI::instance()) ui->SetReturnBallButton(true);
    if (selectDragon) selectDragon->Fire();
    isReturnBall = false;

    if (shotRot && guideLine) {
        // A snapshot of the aim: SetNextPositionX turns the guide upright again, while shotRot
        // keeps the released angle.
        dv::Transform& guide = guideLine->transform();
        shotRot->transform().setPosition(guide.position());
        shotRot->transform().setEulerZ(guide.eulerZ());
    }

    // DragRotation checks this lock, so another release cannot restart the volley halfway.
    if (CtrGame* game = CtrGame::instance()) game->setIsLock(true);

    // The volley's clock starts with the next fixed step.
    firing_ = true;
    watching_ = false;
    firingSteps_ = 0;
    volleySteps_ = 0;
    fired_ = 0;
    if (FastForward* speed = FastForward::instance()) speed->VolleyStarted();
    if (guideLine) guideLine->GuidelineOff();
}

void Player::FixedUpdate() {
    // Counted before the branch, so the step that ends a phase is included. The watch starts one
    // step after firing stops.
    if (firing_ || watching_) ++volleySteps_;
    if (firing_) {
        StepFiring();
    } else if (watching_) {
        StepWatch();
    }
}

void Player::StepFiring() {
    // Seconds of game time from the release to the start of this step. A small tolerance keeps a
    // ball due exactly on a step from slipping to the next one by rounding.
    constexpr double kTolerance = 1e-6;
    // Multiplied from the step count rather than summed, so rounding errors do not build up over a
    // long volley.
    const double elapsed = firingSteps_ * static_cast<double>(dv::Time::kFixedDeltaTime) + kTolerance;
    ++firingSteps_;
    if (elapsed < kShotDelay) return;
    if (fired_ == 0) {
        if (ballImage) ballImage->SetActive(false);
        // Fixed once for the whole volley, so moving the guide while balls are still leaving does
        // not shift the later ones.
        shotPosition_ = guideLine ? guideLine->transform().position() : nextPosition;
    }
    // Ball n, counted from 0, is due n intervals after kShotDelay. A loop, because several can
    // fall due in one step: with an interval of half a step, two leave per step.
    while (fired_ < ballMaxCount && elapsed >= kShotDelay + fired_ * static_cast<double>(kShotInterval)) {
        if (CtrGame* game = CtrGame::instance()) game->ShotSound();
        dv::GameObject* copy = selectBall ? PoolManager::Spawn(selectBall, shotPosition_, 0) : nullptr;
        --ballCount;
        ShowBallCount(ballCount);
        if (Ball* ball = copy ? copy->GetComponent<Ball>() : nullptr) {
            activeBall.emplace_back(ball);
            ball->SetData(1);
        }
        // Counts failed spawns too; otherwise a missing template would keep the firing phase from
        // ending.
        ++fired_;
        if (ballCount < 0) ballCount = 0;
    }
    // One interval after the last ball the watch takes over.
    if (fired_ < ballMaxCount ||
        elapsed < kShotDelay + (ballMaxCount + 1) * static_cast<double>(kShotInterval))
        return;
    // With three balls, the last is due at kShotDelay plus two intervals, and this point comes at
    // kShotDelay plus four.
    FadeBallCount(0);
    firing_ = false;
    watching_ = true;
    watchSteps_ = 0;
    highlighted_ = false;
}

void Player::StepWatch() {
    // A ball destroyed elsewhere leaves an empty reference behind, which would keep the list from
    // running empty and the turn from ending.
    std::erase_if(activeBall, [](const dv::Ref<Ball>& b) { return !b; });
    if (activeBall.empty()) {
        // Switched off first, or the next step would start a second ReadyCo.
        watching_ = false;
        StartSequence(ReadyCo());
        return;
    }
    ++watchSteps_;
    // Measured from the start of the watch, not from the release; the flag makes it happen once
    // per volley.
    if (!highlighted_ && watchSteps_ * static_cast<double>(dv::Time::kFixedDeltaTime) > maxDuration) {
        if (returnBallHilightObject) returnBallHilightObject->SetActive(true);
        highlighted_ = true;
        // The player sees the lit button before the balls move on; a press answers at this step.
        dv::Time::RequestFrame();
    }
}

void Player::SetNextPositionX(float posX) {
    posX = std::clamp(posX, minX, maxX);
    nextPosition.x = posX;
    if (guideLine) {
        dv::Transform& guide = guideLine->transform();
        dv::Vec3 at = guide.position();
        guide.setPosition({posX, at.y, at.z});
        // Zero is straight up, as in DragRotation::AimAngle.
        guide.setEulerZ(0);
    }
    if (ballImage) ballImage->SetActive(true);
    UiKit::PlayEffect(SoundList::sound_play_sfx_ball_comback);
}

void Player::ReturnBall() {
    // Stops a turn change or return already under way, so that two of them cannot both reach
    // NextTurn.
    StopAllSequences();
    // With both phases off, FixedUpdate neither fires the remaining balls nor starts ReadyCo
    // beside this sequence.
    firing_ = false;
    watching_ = false;
    if (CtrUI* ui = CtrUI::instance()) ui->SetReturnBallButton(false);
    StartSequence(ReturnBallCo());
}

dv::Sequence Player::ReturnBallCo() {
    // A copy: a ball whose glide ends removes itself from the list.
    std::vector<dv::Ref<Ball>> flying = activeBall;
    for (const dv::Ref<Ball>& ball : flying) {
        if (ball) ball->ReturnBall();
    }
    co_await dv::Wait(Ball::kReturnSeconds);
    activeBall.clear();
    // The launch point stays where it is; the call is made to set the guide upright and show the
    // resting ball again.
    SetNextPositionX(nextPosition.x);
    StartSequence(ReadyCo());
}

dv::Sequence Player::ReadyCo() {
    // The turn change runs at normal speed.
    if (FastForward* speed = FastForward::instance()) speed->VolleyEnded();
    if (returnBallHilightObject) returnBallHilightObject->SetActive(false);
    CtrUI* ui = CtrUI::instance();
    if (ui) ui->SetReturnBallButton(false);
    UiKit::PlayEffect(SoundList::sound_play_sfx_ball_comback);
    FadeBallCount(1);
    if (ui) ui->PlaceBallCount(nextPosition.x);

    // Shows the old total first; the gain is added once the cells arrive. With 10 balls and 3
    // cells the count reads 10, then 13.
    ballCount = ballMaxCount;
    ShowBallCount(ballCount);

    for (const dv::Ref<BlockBase>& cell : addBallBlock) {
        if (!cell) continue;
        // A move still running on the cell would fight the new one over its position.
        dv::DOKill(cell->transform());
        // Shorter than the 0.15 second wait below, so the cells arrive before GatherCells removes
        // them.
        dv::DOMove(cell->transform(), nextPosition, 0.1f);
        UiKit::PlayEffect(SoundList::sound_play_sfx_ball_comback);
        if (fxGet) {
            fxGet->transform().setPosition(nextPosition);
            fxGet->Play();
        }
    }

    co_await dv::Wait(0.15);

    GatherCells();
    // Last, so the next turn starts with the gained balls already counted.
    if (CtrGame* game = CtrGame::instance()) game->NextTurn();
}

// Collects the cells as ReadyCo does, then revives the model and ends the game-over state.
dv::Sequence Player::ContinuePlayerCo() {
    if (CtrUI* ui = CtrUI::instance()) ui->SetReturnBallButton(false);
    FadeBallCount(1);
    ballCount = ballMaxCount;
    ShowBallCount(ballCount);

    for (const dv::Ref<BlockBase>& cell : addBallBlock) {
        if (!cell) continue;
        dv::DOKill(cell->transform());
        dv::DOMove(cell->transform(), nextPosition, 0.15f);
        if (fxGet) {
            fxGet->transform().setPosition(nextPosition);
            fxGet->Play();
        }
    }

    co_await dv::Wait(0.15);

    if (selectDragon) selectDragon->Revive();
    GatherCells();

    // Back to aiming without a turn change.
    if (CtrGame* game = CtrGame::instance()) {
        game->isGameOver = false;
        game->NextTurnMoveEnd();
    }
}

void Player::GatherCells() {
    // Read before the list is cleared: each entry is worth one ball.
    int gained = static_cast<int>(addBallBlock.size());
    if (gained > 0 && textGetBallCount) {
        dv::TextMesh& label = *textGetBallCount;
        label.text = Utility::Prefixed("+", std::to_string(gained));
        label.transform().setPosition(nextPosition);
        label.color.a = 1;
        // Relative, so the label rises half a unit from nextPosition. It stays opaque for 0.2
        // seconds, then fades for one more.
        dv::DOMoveY(label.transform(), 0.5f, 0.2f).SetEase(dv::Ease::OutCubic).SetRelative(true);
        dv::DOFade(label, 0.0f, 1.0f).SetEase(dv::Ease::Linear).SetDelay(0.2f);
    }

    // A copy: removing a cell may reach back into the launcher.
    std::vector<dv::Ref<BlockBase>> cells = addBallBlock;
    for (const dv::Ref<BlockBase>& cell : cells) {
        if (cell) cell->Destory();
    }
    ballMaxCount += gained;
    ballCount = ballMaxCount;
    ShowBallCount(ballCount);
    // Left in the list, the same cells would be counted again next turn.
    addBallBlock.clear();
    isFirst = false;
}

void Player::FadeBallCount(float alpha) {
    CtrUI* ui = CtrUI::instance();
    if (!ui || !ui->textBallCount) return;
    dv::DOFade(*ui->textBallCount, alpha, 0.1f).SetEase(dv::Ease::OutCubic);
}

void Player::ShowBallCount(int count) {
    // The count is only shown here, so a volley runs the same without a HUD.
    if (CtrUI* ui = CtrUI::instance()) ui->SetBallCount(count);
}
