/*
 * Sets up a headless run of the whole game with the bot at the controls, then steps the engine
 * frame by frame until the bot reports that it is done. StartBot has to come before PlayUntilDone:
 * it hooks the bot's output into lines and loads the first scene.
 */
#pragma once

#include "MenuFixture.hpp"

#include "game/RunOptions.hpp"
#include "game/play/autoplay/GameBot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The whole-game bot as `--autoplay --runs N` starts it, headless, its lines kept for the test.
class GameBotFixture : public MenuTest {
  protected:
    GameBot* StartBot(int runs) {
        RunOptions options;
        options.autoplay = true;
        options.runs = runs;
        options.headless = true;
        SetUpPlay(options);
        GameBot* bot = dv::FindObjectOfType<GameBot>();
        if (!bot) return nullptr;
        bot->settings.quitWhenDone = false;
        bot->writeLine = [this](const std::string& line) { lines.push_back(line); };
        engine->LoadScene(setup.firstScene);
        engine->tick(0);
        return bot;
    }

    ::testing::AssertionResult PlayUntilDone(GameBot& bot, double maxSeconds) {
        // Tested in each frame before the bot is used, so a bot destroyed on the way gives a
        // failure message.
        const dv::Ref<GameBot> alive(&bot);
        // Sixty frames make a second here: 1200 s allow 72000 frames.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (!alive) return ::testing::AssertionFailure() << "the bot is gone";
            if (bot.done()) return ::testing::AssertionSuccess();
            engine->runFrames(1);
        }
        return ::testing::AssertionFailure()
               << "not done in " << maxSeconds << " s, on " << engine->activeScene().name();
    }

    std::vector<std::string> lines;
};
