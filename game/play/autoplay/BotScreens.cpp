#include "game/play/autoplay/BotScreens.hpp"

std::vector<std::unique_ptr<BotScreen>> MakeBotScreens() {
    std::vector<std::unique_ptr<BotScreen>> screens;
    screens.push_back(MakeAdVideoScreen());
    // The hatching overlay opens over the egg shop and over the calendar.
    screens.push_back(MakeHatchingScreen());
    screens.push_back(MakeDailyGiftScreen());
    // A tour step stands over the screen it teaches; the tutorial homes are driven by their tour.
    screens.push_back(MakeTourScreen());
    // The stage list opens over the home screen.
    screens.push_back(MakeStageListScreen());
    // Home's collection comes before the home screen's play.
    screens.push_back(MakeCollectionScreen());
    screens.push_back(MakeHomeScreen());
    screens.push_back(MakeResultScreen());
    return screens;
}
