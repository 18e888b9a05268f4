#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/frame/Data.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/LimitManager.hpp"

namespace {

// The home screen: opens the stage list while runs are wanted and plays are left; otherwise the bot's
// game ends here.
class HomeScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan& plan) override {
        if (dv::Engine::Get().activeScene().name() != Data::scene_home) return false;
        LimitManager* limit = LimitManager::Instance();
        if (!plan.wantsAnotherRun() || !limit || limit->playCount <= 0) {
            plan.finished = true;
            return true;
        }
        finger.Tap(dv::GameObject::Find("Button Play"));
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeHomeScreen() {
    return std::make_unique<HomeScreen>();
}
