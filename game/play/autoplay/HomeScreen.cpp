#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelMyPageScroll.hpp"
#include "game/home/PanelMyPageScrollContent.hpp"
#include "game/home/PanelNickName.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupInputName.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/LimitManager.hpp"

#include <string>

namespace {

// The name the bot gives itself, once.
constexpr const char* kBotName = "DragonBot";

const dv::GameObject* Child(const dv::Transform* root, std::string_view path) {
    const dv::Transform* found = root ? root->Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

const dv::GameObject* Child(const dv::Component* root, std::string_view path) {
    return root ? Child(&root->transform(), path) : nullptr;
}

// The home screen, played as a player: it names itself once through my page, takes the daily ad gift
// when it is there, reads the ranking board and takes a gem pack in the shop once a game, buys the
// cheapest profile icon its coins pay for and puts it on (looked for once per home visit until one is
// bought), starts each run from the play button (resuming when the start panel offers it), and when
// no play is left refills with a book, else with an ad. With no run wanted, or nothing left to refill
// with, the bot's game ends here.
class HomeScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan& plan) override {
        if (dv::Engine::get().activeScene().name() != Data::scene_home) return false;
        PlayManager* playManager = PlayManager::Instance();
        CtrHome* home = CtrHome::Current();
        if (!home || playManager->isLoadScene) {
            finger.Think(BotFinger::kSettleSeconds);
            return true;
        }
        if (!Act(*home, finger, plan)) return true;
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }

  private:
    static bool Named() { return static_cast<std::string>(GameData::NickName) == kBotName; }

    // Types the name into a field: focus it, type, confirm.
    static void EnterName(BotFinger& finger, dv::InputField* field, const dv::GameObject* ok) {
        if (!field) return;
        if (field->text() == kBotName) {
            finger.Tap(ok);
        } else if (!field->isFocused()) {
            finger.Tap(&field->gameObject());
        } else {
            dv::Input::QueueText(kBotName);
        }
    }

    // One decision; false when the bot's game is over.
    bool Act(CtrHome& home, BotFinger& finger, BotPlan& plan) {
        if (auto* panel = dv::FindObjectOfType<PanelNickName>()) {
            EnterName(finger, panel->textNickInput.get(), Child(panel, "Popup/ButtonOK"));
            return true;
        }
        if (auto* popup = dv::FindObjectOfType<PopupInputName>()) {
            EnterName(finger, popup->textNickInput.get(), Child(popup, "Popup/ButtonOK"));
            return true;
        }
        PanelMyPage* page = home.panelMyPage.get();
        if (page && page->isOpen) {
            if (!Named()) {
                finger.Tap(dv::GameObject::Find("ButtonNickName"));
            } else if (!ChangeIcon(home, *page, finger)) {
                // Closing the page first closes the icon strip, then the page.
                finger.Tap(Child(page, "Heading/ButtonClose"));
            }
            return true;
        }
        if (playManagerBusy()) return true;
        if (!Named()) {
            finger.Tap(Child(home.canvasGroupHome.get(), "Dock/ButtonMyPage"));
            return true;
        }
        if (home.PlayCountRechargePopUp && home.PlayCountRechargePopUp->activeSelf()) {
            return Refill(home, finger, plan);
        }
        if (Visit(home, finger)) return true;
        PanelStart* start = home.panelStart.get();
        if (start && start->gameObject().activeSelf()) {
            finger.Tap(Child(start, "Popup/ButtonResume"));
            return true;
        }
        if (!plan.wantsAnotherRun()) {
            plan.finished = true;
            return false;
        }
        finger.Tap(Child(home.canvasGroupHome.get(), "ButtonPlay"));
        return true;
    }

    // The menus a player looks through between runs, once a game each; true while one is in hand.
    bool Visit(CtrHome& home, BotFinger& finger) {
        dv::Transform* widgets = home.canvasGroupHome ? &home.canvasGroupHome->transform() : nullptr;
        if (home.DailyGiftPanel && home.DailyGiftPanel->activeSelf()) {
            // An ad that does not come leaves the page; the bot lets it be after a few tries.
            if (giftTries_ < kGiftTries) {
                ++giftTries_;
                finger.Tap(&home.GiftButton->gameObject());
            } else {
                home.CloseDailyGiftPanel();
            }
            return true;
        }
        LimitManager* limit = LimitManager::Instance();
        if (limit && limit->CanWatchAd() && giftTries_ < kGiftTries) {
            finger.Tap(Child(widgets, "ButtonDailyGift"));
            return true;
        }
        if (PanelRanking* board = home.panelRanking.get(); board && board->isOpen) {
            // Read once the spinner has stopped and the rows are in.
            if (board->content && board->content->gameObject().activeSelf()) {
                sawRanking_ = true;
                finger.Tap(Child(board, "Heading/ButtonClose"));
            }
            return true;
        }
        if (!sawRanking_) {
            finger.Tap(Child(widgets, "Dock/ButtonRanking"));
            return true;
        }
        if (PanelShop* shop = home.panelShop.get(); shop && shop->isOpen) {
            if (!tookGems_) {
                tookGems_ = true;
                finger.Tap(Child(shop, "Body/Gems/GemPack0"));
            } else {
                finger.Tap(Child(shop, "Heading/ButtonClose"));
            }
            return true;
        }
        if (!tookGems_) {
            finger.Tap(Child(widgets, "Dock/ButtonShop"));
            return true;
        }
        if (!boughtIcon_ && iconLookedAt_.get() != &home) {
            finger.Tap(Child(widgets, "Dock/ButtonMyPage"));
            return true;
        }
        return false;
    }

