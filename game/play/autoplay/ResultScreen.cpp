#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/RewardGetSystem.hpp"
#include "game/results/CtrResult.hpp"

namespace {

dv::GameObject* Child(const dv::Ref<dv::GameObject>& root, std::string_view name) {
    if (!root) return nullptr;
    dv::GameObject* found = nullptr;
    root->visit([&](dv::GameObject& object) {
        if (!found && object.name() == name) found = &object;
        return found == nullptr;
    });
    return found;
}

// The result screen: takes the reward windows of its level-ups (every other one doubled by an ad),
// the ad bonus after a first clear, says "later" to the rating request, and once the buttons are in
// goes on to the next stage while runs are wanted and plays are left and the stage was the highest
// open one, else home.
class ResultScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan& plan) override {
        CtrResult* result = dv::FindObjectOfType<CtrResult>();
        if (!result) return false;
        if (RewardGetSystem* window = RewardGetSystem::instance(); window && window->isOpen()) {
            TakeRewards(finger, *window);
            return true;
        }
        claimOpen_ = false;
        if (BotFinger::Shown(result->giveRatingPanel.get())) {
            finger.Tap(Child(result->giveRatingPanel, "ButtonLater"));
            return true;
        }
        if (BotFinger::Shown(result->PlayCountRechargePopUp.get())) {
            finger.Tap(Child(result->PlayCountRechargePopUp, "ButtonClose"));
            return true;
        }
        if (bonusAskedOn_.get() != result && finger.Tap(result->AdditionalRewardButton.get())) {
            bonusAskedOn_ = result;
            return true;
        }
        if (result->isShow) return true;
        const LimitManager* limit = LimitManager::Instance();
        // On only after clearing the highest open stage: after a loss the list offers that stage again.
        const bool onward = plan.wantsAnotherRun() && limit && limit->playCount > 0 &&
                            GameData::SelectStageNo == GameData::BestStage;
        // The next button pops in just after the home button: wait for the one that is wanted.
        finger.Tap(onward && result->buttonPlay ? result->buttonPlay.get() : result->buttonHome.get());
        return true;
    }

  private:
    void TakeRewards(BotFinger& finger, RewardGetSystem& window) {
        if (window.isPaying()) return;
        if (!claimOpen_) {
            claimOpen_ = true;
            claims_ += 1;
            askedDouble_ = false;
        }
        // An ad that never shows leaves the window open: then the plain take.
        if (claims_ % 2 == 0 && !askedDouble_ && finger.Tap(window.AdButton.get())) {
            askedDouble_ = true;
            return;
        }
        finger.Tap(Child(window.panel, "ButtonTake"));
    }

    // The screen whose ad bonus was asked for (one try per screen).
    dv::Ref<CtrResult> bonusAskedOn_;
    bool claimOpen_ = false;
    bool askedDouble_ = false;
    int claims_ = 0;
};

}  // namespace

std::unique_ptr<BotScreen> MakeResultScreen() {
    return std::make_unique<ResultScreen>();
}
