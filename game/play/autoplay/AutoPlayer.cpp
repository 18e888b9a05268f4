#include "game/play/autoplay/AutoPlayer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/FastForward.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/DragRotation.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/rocket/Roket.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/PopUpClear.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Aims steeper than this send balls skimming between the walls for a long time; the bot keeps to it
// when it aims at a cell, and goes past it on its steep shots.
constexpr float kMaxAim = 72;
// How often the bot fires a steep shot (60 to 83 degrees) toward the nearer wall, from the middle and
// from beside a wall, and how often it fires anywhere over the whole range: a player tries every
// angle, from every launch point.
constexpr float kSteepChance = 0.1f;
constexpr float kSteepChanceBesideWall = 0.4f;
constexpr float kAnyAngleChance = 0.1f;
constexpr float kSteepFrom = 60;
// A launch point this near the end of its range stands beside a wall.
constexpr float kNearWall = 0.6f;
// Spread round the chosen target, in degrees.
constexpr float kAimSpread = 4;
// How often the bot picks any cell instead of one of the lowest row.
constexpr float kWanderChance = 0.25f;
// The press starts this many degrees off the final aim and is dragged onto it, as a finger would.
constexpr float kDragFrom = 12;
// A popup's button is pressed once its pop-in has finished.
constexpr float kShownScale = 0.98f;
// Game seconds between retries of a press that did not take.
constexpr float kRetrySeconds = 0.3f;
// How long an ended run may take to leave its scene before it is reported anyway.
constexpr double kLeaveTimeout = 15;
// The press point stays this far inside the field.
constexpr float kFieldInset = 0.25f;
// How near the pivot a press may be, and the steps in which it moves in, world units.
constexpr float kNearestPress = 0.3f;
constexpr float kPressStep = 0.1f;

bool Shown(const dv::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    dv::Vec3 scale = object->transform().lossyScale();
    // Canvas scale is part of the lossy scale; compare with the canvas root's.
    const dv::Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    dv::Vec3 rootScale = root->lossyScale();
    if (rootScale.x <= 0 || rootScale.y <= 0) return false;
    return scale.x / rootScale.x >= kShownScale && scale.y / rootScale.y >= kShownScale;
}

