/*
 * Runs the whole-game bot's frame loop. Update first sends a queued pointer step; with none left,
 * and no load or run in progress, it lets the first screen that claims the frame queue more. Run
 * reports from the AutoPlayer on the same object count up plan_, which is handed to the screens.
 * Both endings, finished and stuck, go through Finish.
 */
#include "game/play/autoplay/GameBot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/play/autoplay/RecordLine.hpp"

#include <cstdio>

GameBot* GameBot::Create(dv::Scene& persistent, const Settings& settings) {
    dv::GameObject* object = persistent.CreateGameObject("GameBot");
    auto* player = object->AddComponent<AutoPlayer>();
    // The bot writes the RUN line itself and decides when to quit, so the AutoPlayer must do
    // neither.
    player->settings.quitWhenDone = false;
    player->settings.logRunLine = false;
    player->settings.thinkSeconds = settings.pace;
    player->settings.seed = settings.seed;
    player->settings.speed = settings.speed;
    auto* bot = object->AddComponent<GameBot>();
    bot->settings = settings;
    bot->autoPlayer_ = player;
    // The callback is kept by another component, so it holds a checked reference instead of a bare
    // pointer.
    dv::Ref<GameBot> self(bot);
    player->onRunEnd = [self](const AutoPlayer::RunReport& report) {
        if (!self) return;
        self->plan_.runsDone += 1;
        self->Write(AutoPlayer::RunLine(report));
    };
    return bot;
}

void GameBot::Start() {
    plan_.runsWanted = settings.runs;
    finger_.pace = settings.pace;
    screens_ = MakeBotScreens();
    lastProgress_ = dv::Time::time();
}

void GameBot::Update() {
    if (done_) return;
    if (finger_.Step()) return;
    // Checked before the returns for loading and for the play field, so a load or a run that hangs
    // also counts as stuck.
    if (Moved()) lastProgress_ = dv::Time::time();
    if (dv::Time::time() - lastProgress_ > kStuckSeconds) {
        dv::Log::Error("The bot found nothing to do on " + dv::Engine::get().activeScene().name() + " for " +
                       std::to_string(static_cast<int>(kStuckSeconds)) + " s");
        Finish(true);
        return;
    }
    PlayManager* playManager = PlayManager::Instance();
    if (playManager && playManager->isLoadScene) return;
    // The play field is the AutoPlayer's, until the run has been reported.
    if (CtrGame::instance() || (autoPlayer_ && autoPlayer_->inRun())) return;
    if (!finger_.ready()) return;
    for (const auto& screen : screens_) {
        if (screen->Drive(finger_, plan_)) break;
    }
    if (plan_.finished) Finish(false);
}

bool GameBot::Moved() {
    const std::string& scene = dv::Engine::get().activeScene().name();
    const int volleys = autoPlayer_ ? autoPlayer_->counters().volleys : 0;
    // lastVolleys_ starts at -1, which no volley count matches, so the first call reports
    // movement.
    if (scene == lastScene_ && volleys == lastVolleys_) return false;
    lastScene_ = scene;
    lastVolleys_ = volleys;
    return true;
}

void GameBot::Finish(bool stuck) {
    // Stops Update from here on, so the RECORD line is written once.
    done_ = true;
    stuck_ = stuck;
    Write(RecordLine());
    if (settings.quitWhenDone) dv::Engine::get().requestQuit();
}

void GameBot::Write(const std::string& line) {
    if (writeLine) {
        writeLine(line);
        return;
    }
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}
