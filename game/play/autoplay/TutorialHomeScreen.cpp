#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/frame/Data.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"

namespace {

// The two tutorial homes: the first leads into the tutorial stage, the second on to the home screen.
class TutorialHomeScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        const std::string& scene = dv::Engine::Get().activeScene().name();
        if (scene != Data::scene_home_Tuto && scene != Data::scene_home_Tuto2) return false;
        if (!finger.Tap(dv::GameObject::Find("Button Play"))) finger.Tap(dv::GameObject::Find("Button Home"));
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeTutorialHomeScreen() {
    return std::make_unique<TutorialHomeScreen>();
}
