/*
 * Works through home's collection as a chain of phases: egg shop, roster, missions, done. Each
 * Drive call reads the panels and balances afresh, makes the current phase's next move through the
 * finger and returns, so a purchase or claim shows its effect before the next choice. Leave moves
 * the chain on, as does a panel that cannot be found. While the chain runs Drive answers true,
 * which keeps later screens from being asked; once it is done Drive answers false.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelBallSkin.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/MissionList.hpp"
#include "game/progression/MissionPanel.hpp"
#include "game/progression/PanelCharacters.hpp"
#include "game/progression/SimpleCharacterCard.hpp"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The home screen's collection, once per home visit before the bot plays on: the egg shop (the free
// eggs of the day, then the best egg it can afford while it can), the roster (its best dragon, upgraded
// while coins or a book allow) and the missions (every claimable one, on both pages).
class CollectionScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        if (dv::Engine::get().activeScene().name() != Data::scene_home) return false;
        CtrHome* home = dv::FindObjectOfType<CtrHome>();
        if (!home) return false;
        // A different CtrHome object marks a new visit, so everything remembered about the last
        // one is reset here and nowhere else.
        if (visit_.get() != home) {
            visit_ = dv::Ref<CtrHome>(home);
            phase_ = Phase::EggShop;
            actions_ = 0;
            epicAsked_ = false;
            campaignShown_ = false;
        }
        if (phase_ == Phase::Done) return false;
        // Something that goes wrong must not hold the bot on home for ever.
        if (++actions_ > kMaxActions) phase_ = Phase::Done;
        // When the cap has just been passed, the phase is already Done here, so the call answers
        // false and the screens after this one get their turn in the same frame.
        switch (phase_) {
            case Phase::EggShop:
                EggShop(finger);
                break;
            case Phase::Roster:
                Roster(finger);
                break;
            case Phase::Missions:
                Missions(finger);
                break;
            case Phase::Done:
                return false;
        }
        return true;
    }

  private:
    enum class Phase { EggShop, Roster, Missions, Done };
    // Counts Drive calls within one visit, waits and missed taps included, not just successful
    // presses.
    static constexpr int kMaxActions = 400;

    // Null for a null object or an unknown path. BotFinger::Tap answers false on null, so the
    // result can be passed to it unchecked.
    static dv::GameObject* Child(dv::GameObject* object, std::string_view path) {
        dv::Transform* found = object ? object->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }

    // Looks only at the active state, unlike BotFinger::Shown, which also wants full size. A popup
    // still popping in therefore counts as open here and keeps the code from acting on what lies
    // behind it.
    static bool Shown(const dv::Ref<dv::GameObject>& object) { return object && object->activeInHierarchy(); }

    // Opens the panel from home, or answers that it is open.
    static bool IsOpen(BotFinger& finger, PanelBase* panel, std::string_view button) {
        // The call that taps the opening button still answers false; the caller returns and finds
        // the panel open on a later call.
        if (panel && panel->isOpen) return true;
        if (!finger.Tap(dv::GameObject::Find(button))) finger.Think(BotFinger::kSettleSeconds);
        return false;
    }

    void Leave(BotFinger& finger, PanelBase& panel, Phase next) {
        // Closing the panel directly is the fallback when the back button is missing or not fully
        // shown; the phase moves on either way.
        if (!finger.Tap(Child(&panel.gameObject(), "Button Back"))) panel.Close();
        // The longer wait wins: with a pace of 0 the tap asks for 0.3 seconds and this 0.6 holds,
        // with a pace of 1 the tap's 1.3 does.
        finger.Think(0.6f);
        phase_ = next;
    }

    // Open popups are answered first, then come the free eggs, then the bought ones. Each branch
    // that acts returns, so Leave is reached only when none of them has anything left to do.
    void EggShop(BotFinger& finger) {
        PanelBallSkin* shop = dv::FindObjectOfType<PanelBallSkin>(true);
        if (!shop) {
            phase_ = Phase::Roster;
            return;
        }
        if (!IsOpen(finger, shop, "Button Eggs")) return;
        if (Shown(shop->buyPopupPanel)) {
            finger.Tap(Child(shop->buyPopupPanel.get(), "Card/Button Confirm"));
            return;
        }
        if (Shown(shop->dailyFreeEpicAdPanel)) {
            // Asked once; when no ad came the offer is put away.
            finger.Tap(Child(shop->dailyFreeEpicAdPanel.get(),
                             epicAsked_ ? "Card/Button Later" : "Card/Button Watch"));
            epicAsked_ = true;
            return;
        }
        LimitManager* limit = LimitManager::Instance();
        if (limit && limit->CanDailyGiftRareEggWatchAd() && shop->dailyFreeRareButton) {
            finger.Tap(&shop->dailyFreeRareButton->gameObject());
            return;
        }
        // Once the offer has come up in this visit, epicAsked_ keeps this button from opening it
        // again, even if the limit still allows an ad.
        if (limit && limit->CanDailyGiftEpicEggWatchAd() && !epicAsked_ && shop->dailyFreeEpicButton) {
            finger.Tap(&shop->dailyFreeEpicButton->gameObject());
            return;
        }
        // Goes from the highest class down and buys one egg per call. If three classes cost 10, 30
        // and 100 and there are 45 gems, index 2 is too dear and index 1 is bought; a later call
        // with 15 gems left takes index 0.
        for (int e = kEggClassCount - 1; e >= 0; --e) {
            const std::string name(EggClassName(static_cast<EggClass>(e)));
            dv::GameObject* buy = Child(&shop->gameObject(), "Egg " + name + "/Price/Button Buy");
            auto* button = buy ? buy->GetComponent<dv::Button>() : nullptr;
            if (button && button->interactable &&
                GameData::Gem >= shop->EggPrices[static_cast<std::size_t>(e)]) {
                finger.Tap(buy);
                return;
            }
        }
        Leave(finger, *shop, Phase::Roster);
    }

    // The strongest owned dragon: rarity, then stars, then level.
    static const BallSkinData* Best(const PanelCharacters& roster) {
        // Starts from the current selection and replaces it only on a strictly higher rank, so a
        // tie never causes a switch. Tuples compare from the left: class 2 with 1 star beats class
        // 1 with 5 stars, whatever the levels.
        const BallSkinData* best = roster.select;
        auto rank = [](const BallSkinData& c) {
            return std::tuple(static_cast<int>(c.characterClass), c.Star, GameData::characterLevel(c.id));
        };
        for (const auto& card : roster.cardList) {
            if (card && card->data && (!best || rank(*card->data) > rank(*best))) best = card->data;
        }
        return best;
    }

    void Roster(BotFinger& finger) {
        PanelCharacters* roster = dv::FindObjectOfType<PanelCharacters>(true);
        if (!roster) {
            phase_ = Phase::Missions;
            return;
        }
        if (!IsOpen(finger, roster, "Button Dragons")) return;
        const BallSkinData* best = Best(*roster);
        // Returns until the best dragon is the selected one, so coins and books are not spent on
        // another.
        if (best && best != roster->select) {
            for (const auto& card : roster->cardList) {
                if (card && card->data == best) ShowAndTap(finger, *roster, card->gameObject());
            }
            return;
        }
        if (roster->select) {
            const int level = GameData::characterLevel(roster->select->id);
            // One upgrade per call; the price is worked out again from the new level each time,
            // until the coins fall short.
            if (Shown(roster->UpgradeButton) &&
                GameData::Coin >= CharacterStats::UpgradeCoinPrice(*roster->select, level)) {
                finger.Tap(roster->UpgradeButton.get());
                return;
            }
            if (Shown(roster->LastUpgradeButton) && GameData::Book >= CharacterStats::kLastUpgradeBooks) {
                finger.Tap(roster->LastUpgradeButton.get());
                return;
            }
        }
        Leave(finger, *roster, Phase::Missions);
    }

    // Taps a list card, dragging the list first when the card lies outside its window.
    static void ShowAndTap(BotFinger& finger, PanelCharacters& roster, dv::GameObject& card) {
        auto* content = dynamic_cast<dv::RectTransform*>(roster.characterListParents.get());
        auto* viewport = content ? dynamic_cast<dv::RectTransform*>(content->parent()) : nullptr;
        const auto* cardRect = dynamic_cast<const dv::RectTransform*>(&card.transform());
        if (!viewport || !cardRect) return;
        const dv::Rect view = viewport->worldRect();
        const dv::Rect at = cardRect->worldRect();
        // The card must lie wholly inside the window from top to bottom, since the tap goes to its
        // centre; the horizontal position is not checked.
        if (at.y >= view.y && at.y + at.height <= view.y + view.height) {
            finger.Tap(&card);
            return;
        }
        const dv::Vec2 from = view.center();
        const float wanted = view.center().y - at.center().y;
        // Limits the drag to 0.4 of the window height either way, so that a drag from the centre
        // ends inside the window. With a height of 1000, a centre at 500 and a card at -300, the
        // wanted 800 becomes 400 and the finger stops at 900; later calls drag again if needed.
        const float step = std::clamp(wanted, -view.height * 0.4f, view.height * 0.4f);
        finger.Drag(from, {from.x, from.y + step});
    }

    void Missions(BotFinger& finger) {
        MissionPanel* panel = dv::FindObjectOfType<MissionPanel>(true);
        if (!panel) {
            phase_ = Phase::Done;
            return;
        }
        if (!IsOpen(finger, panel, "Button Missions")) return;
        const bool campaign = Shown(panel->campaignMissionPanel);
        for (const auto& row : campaign ? panel->campaignMissions : panel->dailyMissions) {
            // A claimable row whose button cannot be tapped yet is passed over, and the loop tries
            // the next one.
            if (row && row->state() == MissionList::kClaimable &&
                finger.Tap(row->Buttons[MissionList::kClaimable].get())) {
                return;
            }
        }
        // The daily page has nothing left to claim at this point. The flag is set whether or not
        // the tap lands, so the tab is tried once per visit and the next pass ends in Leave.
        if (!campaign && !campaignShown_) {
            campaignShown_ = true;
            finger.Tap(Child(&panel->gameObject(), "Tab Campaign"));
            return;
        }
        Leave(finger, *panel, Phase::Done);
    }

    dv::Ref<CtrHome> visit_;
    Phase phase_ = Phase::EggShop;
    int actions_ = 0;
    bool epicAsked_ = false;
    bool campaignShown_ = false;
};

}  // namespace

std::unique_ptr<BotScreen> MakeCollectionScreen() {
    return std::make_unique<CollectionScreen>();
}
