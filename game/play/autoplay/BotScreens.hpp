#pragma once

#include "game/play/autoplay/BotScreen.hpp"

#include <memory>
#include <vector>

// Every screen the whole-game bot knows, in the order it asks them: a screen that covers others (the
// ad video) comes before the screens under it. A new screen adds its driver here.
std::vector<std::unique_ptr<BotScreen>> MakeBotScreens();

// The drivers, one file each.
std::unique_ptr<BotScreen> MakeAdVideoScreen();
std::unique_ptr<BotScreen> MakeTourScreen();
std::unique_ptr<BotScreen> MakeStageListScreen();
std::unique_ptr<BotScreen> MakeHomeScreen();
std::unique_ptr<BotScreen> MakeResultScreen();
std::unique_ptr<BotScreen> MakeHatchingScreen();
std::unique_ptr<BotScreen> MakeDailyGiftScreen();
std::unique_ptr<BotScreen> MakeCollectionScreen();
