#include "game/GameSetup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/ScreenHooks.hpp"
#include "game/art/GameAnimations.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/TourArt.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/home/ProfileIconCatalogue.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/autoplay/GameBot.hpp"
#include "game/play/autoplay/RunReplay.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/MissionData.hpp"
#include "game/scenes/PlayRun.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/stages/EnemyDatabase.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

#include <memory>
#include <optional>
#include <string>

namespace {

// The scene a command-line run opens on: nothing but the request, which goes on to the play scene
// through the same loading cover as a stage button.
constexpr const char* kRunStartScene = "_RunStart";

// A bot in a window thinks a moment before each move, so that a watcher can follow the run.
constexpr float kWindowThinkSeconds = 0.35f;

// The catalogue position of the character with this id.
std::optional<int> CharacterIndex(int id) {
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    if (!catalogue) return std::nullopt;
    const auto& list = catalogue->stageDifficultDatas;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The start cannot go on: the app ends after its first frame with `code`.
GameSetup Refuse(dv::Engine& engine, GameSetup setup, int code) {
    engine.requestQuit();
    setup.exitCode = [code] { return code; };
    return setup;
}

// The whole game played by the bot from the splash on; it ends the app with its RECORD line.
GameSetup SetUpGameBot(dv::Engine& engine, const RunOptions& options, GameSetup setup) {
    GameBot::Settings settings;
    settings.runs = *options.runs;
    settings.pace = options.headless ? 0.0f : kWindowThinkSeconds;
    settings.seed = options.seed.value_or(1);
    settings.speed = options.speed.value_or(0);
    dv::Ref<GameBot> bot(GameBot::Create(engine.persistentScene(), settings));
    if (options.headless) {
        if (auto* render = engine.system<dv::RenderSystem>()) render->SetRenderingEnabled(false);
    }
    setup.exitCode = [bot] {
        if (!bot || !bot->done()) {
            dv::Log::Error("The bot's runs did not end within the frame limit");
            return 1;
        }
        return bot->stuck() ? 1 : 0;
    };
    return setup;
}

}  // namespace

std::string CheckGameOptions(const RunOptions& options) {
    if (!options.character) return {};
    // The loader names what is wrong with the file itself.
    if (!CharacterDatas::LoadAsset()) return "the character catalogue could not be read";
    if (!CharacterIndex(*options.character))
        return "--character: no character with id " + std::to_string(*options.character);
    return {};
}

GameSetup SetUpGame(dv::Engine& engine, const RunOptions& options) {
    RegisterGameArt();
    RegisterGameAnimations(engine);
    TourArt::Register();
    RegisterOverlayTemplates();
    InstallScreenHooks(engine);
    RegisterScenes(engine);

    GameSetup setup;
    setup.firstScene = Data::scene_splash;
    // Each loader names the file and the field that is wrong.
    if (!CharacterDatas::LoadAsset() || !EnemyDatabase::LoadAsset() ||
        !StageDifficultDataobject::LoadAsset() || !ProfileIconCatalogue::LoadAsset() ||
        !MissionCatalogue::LoadAsset()) {
        return Refuse(engine, setup, 1);
    }
    if (options.autoplay && options.runs) return SetUpGameBot(engine, options, setup);
    std::shared_ptr<const RunRecord> replay;
    if (!options.replay.empty()) {
        replay = ReadRunRecord(options.replay);
        if (!replay) return Refuse(engine, setup, 2);
    }
    if (!options.stage && !options.autoplay && options.record.empty()) return setup;

    RunRequest request;
    // The bot with no stage given plays the player's next one.
    request.stageNo = options.stage.value_or(Data::NextStageAfter(GameData::BestStage));
    request.isBoss = options.boss || BossStage::IsBossStage(request.stageNo);
    if (options.character) {
        request.characterIndex = CharacterIndex(*options.character);
        if (!request.characterIndex) {
            dv::Log::Error("--character: no character with id " + std::to_string(*options.character));
            return Refuse(engine, setup, 2);
        }
    }

    if (replay) StartFromRecord(*replay, request);
    if (!options.record.empty()) RecordRun(engine, options);

    AutoPlayer::Settings bot;
    bot.quitWhenDone = options.headless;
    // Headless, the RUN line is the app's last word, after everything the quit itself logs.
    bot.logRunLine = !options.headless;
    bot.thinkSeconds = options.headless ? 0.0f : kWindowThinkSeconds;
    bot.seed = options.seed.value_or(1);
    bot.speed = options.speed.value_or(0);
    bot.replay = replay;
    if (replay) bot.takeContinue = replay->tookContinue;
    auto runEnded = std::make_shared<std::optional<AutoPlayer::RunReport>>();
    const bool autoplay = options.autoplay;
    engine.registerScene(kRunStartScene, [request, bot, runEnded, autoplay](dv::Scene& scene) {
        SceneKit::AddMainCamera(scene);
        scene.CreateGameObject("RunStarter")->AddComponent<RunStarter>()->request = request;
        if (!autoplay) return;
        auto* player = scene.CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
        player->settings = bot;
        player->onRunEnd = [runEnded](const AutoPlayer::RunReport& report) { *runEnded = report; };
    });
    setup.firstScene = kRunStartScene;
    if (autoplay && options.headless) {
        // Nobody watches a headless run: its frames go undrawn (a screenshot still draws its own).
        if (auto* render = engine.system<dv::RenderSystem>()) render->SetRenderingEnabled(false);
        setup.exitCode = [runEnded] {
            if (!*runEnded) {
                dv::Log::Error("The autoplayed run did not end within the frame limit");
                return 1;
            }
            return 0;
        };
        setup.resultLine = [runEnded] { return *runEnded ? AutoPlayer::RunLine(**runEnded) : std::string(); };
    }
    return setup;
}
