#include "game/play/autoplay/BotScreens.hpp"

std::vector<std::unique_ptr<BotScreen>> MakeBotScreens() {
    std::vector<std::unique_ptr<BotScreen>> screens;
    screens.push_back(MakeAdVideoScreen());
    // A tour step stands over the screen it teaches; the tutorial homes are driven by their tour.
    screens.push_back(MakeTourScreen());
    // The stage list opens over the home screen.
    screens.push_back(MakeStageListScreen());
    screens.push_back(MakeHomeScreen());
    screens.push_back(MakeResultScreen());
    return screens;
}
