#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/DailyRewardSystem.hpp"

namespace {

// The gift calendar that opens on the day's first home visit: waits for the day to be stamped, takes
// the gift, and closes the calendar once the day-7 egg has hatched.
class DailyGiftScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        DailyRewardSystem* calendar = dv::FindObjectOfType<DailyRewardSystem>();
        if (!calendar || !calendar->panel || !calendar->panel->activeInHierarchy()) return false;
        if (calendar->isClaiming()) {
            finger.Think(BotFinger::kSettleSeconds);
        } else if (calendar->isOffering() && calendar->rewardWindow) {
            dv::Transform* take = calendar->rewardWindow->transform().Find("Button Take");
            if (!finger.Tap(take ? &take->gameObject() : nullptr)) finger.Think(BotFinger::kSettleSeconds);
        } else if (!finger.Tap(dv::GameObject::Find("Button Close"))) {
            finger.Think(BotFinger::kSettleSeconds);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeDailyGiftScreen() {
    return std::make_unique<DailyGiftScreen>();
}
