#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/TourPointer.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"

namespace {

// The tour, on a fresh record: whichever step is showing, the bot uses the control it points at, as
// a new player following the arrow would. With no step showing (or its control still coming in) the
// screens underneath drive.
class TourScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        if (!TutorialManage::Instance() || TutorialManage::TourProgress() == "done") return false;
        for (TourPointer* pointer : dv::FindObjectsOfType<TourPointer>()) {
            auto* step = pointer->gameObject().GetComponent<TutorialSystem>();
            if (!step || !step->TutorialIsActive || !pointer->targetShown()) continue;
            if (!finger.Tap(&pointer->target->gameObject())) continue;
            finger.Think(BotFinger::kSettleSeconds);
            return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeTourScreen() {
    return std::make_unique<TourScreen>();
}
