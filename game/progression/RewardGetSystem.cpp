/*
 * Runs a reward window that shows one claim at a time and queues the rest. AddReward puts amounts
 * on display while the window is closed and into `next_` while it is open; RewardOn then opens the
 * window or moves `next_` to the queue. Taking the claim, plain or doubled, sets `paying_` and
 * starts GetReward, which pays kind by kind and ends in RewardOff. That clears the window and
 * opens the oldest waiting claim.
 */
#include "game/progression/RewardGetSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/GetItem.hpp"
#include "game/services/AdmobManager.hpp"

namespace {

void SetLabel(const dv::Ref<dv::GameObject>& widget, int amount) {
    if (!widget || widget->transform().childCount() == 0) return;
    auto* label = widget->transform().GetChild(0)->gameObject().GetComponent<dv::Text>();
    if (label) label->setText(Utility::ChangeThousandsSeparator(amount));
}

void Show(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Where a widget sits in the world, for the fly-in to start from.
dv::Vec3 WorldPoint(const dv::Ref<dv::GameObject>& widget) {
    const dv::Camera* camera = dv::Camera::main();
    if (!widget || !camera) return {};
    // A UI widget's rectangle centre is taken through the camera to a world point; any other
    // transform's position is used as it is.
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&widget->transform());
    if (!rect) return widget->transform().position();
    return camera->ScreenToWorldPoint(rect->worldRect().center());
}

}  // namespace

RewardGetSystem* RewardGetSystem::instance() {
    return SceneRegistry::Find<RewardGetSystem>();
}

void RewardGetSystem::AddReward(ItemGetType item, int amount) {
    if (item != ItemGetType::Coin && item != ItemGetType::Gem && item != ItemGetType::Book) return;
    if (!open_) {
        Offer(item, amount);
        return;
    }
    switch (item) {
        case ItemGetType::Coin:
            next_.gold = amount;
            break;
        case ItemGetType::Gem:
            next_.gem = amount;
            break;
        // Only books reach this branch, since other kinds returned at the top; a new kind needs
        // its own case here, in Offer and in Pay.
        default:
            next_.book = amount;
            break;
    }
}

void RewardGetSystem::Offer(ItemGetType item, int amount) {
    switch (item) {
        case ItemGetType::Coin:
            gold = amount;
            SetLabel(GoldReward, amount);
            Show(GoldReward, true);
            break;
        case ItemGetType::Gem:
            gem = amount;
            SetLabel(GemReward, amount);
            Show(GemReward, true);
            break;
        default:
            book = amount;
            SetLabel(BookReward, amount);
            Show(BookReward, true);
            break;
    }
}

void RewardGetSystem::RewardOn(bool AdAble) {
    if (open_) {
        next_.adAble = AdAble;
        // With 100 gold on show, adding 5 gems and calling RewardOn(true) queues a claim of 5 gems
        // with the ad allowed, and `next_` starts empty again.
        waiting_.push_back(next_);
        next_ = {};
        return;
    }
    open_ = true;
    Show(panel, true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectLoop(SoundList::sound_common_sfx_get_skinmp3);
    if (AdAble) Show(AdButton, true);
}

void RewardGetSystem::RewardGet() {
    if (!open_ || paying_) return;
    // Set before the sequence starts, so a second press during its waits is turned away and does
    // not start another payout.
    paying_ = true;
    StartSequence(GetReward());
}

void RewardGetSystem::RewardAdGet() {
    if (!open_ || paying_) return;
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    // The ad may end after this window is gone; the handle lets the callback notice that.
    dv::Ref<RewardGetSystem> self(this);
    ads->AdOn(
        [self] {
            if (self) self->RewardGetDuble();
        },
        AdmobManager::kAccessBonus);
}

void RewardGetSystem::RewardGetDuble() {
    // Checked again because the claim may have been taken between the ad request and its reward.
    if (!open_ || paying_) return;
    gold *= 2;
    gem *= 2;
    book *= 2;
    paying_ = true;
    StartSequence(GetReward());
}

void RewardGetSystem::Pay(ItemGetType item, int amount, const dv::Ref<dv::GameObject>& from) {
    const dv::Vec3 at = WorldPoint(from);
    // Without a fly-in the amount is added straight to the stored total, so the claim still pays.
    GetItem* flyIn = CommonUI::CurrentFlyIn();
    switch (item) {
        case ItemGetType::Coin:
            if (flyIn) {
                flyIn->GetCoin(amount, at.x, at.y);
            } else {
                GameData::Coin += amount;
            }
            break;
        case ItemGetType::Gem:
            if (flyIn) {
                flyIn->GetGem(amount, at.x, at.y);
            } else {
                GameData::Gem += amount;
            }
            break;
        default:
            if (flyIn) {
                flyIn->GetBook(amount, at.x, at.y);
            } else {
                GameData::Book += amount;
            }
            break;
    }
}

// The amounts are read from the members after each wait; AddReward cannot change them meanwhile,
// as it writes to `next_` while the window is open. Coins alone take 0.4 s until the window
// closes, all three kinds 0.8 s.
dv::Sequence RewardGetSystem::GetReward() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectLoop(SoundList::sound_result_sfx_levelup);
    if (gem != 0) {
        Pay(ItemGetType::Gem, gem, GemReward);
        co_await dv::Wait(kPayoutStepSeconds);
    }
    if (gold != 0) {
        Pay(ItemGetType::Coin, gold, GoldReward);
        co_await dv::Wait(kPayoutStepSeconds);
    }
    if (book != 0) {
        Pay(ItemGetType::Book, book, BookReward);
        co_await dv::Wait(kPayoutStepSeconds);
    }
    gold = gem = book = 0;
    co_await dv::Wait(kPayoutStepSeconds);
    RewardOff();
}

void RewardGetSystem::RewardOff() {
    Show(GoldReward, false);
    Show(GemReward, false);
    Show(BookReward, false);
    Show(AdButton, true);
    Show(panel, false);
    gold = gem = book = 0;
    // Must be false before the RewardOn below, which would otherwise queue a claim again instead
    // of opening the window.
    open_ = false;
    paying_ = false;
    if (waiting_.empty()) return;
    // Copied out because pop_front destroys the entry. Claims further back keep waiting until this
    // one is closed.
    const Claim claim = waiting_.front();
    waiting_.pop_front();
    if (claim.gold != 0) Offer(ItemGetType::Coin, claim.gold);
    if (claim.gem != 0) Offer(ItemGetType::Gem, claim.gem);
    if (claim.book != 0) Offer(ItemGetType::Book, claim.book);
    RewardOn(claim.adAble);
}