dv::GameObject* FindDescendant(dv::Transform& root, std::string_view name) {
    for (dv::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (dv::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

std::vector<BlockBase*> CellsOf(const BlockGroup* row) {
    std::vector<BlockBase*> cells;
    if (!row) return cells;
    for (const auto& cell : row->blockBases) {
        if (cell && !cell->isDestory) cells.push_back(cell.get());
    }
    return cells;
}

}  // namespace

std::string AutoPlayer::RunLine(const RunReport& report) {
    return "RUN stage=" + std::to_string(report.stage) + " boss=" + (report.boss ? "1" : "0") +
           " turns=" + std::to_string(report.turns) + " score=" + std::to_string(report.score) +
           " outcome=" + (report.cleared ? "clear" : "gameover");
}

dv::Vec2 AutoPlayer::AimPoint(dv::Vec2 pivot, float angle, dv::Vec2 fieldMin, dv::Vec2 fieldMax) {
    const float radians = angle * dv::kDeg2Rad;
    const dv::Vec2 direction{-std::sin(radians), std::cos(radians)};
    float reach = 1e6f;
    if (direction.x > 1e-4f) reach = std::min(reach, (fieldMax.x - pivot.x) / direction.x);
    if (direction.x < -1e-4f) reach = std::min(reach, (fieldMin.x - pivot.x) / direction.x);
    if (direction.y > 1e-4f) reach = std::min(reach, (fieldMax.y - pivot.y) / direction.y);
    reach = std::max(reach, 0.5f);
    return pivot + direction * reach;
}

void AutoPlayer::Awake() {
    // The bot outlives the scenes it plays in.
    if (!gameObject().transform().parent()) dv::DontDestroyOnLoad(gameObject());
}

void AutoPlayer::Start() {
    random_.seed(settings.seed);
}

void AutoPlayer::Update() {
    if (!gesture_.empty()) {
        const PointerStep step = gesture_.front();
        gesture_.pop_front();
        step.Queue();
        return;
    }
    PlayManager* playManager = PlayManager::Instance();
    const bool loading = playManager && playManager->isLoadScene;
    const std::string& scene = dv::Engine::get().activeScene().name();

    if (phase_ == Phase::Ended) {
        if ((!loading && scene != runScene_) || dv::Time::time() > nextDecision_ + kLeaveTimeout) Report();
        return;
    }
    if (loading) return;

    CtrGame* game = CtrGame::instance();
    CtrUI* ui = CtrUI::instance();
    // The launcher hides while the rocket is aimed; its cached instance still answers then.
    Player* player = Player::instance();
    if (!game || !ui || !player) return;
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Playing;
        runOpen_ = true;
        runScene_ = scene;
        report_ = {};
        report_.stage = GameData::SelectStageNo;
        report_.boss = GameData::BossStage;
        continueAsked_ = false;
        volleyInFlight_ = false;
        nextDecision_ = dv::Time::time();
    }
    const bool flying = !player->activeBall.empty();
    if (flying && !volleyInFlight_) {
        counters_.volleys += 1;
        recalledThisVolley_ = false;
    }
    volleyInFlight_ = flying;
    if (flying && game->isStart && !game->isGameOver) {
        FlyFrame(*ui, *player);
        return;
    }
    if (dv::Time::time() < nextDecision_) return;
    PlayFrame(*game, *ui, *player);
}

void AutoPlayer::PlayFrame(CtrGame& game, CtrUI& ui, Player& player) {
    if (HandleTutorial() || HandleAdVideo() || HandleEndPopups(game, ui)) return;
    if (!game.isStart || game.isGameOver) return;

    if (volleyInFlight_ || game.IsLock()) return;
    // A rocket still on its way is still breaking blocks: the bot looks at the field once it is gone.
    if (!dv::FindObjectsOfType<Roket>().empty()) return;
    if (HandleRocket(game)) return;
    Aim(player);
}

void AutoPlayer::FlyFrame(CtrUI& ui, Player& player) {
    if (HandleTutorial() || HandleAdVideo()) return;
    // The button lights up once the balls have been out too long: the player's cue to call them.
    if (!settings.replay && !recalledThisVolley_ && player.returnBallHilightObject &&
        player.returnBallHilightObject->activeInHierarchy() && TapNow(ui.btnReturnBall.get())) {
        recalledThisVolley_ = true;
        counters_.recalls += 1;
        return;
    }
    FastForward* fast = FastForward::instance();
    if (settings.speed <= 0 || !fast || fast->speed() == settings.speed) return;
    if (dv::Time::frameCount() <= speedTapFrame_ + 1) return;
    if (fast->button && TapNow(fast->button.get())) {
        speedTapFrame_ = dv::Time::frameCount();
        counters_.speedTaps += 1;
    }
}

void AutoPlayer::FixedUpdate() {
    if (!settings.replay || !volleyInFlight_) return;
    Player* player = Player::instance();
    CtrGame* game = CtrGame::instance();
    CtrUI* ui = CtrUI::instance();
    if (!player || !game || !ui || !player->volleyUnderWay()) return;
    const auto* entry = NextReplayed(RunRecord::Action::Kind::Recall, game->turnCount);
    // Steps this volley has run so far: the recorded recall came before the next one.
    if (!entry || player->volleySteps() < entry->value) return;
    ++replayed_;
    recalledThisVolley_ = true;
    counters_.recalls += 1;
    ui->Click_ReturnBall();
}

const RunRecord::Action* AutoPlayer::NextReplayed(RunRecord::Action::Kind kind, int turn) const {
    if (!settings.replay || replayed_ >= settings.replay->actions.size()) return nullptr;
    const RunRecord::Action& next = settings.replay->actions[replayed_];
    if (next.kind != kind || next.turn != turn) return nullptr;
    return &next;
}

void AutoPlayer::ReplayAim(Player& player, float angle) {
    // Straight onto the recorded aim: a finger's path would round it differently on another screen.
    if (DragRotation* drag = dv::FindObjectOfType<DragRotation>(); drag && drag->playerCenter) {
        drag->playerCenter->setEulerZ(angle);
    }
    player.ShotBall();
    Think(settings.thinkSeconds);
}

bool AutoPlayer::HandleTutorial() {
    for (TutorialSystem* step : dv::FindObjectsOfType<TutorialSystem>()) {
        if (!step->TutorialIsActive || !step->TutorialPanel || !step->TutorialPanel->activeInHierarchy())
            continue;
        auto* button = step->TutorialPanel->GetComponentInChildren<ButtonBase>();
        if (button) Tap(&button->gameObject());
        Think(kRetrySeconds);
        return true;
    }
    return false;
}

bool AutoPlayer::HandleAdVideo() {
    dv::AdsVideoOverlay* video = dv::AdsStandIn::CurrentVideo();
    if (!video) return false;
    // Watched to the end: the close button only comes once the countdown is over.
    if (video->closeButtonShown() && video->closeButton()) Tap(&video->closeButton()->gameObject());
    Think(kRetrySeconds);
    return true;
}

bool AutoPlayer::HandleEndPopups(CtrGame& game, CtrUI& ui) {
    if (PopUpClear* clear = ui._PopupClear.get(); clear && clear->gameObject().activeInHierarchy()) {
        if (Tap(clear->btnNoThanks.get())) EndRun(game, true);
        return true;
    }
    PopupContinue* popup = ui._PopupContinue.get();
    if (dv::GameObject* offer = ui._PopupAdContinue.get(); offer && offer->activeInHierarchy()) {
        if (settings.takeContinue && !continueAsked_) {
            if (Tap(ui._PopupAdContinueButton.get())) {
                continueAsked_ = true;
                counters_.continues += 1;
            }
        } else if (!popup || !popup->isWaitingAd()) {
            // Not wanted, or asked for and given up: back to the game-over popup.
            Tap(FindDescendant(offer->transform(), "ButtonClose"));
        }
        return true;
    }
    if (!popup || !popup->gameObject().activeInHierarchy()) return false;
    // One try per run: an ad that never shows gives the offer back, and asking again would loop.
    const bool offered = game.ContinuButton && Shown(game.ContinuButton.get()) && !game.isContinue;
    if (settings.takeContinue && offered && !continueAsked_) {
        Tap(game.ContinuButton.get());
        return true;
    }
    if (Tap(popup->btnNoThanks.get())) EndRun(game, false);
    return true;
}

bool AutoPlayer::HandleRocket(CtrGame& game) {
    ButtonRocket* rocket = game.buttonRocket.get();
    if (!rocket) return false;
    if (rocket->rocketArea && rocket->rocketArea->activeInHierarchy()) {
        const int column = ChooseRocketColumn(game);
        if (Tap(FindDescendant(rocket->rocketArea->transform(), "Column" + std::to_string(column)))) {
            counters_.rockets += 1;
        }
        return true;
    }
    if (settings.replay) {
        if (!rocket->isRocketReady || !NextReplayed(RunRecord::Action::Kind::Rocket, game.turnCount))
            return false;
        return Tap(&rocket->gameObject());
    }
    if (!settings.useRocket || !rocket->isRocketReady) return false;
    CtrBlock* field = CtrBlock::instance();
    bool anyCell = false;
    if (field) {
        for (const auto& row : field->blockGroups) anyCell = anyCell || !CellsOf(row.get()).empty();
    }
    if (!anyCell) return false;
    return Tap(&rocket->gameObject());
}

int AutoPlayer::ChooseRocketColumn(CtrGame& game) {
    if (const auto* entry = NextReplayed(RunRecord::Action::Kind::Rocket, game.turnCount)) {
        ++replayed_;
        return entry->value;
    }
    ButtonRocket* rocket = game.buttonRocket.get();
    CtrBlock* field = CtrBlock::instance();
    const int columns = rocket ? static_cast<int>(rocket->rokectShotPos.size()) : 0;
    if (columns == 0) return 0;
    std::vector<int> weight(static_cast<std::size_t>(columns), 0);
    auto count = [&](const BlockGroup* row, int rowWeight) {
        for (BlockBase* cell : CellsOf(row)) {
            float x = cell->transform().position().x;
            int best = 0;
            float nearest = 1e9f;
            for (int i = 0; i < columns; ++i) {
                const auto& point = rocket->rokectShotPos[static_cast<std::size_t>(i)];
                if (!point) continue;
                float d = std::abs(point->position().x - x);
                if (d < nearest) {
                    nearest = d;
                    best = i;
                }
            }
            weight[static_cast<std::size_t>(best)] += rowWeight;
        }
    };
    if (field) {
        // Lower rows are the danger: they count more.
        for (const auto& row : field->blockGroups) {
            if (row) count(row.get(), 1 + std::max(0, row->id));
        }
        count(field->TopBlockGroup.get(), 1);
    }
    int best = 0;
    for (int i = 1; i < columns; ++i) {
        if (weight[static_cast<std::size_t>(i)] > weight[static_cast<std::size_t>(best)]) best = i;
    }
    return best;
}

float AutoPlayer::ChooseAngle(Player& player) {
    CtrBlock* field = CtrBlock::instance();
    const dv::Vec2 pivot = player.guideLine ? player.guideLine->transform().position().xy() : dv::Vec2{};
    std::vector<BlockBase*> lowest;
    std::vector<BlockBase*> all;
    int lowestId = -1;
    if (field) {
        for (const auto& row : field->blockGroups) {
            std::vector<BlockBase*> cells = CellsOf(row.get());
            if (cells.empty()) continue;
            all.insert(all.end(), cells.begin(), cells.end());
            if (row->id > lowestId) {
                lowestId = row->id;
                lowest = cells;
            }
        }
        for (BlockBase* cell : CellsOf(field->TopBlockGroup.get())) all.push_back(cell);
    }
    std::uniform_real_distribution<float> unit(0, 1);
    std::uniform_real_distribution<float> spread(-kAimSpread, kAimSpread);
    const float roll = unit(random_);
    // Beside a wall the steep shot into it is the one most worth trying.
    const bool besideWall = std::min(pivot.x - player.minX, player.maxX - pivot.x) < kNearWall;
    const float steepChance = besideWall ? kSteepChanceBesideWall : kSteepChance;
    if (roll < steepChance) {
        // Positive angles aim left: toward the wall the launch point is nearer to.
        const float toWall = pivot.x < 0 ? 1.0f : -1.0f;
        return toWall * std::uniform_real_distribution<float>(kSteepFrom, DragRotation::kMaxAngle)(random_);
    }
    if (roll < steepChance + kAnyAngleChance) {
        return std::uniform_real_distribution<float>(-DragRotation::kMaxAngle,
                                                     DragRotation::kMaxAngle)(random_);
    }
    float angle = 0;
    if (all.empty()) {
        // An empty field: straight at the enemy, give or take.
        angle = std::uniform_real_distribution<float>(-30, 30)(random_);
    } else {
        const std::vector<BlockBase*>& pool =
            (lowest.empty() || unit(random_) < kWanderChance) ? all : lowest;
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        BlockBase* target = pool[pick(random_)];
        angle = DragRotation::AimAngle(pivot, target->transform().position().xy()) + spread(random_);
    }
    return std::clamp(angle, -kMaxAim, kMaxAim);
}

void AutoPlayer::Aim(Player& player) {
    if (settings.replay) {
        const CtrGame* game = CtrGame::instance();
        const int turn = game ? game->turnCount : 0;
        if (const auto* entry = NextReplayed(RunRecord::Action::Kind::Aim, turn)) {
            ++replayed_;
            ReplayAim(player, entry->angle);
        } else if (replayed_ < settings.replay->actions.size()) {
            dv::Log::Error("The replay's next entry is not for turn " + std::to_string(turn));
            replayed_ = settings.replay->actions.size();
        }
        return;
    }
    dv::Camera* camera = dv::Camera::main();
    CtrBlock* field = CtrBlock::instance();
    if (!camera || !player.guideLine || !field || !field->TransformYzero) return;
    const dv::Vec2 pivot = player.guideLine->transform().position().xy();
    const dv::Vec2 fieldMin{player.minX, pivot.y + kFieldInset};
    const dv::Vec2 fieldMax{player.maxX, field->TransformYzero->position().y};
    const float angle = ChooseAngle(player);
    const float from = angle + (angle > 0 ? -kDragFrom : kDragFrom);
    const std::optional<dv::Vec2> start = PressPoint(*camera, pivot, from, fieldMin, fieldMax);
    const std::optional<dv::Vec2> end = PressPoint(*camera, pivot, angle, fieldMin, fieldMax);
    if (!start || !end) {
        // Nowhere along that aim reaches the field (a HUD button in the way): think again.
        Think(kRetrySeconds);
        return;
    }
    const float wallDistance = std::min(pivot.x - player.minX, player.maxX - pivot.x);
    const bool towardNearWall = (angle > 0) == (pivot.x < (player.minX + player.maxX) / 2);
    if (std::abs(angle) >= kSteepFrom && towardNearWall && wallDistance < kNearWall)
        counters_.steepNearWall += 1;
    AimGesture(*start, *end);
}

std::optional<dv::Vec2> AutoPlayer::PressPoint(const dv::Camera& camera, dv::Vec2 pivot, float angle,
                                               dv::Vec2 fieldMin, dv::Vec2 fieldMax) {
    // The farthest point of the aim inside the field first, then points nearer the pivot: a steep aim
    // from beside a wall leaves the field at once, and close to the launcher a HUD button may be in
    // the way. Any point along the aim gives the same angle.
    const float radians = angle * dv::kDeg2Rad;
    const dv::Vec2 direction{-std::sin(radians), std::cos(radians)};
    const dv::Vec2 far = AimPoint(pivot, angle, fieldMin, fieldMax);
    const float reach = (far - pivot).length();
    for (float d = reach; d > kNearestPress; d -= kPressStep) {
        const dv::Vec2 screen = camera.WorldToScreenPoint(pivot + direction * d);
        if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(dv::Screen::width()) ||
            screen.y > static_cast<float>(dv::Screen::height()))
            continue;
        const dv::CanvasSystem* canvases = dv::CanvasSystem::get();
        const dv::Graphic* hit = canvases ? canvases->Raycast(screen) : nullptr;
        if (hit && hit->gameObject().GetComponent<DragRotation>()) return screen;
    }
    return std::nullopt;
}

