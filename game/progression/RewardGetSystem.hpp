#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/home/ItemGetType.hpp"

#include <deque>

namespace dv {
class GameObject;
}

// The reward window: up to one amount each of coins, gems and books, paid out through the reward
// fly-in when the player takes them, or doubled after a rewarded ad.
//
// A claim is the amounts put on offer before RewardOn opens the window. A claim made while the window
// still holds untaken amounts waits and opens once the earlier one is paid, so a second level-up never
// replaces the rewards of the first.
class RewardGetSystem : public dv::Component {
  public:
    // Each shows its amount in the label of its first child.
    dv::Ref<dv::GameObject> GoldReward;
    dv::Ref<dv::GameObject> GemReward;
    dv::Ref<dv::GameObject> BookReward;
    dv::Ref<dv::GameObject> panel;
    dv::Ref<dv::GameObject> AdButton;
    int gold = 0;
    int gem = 0;
    int book = 0;

    static constexpr float kPayoutStepSeconds = 0.2f;

    // The scene's reward window as its builder registered it, or null.
    static RewardGetSystem* instance();

    // Puts `amount` of a kind on offer, replacing an earlier amount of that kind in the same claim.
    // Experience and other kinds are ignored.
    void AddReward(ItemGetType item, int amount);
    // Opens the window with the claim; the ad button shows when `AdAble`.
    void RewardOn(bool AdAble);
    // The take button.
    void RewardGet();
    // The ad button: the amounts are doubled once the ad has been watched.
    void RewardAdGet();
    // The ad's reward.
    void RewardGetDuble();
    // Closes and clears the window; a claim that waited opens now.
    void RewardOff();

    // The window is showing a claim (until its payout has ended).
    bool isOpen() const { return open_; }
    bool isPaying() const { return paying_; }
    // Claims waiting for the window.
    int waitingClaims() const { return static_cast<int>(waiting_.size()); }

  private:
    struct Claim {
        int gold = 0;
        int gem = 0;
        int book = 0;
        bool adAble = false;
    };

    dv::Sequence GetReward();
    void Offer(ItemGetType item, int amount);
    void Pay(ItemGetType item, int amount, const dv::Ref<dv::GameObject>& from);

    bool open_ = false;
    bool paying_ = false;
    // The claim being put together while the window shows another.
    Claim next_;
    std::deque<Claim> waiting_;
};
