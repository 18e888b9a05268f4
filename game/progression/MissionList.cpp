/*
 * Fills one mission row from the player record, decides its button state and pays its claim.
 * SetMission serves daily rows and SetCampaignMission campaign rows; each copies the mission,
 * reads the counter stored under its ID, draws the amounts and then picks the state through its
 * own check. The numbers are a snapshot, so a counter that moves later shows after the next set.
 * The claim methods go by `state_`, which ButtonSet alone writes, and hand the payout to a
 * sequence.
 */
#include "game/progression/MissionList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/RewardFlyIn.hpp"

#include <algorithm>
#include <string>

namespace {

// Hides the widget of a reward the mission does not pay; the child count is checked because the
// label sits at index 1.
void SetReward(const dv::Ref<dv::GameObject>& widget, int amount) {
    if (!widget) return;
    widget->SetActive(amount != 0);
    if (amount == 0 || widget->transform().childCount() < 2) return;
    if (auto* text = widget->transform().GetChild(1)->gameObject().GetComponent<dv::Text>()) {
        text->setText(Utility::ChangeThousandsSeparator(amount));
    }
}

const dv::Transform* PlaceOf(const dv::Ref<dv::GameObject>& widget) {
    return widget ? &widget->transform() : nullptr;
}

}  // namespace

void MissionList::ButtonSet(int state) {
    for (const auto& button : Buttons) {
        if (button) button->SetActive(false);
    }
    // Clamped before it serves as an index: 7 would show the claimed button, -1 the in-progress
    // one.
    state_ = std::clamp(state, kInProgress, kClaimed);
    if (Buttons[static_cast<std::size_t>(state_)]) Buttons[static_cast<std::size_t>(state_)]->SetActive(true);
}

void MissionList::ShowCounts() {
    if (SliderTargetText) SliderTargetText->setText(Utility::ChangeThousandsSeparator(TargetAmount));
    if (SliderCurrentText) SliderCurrentText->setText(Utility::ChangeThousandsSeparator(CurrentAmount));
    if (MissionSlider) {
        // A target of 0 is reached at once.
        const float fill =
            TargetAmount > 0 ? static_cast<float>(CurrentAmount) / static_cast<float>(TargetAmount) : 1.0f;
        // The counter may run past the target: 30 of 20 gives 1.5 and is shown as a full bar.
        MissionSlider->setValue(std::min(fill, 1.0f));
    }
}

void MissionList::SetRewardWidgets() {
    SetReward(GoldRewards, mission.GoldReward);
    SetReward(GemRewards, mission.GemReward);
    SetReward(BookRewards, mission.BookReward);
}

void MissionList::SetMission(const MissionData& data) {
    mission = data;
    TargetAmount = data.TargetAmount;
    CurrentAmount = dv::PlayerPrefs::GetInt(data.ID, 0);
    ShowCounts();
    SetRewardWidgets();
    CheckMission();
}

void MissionList::CheckMission() {
    // The counter is tested before the completed flag, so a row below its target shows as in
    // progress whatever the flag says.
    if (CurrentAmount < TargetAmount) {
        ButtonSet(kInProgress);
        if (RewardableHilightObject) RewardableHilightObject->SetActive(false);
    } else if (GameData::IsMissionCompleted(mission.ID)) {
        ButtonSet(kClaimed);
        if (RewardableHilightObject) RewardableHilightObject->SetActive(false);
    } else {
        ButtonSet(kClaimable);
        if (RewardableHilightObject) RewardableHilightObject->SetActive(true);
    }
}

void MissionList::MissionRewardGet() {
    // Only the claimable state pays: a second tap in the same frame, before the row changes, must not.
    if (state_ != kClaimable || GameData::IsMissionCompleted(mission.ID)) return;
    StartReward();
    // Recorded before CheckMission runs, which would otherwise find the target reached without a
    // claim and offer the reward again.
    GameData::CompleteMission(mission.ID);
    if (RewardableHilightObject) RewardableHilightObject->SetActive(false);
    CheckMission();
}

void MissionList::SetCampaignMission() {
    mission = FixedMission;
    campaignMissionIndex = GameData::GetMissionIndex(mission.ID);
    // A base of 5 gives targets of 5, 10 and 15 at index 1, 2 and 3. The counter is compared as it
    // stands, so with 12 counted the first two steps can be claimed one after the other and the
    // third waits for 15.
    TargetAmount = mission.TargetAmount * campaignMissionIndex;
    CurrentAmount = dv::PlayerPrefs::GetInt(mission.ID, 0);
    ShowCounts();
    SetRewardWidgets();
    CheckCampaignMission();
}

// A campaign row has no claimed state; a claim moves it to the next step instead.
void MissionList::CheckCampaignMission() {
    const bool reached = CurrentAmount >= TargetAmount;
    ButtonSet(reached ? kClaimable : kInProgress);
    if (RewardableHilightObject) RewardableHilightObject->SetActive(reached);
}

void MissionList::CampaignMissionRewardGet() {
    if (state_ != kClaimable) return;
    StartReward();
    // Stored before SetCampaignMission, which reads the index back to work out the next target;
    // the other way round the row would offer the same step again.
    GameData::SetMissionIndex(mission.ID, campaignMissionIndex + 1);
    if (RewardableHilightObject) RewardableHilightObject->SetActive(false);
    SetCampaignMission();
}

dv::Sequence MissionList::GetReward() {
    // Everything the claim pays is copied before the first wait: the row may show the next step, or
    // be hidden or gone, before the sequence ends.
    const MissionData paid = mission;
    const dv::Ref<dv::GameObject> gems = GemRewards;
    const dv::Ref<dv::GameObject> coins = GoldRewards;
    const dv::Ref<dv::GameObject> books = BookRewards;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectLoop(SoundList::sound_result_sfx_levelup);
    // A kind that pays 0 takes no time: all three pay at 0, 0.2 and 0.4 s, coins and books alone
    // at 0 and 0.2 s.
    if (paid.GemReward != 0) {
        RewardFlyIn::Grant(ItemGetType::Gem, paid.GemReward, PlaceOf(gems));
        co_await dv::Wait(kRewardGap);
    }
    if (paid.GoldReward != 0) {
        RewardFlyIn::Grant(ItemGetType::Coin, paid.GoldReward, PlaceOf(coins));
        co_await dv::Wait(kRewardGap);
    }
    if (paid.BookReward != 0) RewardFlyIn::Grant(ItemGetType::Book, paid.BookReward, PlaceOf(books));
}

void MissionList::StartReward() {
    // Paid out on the manager that outlives the panel: closing the panel or switching its page within
    // the 0.4 s of a claim would otherwise stop the sequence and lose the rest of the reward.
    PlayManager* playManager = PlayManager::Instance();
    if (playManager) {
        playManager->StartSequence(GetReward());
    } else {
        StartReward();
    }
}