void AutoPlayer::AimGesture(dv::Vec2 start, dv::Vec2 end) {
    gesture_.push_back({PointerStep::Kind::Down, start});
    gesture_.push_back({PointerStep::Kind::Move, (start + end) * 0.5f});
    gesture_.push_back({PointerStep::Kind::Move, end});
    gesture_.push_back({PointerStep::Kind::Up, end});
    Think(settings.thinkSeconds);
}

bool AutoPlayer::Tap(const dv::GameObject* target) {
    if (!Shown(target)) return false;
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&target->transform());
    if (!rect) return false;
    TapAt(rect->worldRect().center());
    Think(kRetrySeconds);
    return true;
}

void AutoPlayer::TapAt(dv::Vec2 screen) {
    gesture_.push_back({PointerStep::Kind::Down, screen});
    gesture_.push_back({PointerStep::Kind::Up, screen});
}

bool AutoPlayer::TapNow(const dv::GameObject* target) {
    if (!Shown(target)) return false;
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&target->transform());
    if (!rect) return false;
    const dv::Vec2 at = rect->worldRect().center();
    dv::Input::QueuePointerDown(at);
    dv::Input::QueuePointerUp(at);
    return true;
}

void AutoPlayer::Think(float seconds) {
    nextDecision_ = std::max(nextDecision_, dv::Time::time() + static_cast<double>(seconds));
}

void AutoPlayer::EndRun(const CtrGame& game, bool cleared) {
    report_.turns = game.turnCount;
    report_.cleared = cleared;
    if (PlayManager* playManager = PlayManager::Instance()) report_.score = playManager->score;
    phase_ = Phase::Ended;
    nextDecision_ = dv::Time::time();
}

void AutoPlayer::Report() {
    if (settings.logRunLine) dv::Log::Info(RunLine(report_));
    counters_.runs += 1;
    phase_ = Phase::Idle;
    runOpen_ = false;
    if (onRunEnd) onRunEnd(report_);
    if (settings.quitWhenDone) dv::Engine::get().requestQuit();
}