    // The cheapest icon still locked whose coin price the bot can pay; -1 when there is none.
    static int AffordableIcon(const PanelMyPageScroll& strip) {
        int best = -1;
        for (std::size_t i = 0; i < strip.contents.size(); ++i) {
            const PanelMyPageScrollContent* icon = strip.contents[i].get();
            const int id = static_cast<int>(i);
            if (!icon || icon->costType != CostType::Coin || GameData::isIconUnlocked(id)) continue;
            if (icon->cost > GameData::Coin.get()) continue;
            if (best < 0 || icon->cost < strip.contents[static_cast<std::size_t>(best)]->cost) best = id;
        }
        return best;
    }

    // My page's icon strip, a step a decision: open it, swipe to the chosen icon, buy it through the
    // confirm popup, put it on. False when there is nothing (more) to do on this visit.
    bool ChangeIcon(CtrHome& home, PanelMyPage& page, BotFinger& finger) {
        PanelMyPageScroll* strip = page.panelMyPageScroll.get();
        if (!strip || boughtIcon_) return false;
        if (iconLookedAt_.get() != &home) {
            iconLookedAt_ = &home;
            iconTarget_ = AffordableIcon(*strip);
            iconSteps_ = 0;
        }
        // A strip that does not answer is let be rather than tried forever.
        if (iconTarget_ < 0 || ++iconSteps_ > kIconSteps) return false;
        PopupBuy* confirm = home._PopupBuy.get();
        if (confirm && confirm->gameObject().activeSelf()) {
            if (confirm->buttonOK) finger.Tap(&confirm->buttonOK->gameObject());
            return true;
        }
        if (!strip->isOn) {
            finger.Tap(page.btnChange.get());
            return true;
        }
        // A swipe still sliding.
        if (strip->isDragging) return true;
        if (strip->selectNum != iconTarget_) {
            const auto* rect = dynamic_cast<const dv::RectTransform*>(&strip->transform());
            if (!rect) return false;
            const dv::Rect area = rect->worldRect();
            // A swipe to the left brings the next icon in.
            const float reach = strip->selectNum < iconTarget_ ? -area.width / 4 : area.width / 4;
            finger.Drag(area.center(), area.center() + dv::Vec2{reach, 0});
            return true;
        }
        if (!GameData::isIconUnlocked(iconTarget_)) {
            finger.Tap(strip->btnBuyCoin.get());
            return true;
        }
        if (GameData::Select_Icon != iconTarget_) {
            finger.Tap(strip->btnSelect.get());
            return true;
        }
        boughtIcon_ = true;
        return false;
    }

    static bool playManagerBusy() {
        PlayManager* playManager = PlayManager::Instance();
        return playManager && playManager->isPopupOn;
    }

    // The refill popup is up: a book if there is one, else an ad while today's last.
    static bool Refill(CtrHome& home, BotFinger& finger, BotPlan& plan) {
        const dv::GameObject* popup = home.PlayCountRechargePopUp.get();
        if (GameData::Book >= Data::PlayByBookPrice) {
            finger.Tap(Child(&popup->transform(), "Popup/ButtonBook"));
            return true;
        }
        if (home.AdPlayGetButton && home.AdPlayGetButton->activeSelf()) {
            finger.Tap(home.AdPlayGetButton.get());
            return true;
        }
        plan.finished = true;
        return false;
    }

    static constexpr int kGiftTries = 3;
    int giftTries_ = 0;
    bool sawRanking_ = false;
    bool tookGems_ = false;
    // The home whose icon strip was last looked through, and the icon chosen there.
    dv::Ref<CtrHome> iconLookedAt_;
    int iconTarget_ = -1;
    int iconSteps_ = 0;
    bool boughtIcon_ = false;
    static constexpr int kIconSteps = 40;
};

}  // namespace

std::unique_ptr<BotScreen> MakeHomeScreen() {
    return std::make_unique<HomeScreen>();
}
