/*
 * Drives the open stage list for the bot with one tap per call. Drive gives up its turn when the
 * panel is missing, closed or has no content. Otherwise it looks among the buttons now under
 * ContentParent and taps the wanted one, or turns a page and leaves the search to a later call.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectButton.hpp"

namespace {

// The open stage list: the bot plays the highest open stage, turning to its page first.
class StageListScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        PanelStageSelect* panel = dv::FindObjectOfType<PanelStageSelect>();
        if (!panel || !panel->isOpen || !panel->ContentParent) return false;
        const int wanted = Data::NextStageAfter(GameData::BestStage);
        for (dv::Transform* child : panel->ContentParent->children()) {
            auto* button = child->gameObject().GetComponent<StageSelectButton>();
            // Both tests matter: the button for the wanted stage may be present but still locked,
            // and then the bot turns the page instead of tapping it.
            if (button && button->stageLv == wanted && !button->isLock) {
                finger.Tap(&button->gameObject());
                finger.Think(BotFinger::kSettleSeconds);
                return true;
            }
        }
        finger.Tap(dv::GameObject::Find(
            panel->currentPage < PanelStageSelect::LastPage() ? "ButtonNextPage" : "ButtonPreviousPage"));
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeStageListScreen() {
    return std::make_unique<StageListScreen>();
}
