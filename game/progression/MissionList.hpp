#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/progression/MissionData.hpp"

#include <array>

namespace dv {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace dv

// One row of the mission panel: the counter against the target, the rewards, and the claim button in
// one of its three states.
class MissionList : public dv::Component {
  public:
    // The claim button's states, by index of `Buttons`.
    static constexpr int kInProgress = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;
    // Between two kinds of reward of one claim.
    static constexpr double kRewardGap = 0.2;

    dv::Ref<dv::Image> MissionIconImage;
    dv::Ref<dv::Text> MissionTitle;
    dv::Ref<dv::Text> MissionDescript;
    dv::Ref<dv::Text> SliderCurrentText;
    dv::Ref<dv::Text> SliderTargetText;
    dv::Ref<dv::Slider> MissionSlider;
    std::array<dv::Ref<dv::GameObject>, 3> Buttons;
    // Each shows its amount in the label of its second child.
    dv::Ref<dv::GameObject> GoldRewards;
    dv::Ref<dv::GameObject> GemRewards;
    dv::Ref<dv::GameObject> BookRewards;
    dv::Ref<dv::GameObject> RewardableHilightObject;
    MissionData FixedMission;
    MissionData mission;
    int TargetAmount = 0;
    int CurrentAmount = 0;
    int campaignMissionIndex = 1;

    void SetMission(const MissionData& data);
    void SetMission() { SetMission(FixedMission); }
    void SetCampaignMission();
    // The claim buttons of a daily and of a campaign row.
    void MissionRewardGet();
    void CampaignMissionRewardGet();
    void CheckMission();
    void CheckCampaignMission();
    void ButtonSet(int state);
    // Gems, then coins, then books, kRewardGap apart. Touches the row only before its first wait.
    dv::Sequence GetReward();

    // The state shown (kInProgress, kClaimable, kClaimed).
    int state() const { return state_; }

  private:
    void StartReward();
    void ShowCounts();
    void SetRewardWidgets();

    int state_ = kInProgress;
};
