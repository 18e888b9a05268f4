#include "engine/core/GameObject.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/CharacterGetSystem.hpp"

namespace {

// The hatching overlay, over whatever opened it: taps the egg once it has landed, takes a new dragon,
// and waits while a duplicate's refund closes the window by itself.
class HatchingScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        CharacterGetSystem* hatching = CharacterGetSystem::instance();
        if (!hatching || !hatching->isShowing()) return false;
        if (hatching->characterPanel && hatching->characterPanel->activeInHierarchy()) {
            if (!finger.Tap(hatching->CharacterGetButton.get())) finger.Think(BotFinger::kSettleSeconds);
            return true;
        }
        const auto egg = static_cast<std::size_t>(hatching->selectEggClass);
        // A landing egg squashes; the finger waits until it stands still at full size.
        if (hatching->isOpen || !finger.Tap(hatching->Eggs[egg].get()))
            finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeHatchingScreen() {
    return std::make_unique<HatchingScreen>();
}
