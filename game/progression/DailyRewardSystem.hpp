#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/home/ItemGetType.hpp"

#include <array>
#include <vector>

namespace dv {
class GameObject;
class Text;
}  // namespace dv

// The seven-day gift calendar of the home screen. On the first home visit of each date it opens by
// itself, stamps the day (one second in), and offers the day's gift (one second later): coins, gems
// or a book in the reward window, or on day 7 an epic egg. The gift stays in the record until it is
// paid out, so a gift left on the window is offered again at the next visit.
class DailyRewardSystem : public dv::Component {
  public:
    static constexpr int kDays = 7;
    // Children of a day item: the stamp on the day being claimed, the next day's mark, a claimed day's.
    static constexpr int kStampChild = 4;
    static constexpr int kNextChild = 5;
    static constexpr int kClaimedChild = 6;
    static constexpr double kStepSeconds = 1.0;

    struct Gift {
        ItemGetType item = ItemGetType::Coin;
        int amount = 0;
        // Day 7: an epic egg instead of an amount.
        bool epicEgg = false;
    };
    // The gift of calendar day 1..7.
    static Gift GiftOf(int day);

    // Index 0 for day 1.
    std::array<dv::Ref<dv::GameObject>, kDays> DayLists;
    dv::Ref<dv::GameObject> panel;
    // The day being claimed.
    int day = 0;

    // The reward window of the calendar: the gift, "Take" and, once per gift, "x2" after an ad.
    dv::Ref<dv::GameObject> rewardWindow;
    dv::Ref<dv::Text> rewardAmountText;
    std::array<dv::Ref<dv::GameObject>, 3> rewardIcons;  // by ItemGetType: coin, gem, book
    dv::Ref<dv::GameObject> AdButton;

    // Called by the home screen on its first frame, after its day roll-over.
    void Open();
    void Reward();
    void GetReward();
    void Close();
    // The reward window's buttons.
    void RewardGet();
    void RewardAdGet();
    void RewardGetDuble();

    // A gift is stamped and waiting on the reward window.
    bool isOffering() const { return offering_; }
    // The one-second steps of the claim are still to run.
    bool isClaiming() const;

  private:
    void PayOut(int multiplier);
    void ShowMark(int index, int child, bool shown);

    bool offering_ = false;
    Gift offer_;
};
