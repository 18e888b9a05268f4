#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/frame/Data.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"

namespace {

// The result screen: once its buttons are in, home.
class ResultScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        const std::string& scene = dv::Engine::Get().activeScene().name();
        if (scene != Data::scene_result && scene != Data::scene_tutoResult) return false;
        finger.Tap(dv::GameObject::Find("Button Home"));
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeResultScreen() {
    return std::make_unique<ResultScreen>();
}
