#include "app/App.hpp"

#include "app/DemoScene.hpp"
#include "app/Options.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/Http.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "game/GameSetup.hpp"
#include "game/art/GameWindow.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Without --frames a headless run stops after this many frames (a minute of game time); an
// autoplayed one plays to the end of its run.
constexpr int kDefaultHeadlessFrames = 3600;

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void RunLoop(dv::Engine& engine, const Options& options) {
    const bool fast = options.headless;
    // The bot ends the app itself once its runs are played.
    const int frameLimit =
        options.frames.value_or(options.headless && !options.autoplay ? kDefaultHeadlessFrames : -1);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        if (engine.quitRequested()) break;
        if (fast) {
            // Headless runs step game time at the target rate as fast as the machine allows.
            engine.tick(1.0 / 60.0);
            continue;
        }
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.tick(dt);
        int fps = dv::Time::targetFrameRate() > 0 ? dv::Time::targetFrameRate() : 60;
        auto frameEnd =
            now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
    }
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dragon-volley: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    Options options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.headless && !HasDisplay()) {
        dv::Log::Warning("No display found: running headless");
        options.headless = true;
    }

    dv::Paths::ResolveAssetDir(argc > 0 ? argv[0] : nullptr);
    if (std::string wrong = CheckGameOptions(options); !wrong.empty()) {
        std::fprintf(stderr, "dragon-volley: %s\n\n%s", wrong.c_str(), UsageText().c_str());
        return 2;
    }
    dv::Paths::setUserFolder(kGameFolderName, kGameTempFolderName);
    if (!options.dataDir.empty()) dv::Paths::SetDataDir(options.dataDir);
    if (options.seed) dv::Random::Seed(*options.seed);
    if (options.headless && options.autoplay && options.dataDir.empty()) {
        // A bot's run played headless is a test of the game: the player's own record stays untouched.
        dv::PlayerPrefs::OpenInMemory();
    } else {
        dv::PlayerPrefs::Open(dv::Paths::DataDir());
    }
    if (!dv::PlayerPrefs::InUseBy().empty()) {
        // Two copies on one record would each play on a copy in memory and drop the other's run.
        std::fprintf(stderr,
                     "dragon-volley: the data folder %s is in use by %s; close it first, or pass --data-dir "
                     "with another folder\n",
                     dv::Paths::DataDir().c_str(), dv::PlayerPrefs::InUseBy().c_str());
        return 1;
    }

    int exitCode = 0;
    std::string resultLine;
    {
        dv::Engine engine;
        if (!dv::RenderSystem::Create(engine, GameRenderSettings(options.headless))) {
            dv::Log::Error("The renderer could not start");
            return 1;
        }
        // The UI overlay pass is in place from the first frame.
        dv::CanvasSystem::install(engine);
        dv::AudioDevice::Init(options.headless);
        dv::AdsStandIn::SetMode(options.ads);

        RegisterDemoScene(engine);
        GameSetup setup = SetUpGame(engine, options);
        std::string first = options.scene.empty() ? setup.firstScene : options.scene;
        if (!engine.hasScene(first)) {
            std::fprintf(stderr, "dragon-volley: no scene named '%s'\n", first.c_str());
            return 2;
        }
        engine.LoadScene(first);
        engine.tick(0);

        RunLoop(engine, options);
        engine.sendApplicationQuit();

        // The renderer logs what became of the picture.
        bool shotFailed = false;
        if (!options.screenshot.empty()) {
            auto* render = engine.system<dv::RenderSystem>();
            if (!render) dv::Log::Error("Screenshot not written, no renderer: " + options.screenshot);
            shotFailed = !render || !render->SaveScreenshot(options.screenshot);
        }
        // A picture that was asked for and not written fails the run too, whatever its outcome.
        const int runCode = setup.exitCode ? setup.exitCode() : 0;
        exitCode = runCode != 0 ? runCode : (shotFailed ? 1 : 0);
        if (setup.resultLine) resultLine = setup.resultLine();
    }
    dv::Http::Shutdown();
    dv::AudioDevice::Shutdown();
    dv::PlayerPrefs::Close();
    if (!resultLine.empty()) {
        // Plain, on standard output, after everything the shutdown logged on standard error.
        std::fflush(stderr);
        std::printf("%s\n", resultLine.c_str());
        std::fflush(stdout);
    }
    return exitCode;
}
