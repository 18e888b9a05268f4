/*
 * Runs the claim of a calendar gift as a timed chain: Open picks the day and schedules Reward,
 * which stamps it and schedules GetReward, which records the gift as owed and either hatches an
 * egg or fills the reward window. From the window, RewardGet and RewardAdGet both lead to PayOut.
 * GameData::DailyRewardOffer holds the owed day from GetReward until payment, so Open can resume
 * it, while offering_ keeps the window from paying twice.
 */
#include "game/progression/DailyRewardSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/RewardFlyIn.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/services/AdmobManager.hpp"

#include <algorithm>

DailyRewardSystem::Gift DailyRewardSystem::GiftOf(int calendarDay) {
    switch (calendarDay) {
        case 1:
            return {ItemGetType::Coin, 1000, false};
        case 2:
            return {ItemGetType::Gem, 300, false};
        case 3:
            return {ItemGetType::Book, 1, false};
        case 4:
            return {ItemGetType::Coin, 1000, false};
        case 5:
            return {ItemGetType::Coin, 1500, false};
        case 6:
            return {ItemGetType::Gem, 400, false};
        default:
            return {ItemGetType::Coin, 0, true};
    }
}

void DailyRewardSystem::ShowMark(int index, int child, bool shown) {
    if (index < 0 || index >= kDays || !DayLists[static_cast<std::size_t>(index)]) return;
    dv::Transform& item = DayLists[static_cast<std::size_t>(index)]->transform();
    if (child < item.childCount()) item.GetChild(child)->gameObject().SetActive(shown);
}

void DailyRewardSystem::Open() {
    const int owed = GameData::DailyRewardOffer;
    // An owed day goes first, because GetReward has already zeroed CanRewardDailyEvent and the
    // next test alone would turn it away.
    if (owed >= 1 && owed <= kDays) {
        // Stamped on an earlier visit and never paid out: offered again.
        day = owed;
    } else if (GameData::CanRewardDailyEvent == 0) {
        return;
    } else {
        // A day past the last one (the day-7 claim never finished) is day 7 again; its claim starts
        // the calendar over.
        day = std::clamp(static_cast<int>(GameData::Day), 1, kDays);
    }
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    // On day 3 this marks items 0 and 1.
    for (int i = 0; i < day - 1; ++i) ShowMark(i, kClaimedChild, true);
    Invoke(&DailyRewardSystem::Reward, kStepSeconds);
    if (panel) panel->SetActive(true);
}

void DailyRewardSystem::Reward() {
    UiKit::PlayEffect(SoundList::sound_result_sfx_levelup);
    ShowMark(day - 1, kStampChild, true);
    Invoke(&DailyRewardSystem::GetReward, kStepSeconds);
}

void DailyRewardSystem::GetReward() {
    const Gift gift = GiftOf(day);
    // Recorded before anything is shown, so leaving with the gift unclaimed still leaves the day
    // owed for a later Open.
    GameData::DailyRewardOffer = day;
    GameData::CanRewardDailyEvent = 0;
    if (gift.epicEgg) {
        GameData::Day = 0;
        CharacterGetSystem* hatching = CharacterGetSystem::instance();
        if (hatching) {
            // Due until the egg has hatched: a draw is what pays this gift.
            hatching->EggOpen(EggClass::Epic, 0, [] { GameData::DailyRewardOffer = 0; });
        }
    } else {
        offer_ = gift;
        offering_ = true;
        for (std::size_t i = 0; i < rewardIcons.size(); ++i) {
            if (rewardIcons[i]) rewardIcons[i]->SetActive(static_cast<int>(i) == static_cast<int>(gift.item));
        }
        if (rewardAmountText) rewardAmountText->setText(Utility::ChangeThousandsSeparator(gift.amount));
        if (AdButton) AdButton->SetActive(true);
        if (rewardWindow) rewardWindow->SetActive(true);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayEffectLoop(SoundList::sound_common_sfx_get_skinmp3);
        }
        // The day counts from 1 and the items from 0, so this index is the following day's item:
        // claiming day 3 marks item 3, the fourth.
        ShowMark(day, kNextChild, true);
    }
}

bool DailyRewardSystem::isClaiming() const {
    return IsInvoking(&DailyRewardSystem::Reward) || IsInvoking(&DailyRewardSystem::GetReward);
}

void DailyRewardSystem::Close() {
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    // Drops a pending Reward or GetReward; before GetReward runs the claim has recorded nothing,
    // so the same day can be opened again.
    CancelInvoke();
    if (panel) panel->SetActive(false);
}

void DailyRewardSystem::RewardGet() {
    PayOut(1);
}

void DailyRewardSystem::RewardAdGet() {
    if (!offering_) return;
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    // The ad can end after this component is gone, so the callback holds a Ref and tests it first.
    dv::Ref<DailyRewardSystem> self(this);
    ads->AdOn(
        [self] {
            if (self) self->RewardGetDuble();
        },
        AdmobManager::kAccessBonus);
}

void DailyRewardSystem::RewardGetDuble() {
    PayOut(2);
}

void DailyRewardSystem::PayOut(int multiplier) {
    if (!offering_) return;
    // Cleared before the grant, so one offer pays once: taking the gift while an ad runs leaves
    // nothing for the later RewardGetDuble.
    offering_ = false;
    const dv::Transform* from = nullptr;
    const auto icon = static_cast<std::size_t>(offer_.item);
    if (icon < rewardIcons.size() && rewardIcons[icon]) from = &rewardIcons[icon]->transform();
    // Day 2 after an ad gives 300 x 2 = 600 gems.
    RewardFlyIn::Grant(offer_.item, offer_.amount * multiplier, from);
    GameData::DailyRewardOffer = 0;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectLoop(SoundList::sound_result_sfx_levelup);
    if (rewardWindow) rewardWindow->SetActive(false);
    if (panel) panel->SetActive(false);
}
