/*
 * Runs a rewarded ad from request to callback behind a cover that blocks touches. AdOn raises the
 * cover, numbers the request, starts a timer and initialises the SDK; LoadRewardedAd then loads,
 * stores and shows the ad, and the handlers from RegisterEventHandlers finish the job. Answers
 * arrive late and in no fixed order, so load answers are matched against request_ and the events
 * that change state against the ad held in rewardedAd. Failures to load or show, and the timeout,
 * end in GiveBack, which cancels the request without calling the callback.
 */
#include "game/services/AdmobManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Ads.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/RotateObject.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/home/CommonUI.hpp"

#include <cmath>
#include <string>

namespace {

// "10" for a whole amount, "2.5" otherwise: what the reward line reads.
std::string AmountText(double amount) {
    // The size limit keeps the cast inside the range of long long; larger amounts take the text
    // route below.
    if (std::isfinite(amount) && std::floor(amount) == amount && std::fabs(amount) < 1e15) {
        return std::to_string(static_cast<long long>(amount));
    }
    // to_string writes six decimals, so 2.5 arrives as "2.500000" and loses its trailing zeros.
    std::string text = std::to_string(amount);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // An amount such as 2.0000001 prints as "2.000000" and is down to "2." by now.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name) {
    dv::GameObject* go = parent.gameObject().scene().CreateGameObject<dv::RectTransform>(name, &parent);
    return static_cast<dv::RectTransform*>(&go->transform());
}

}  // namespace

AdmobManager* AdmobManager::Instance() {
    return SceneRegistry::Find<AdmobManager>();
}

AdmobManager* AdmobManager::Create(dv::Scene& scene) {
    constexpr dv::Color kDeep = palette::kDeep;
    constexpr dv::Color kTextOnDark = palette::kText;
    constexpr dv::Color kMint = palette::kMint;

    dv::ConstructionScope scope;
    dv::GameObject* root = scene.CreateGameObject<dv::RectTransform>("AdmobManager");
    root->AddComponent<dv::CanvasScaler>();
    root->AddComponent<dv::Canvas>()->sortingOrder = kBackgroundSortingOrder;

    dv::RectTransform* cover = AddRect(root->transform(), "BlackBackground");
    cover->Stretch();
    auto* shade = cover->gameObject().AddComponent<dv::Image>();
    shade->setColor(kDeep.withAlpha(0.88f));
    // It takes every touch, so nothing under it is pressed while the ad is on its way.
    shade->raycastTarget = true;

    dv::RectTransform* spinner = AddRect(*cover, "Spinner");
    spinner->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {120, 120});
    auto* ring = spinner->gameObject().AddComponent<dv::Image>();
    ring->sprite = dv::SpriteAtlas::Get("ring");
    ring->type = dv::Image::Type::Filled;
    ring->fillMethod = dv::Image::FillMethod::Radial360;
    ring->setFillAmount(0.7f);
    ring->setColor(kMint);
    ring->raycastTarget = false;
    auto* turn = spinner->gameObject().AddComponent<RotateObject>();
    turn->time = 1.2f;
    turn->isRight = true;

    dv::RectTransform* labelRect = AddRect(*cover, "Label");
    labelRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {800, 80});
    auto* label = labelRect->gameObject().AddComponent<dv::Text>();
    label->setText("Loading ad...");
    label->fontSize = 44;
    label->alignment = dv::TextAnchor::MiddleCenter;
    label->setColor(kTextOnDark);
    label->raycastTarget = false;

    cover->gameObject().SetActive(false);
    // The manager sits on the root, not on the cover, so hiding the cover leaves the manager and
    // its timer active.
    auto* manager = root->AddComponent<AdmobManager>();
    manager->BlackBackground = &cover->gameObject();
    return manager;
}

void AdmobManager::Awake() {
    // The first manager of the loaded scenes answers; a later copy removes itself.
    if (AdmobManager* first = Instance(); first && first != this) {
        // The copy leaves before registering, so the first manager stays the one that Instance
        // finds.
        dv::Destroy(&gameObject());
        return;
    }
    SceneRegistry::Register(*this);
}

void AdmobManager::OnDestroy() {
    // A video of this scene's request must not call back into a scene that is gone.
    ForgetAd();
    SceneRegistry::Unregister(*this);
}

const std::string& AdmobManager::AdUnitFor(int adType) const {
    switch (adType) {
        case kRevive:
            return revive_adUnitId;
        case kAccessBonus:
            return accessBonus_adUnitId;
        case kClearBonus:
            return clearBonus_adUnitId;
        case kPlayCount:
            return playCount_adUnitId;
        case kDailyGiftEpicEgg:
            return dailyGiftEpicEgg_adUnitId;
        // Takes in kDailyGift as well as unknown kinds.
        default:
            return dailyGift_adUnitId;
    }
}

// A call during an earlier request replaces it: the new callback, number and timer take over, and
// the old request's callback is not run by its late load answer.
void AdmobManager::AdOn(Callback callback, int adType) {
    SetBackground(true);
    callbackMethod = std::move(callback);
    std::string unit = AdUnitFor(adType);

    // Raised before anything asynchronous starts. If request 1 is still loading when request 2 is
    // made, its answer finds 1 != 2 and is dropped.
    const int request = ++request_;
    adType_ = adType;
    requesting_ = true;
    // The timer starts before Initialize, so the time limit covers an initialisation that never
    // answers as well as a slow load.
    StopSequence(giveBack_);
    giveBack_ = StartSequence(GiveBackCo(request));

    dv::Ref<AdmobManager> self(this);
    dv::MobileAds::Initialize([self, request, unit](dv::InitializationStatus) {
        // A newer request has taken over, or the player already has the screen back.
        if (!self || self->request_ != request) return;
        self->LoadRewardedAd(unit);
    });
}

void AdmobManager::LoadRewardedAd(const std::string& adId) {
    // Lets go of the ad from an earlier request, so the manager holds one at most.
    ForgetAd();
    dv::Log::Info("Loading the rewarded ad.");

    dv::AdRequest adRequest;
    dv::MobileAds::SetRaiseAdEventsOnMainThread(true);
    // Still the number AdOn gave out, as its callback has just compared the two; the copy lets the
    // load answer be checked the same way.
    const int request = request_;
    dv::Ref<AdmobManager> self(this);
    dv::RewardedAd::Load(
        adId, adRequest,
        [self, request](std::shared_ptr<dv::RewardedAd> ad, std::optional<dv::LoadAdError> error) {
            if (!self || self->request_ != request) {
                // Nobody waits for this one any more: it must never pop up.
                if (ad) ad->Destroy();
                return;
            }
            // An ad that comes with an error counts as failed. It was never stored in rewardedAd,
            // so ForgetAd would not reach it and it is destroyed here.
            if (!ad || error) {
                std::string why = error ? error->ToString() : std::string("no ad was returned");
                dv::Log::Error("Rewarded ad failed to load an ad with error : " + why);
                if (ad) ad->Destroy();
                self->GiveBack();
                return;
            }
            dv::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            // The order matters: the handlers recognise the ad by comparing it with rewardedAd,
            // and they must be attached before Show can raise events.
            self->rewardedAd = ad;
            self->RegisterEventHandlers(*ad);
            self->ShowRewardedAd();
        });
}

void AdmobManager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->CanShowAd()) {
        // This only logs the reward; the caller's callback runs from the closed event.
        rewardedAd->Show([](dv::Reward reward) {
            dv::Log::Info("Rewarded ad rewarded the user. Type: " + reward.type +
                          ", amount: " + AmountText(reward.amount) + ".");
        });
        return;
    }
    // An ad that cannot be shown raises nothing more: without this the player would wait for good.
    if (requesting_) GiveBack();
}

void AdmobManager::RegisterEventHandlers(dv::RewardedAd& ad) {
    dv::Ref<AdmobManager> self(this);
    // Kept only for comparing addresses, never dereferenced, so it may outlast the ad.
    const dv::RewardedAd* served = &ad;
    // Only the ad this manager holds speaks; one it has let go of is past.
    auto current = [self, served] { return self && self->rewardedAd.get() == served; };

    ad.OnAdPaid += [](dv::AdValue value) {
        dv::Log::Info("Rewarded ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
    };
    ad.OnAdImpressionRecorded += [] { dv::Log::Info("Rewarded ad recorded an impression."); };
    ad.OnAdClicked += [] { dv::Log::Info("Rewarded ad was clicked."); };
    // Opening ends the wait, so the timer stops and can no longer give the screen back over a
    // running video. The ad stays in rewardedAd, which lets the closed event still pass current().
    ad.OnAdFullScreenContentOpened += [self, current] {
        if (current()) {
            self->SetBackground(false);
            self->requesting_ = false;
            self->StopSequence(self->giveBack_);
        }
        dv::Log::Info("Rewarded ad full screen content opened.");
    };
    ad.OnAdFullScreenContentClosed += [self, current] {
        dv::Log::Info("Rewarded ad full screen content closed.");
        // After GiveBack or a newer load the manager no longer holds this ad, so a late close pays
        // nothing.
        if (!current()) return;
        if (self->callbackMethod) self->callbackMethod();
    };
    ad.OnAdFullScreenContentFailed += [self, current](dv::AdError error) {
        dv::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        if (!current()) return;
        if (self->adType_ == kRevive) {
            // The continue is paid only by a watched video; the run keeps it for another try.
            self->GiveBack();
            return;
        }
        // Kinds other than kRevive clear the wait as an opened video would, then run the callback
        // at once.
        self->SetBackground(false);
        self->requesting_ = false;
        self->StopSequence(self->giveBack_);
        if (self->callbackMethod) self->callbackMethod();
    };
}

dv::Sequence AdmobManager::GiveBackCo(int request) {
    // Real time: a request made over the paused game must still give the screen back.
    co_await dv::WaitRealtime(kGiveBackSeconds);
    // Both tests are needed: the number rules out a newer request, and the flag rules out one
    // whose video has already opened.
    if (request_ == request && requesting_) {
        dv::Log::Warning("Rewarded ad: nothing opened in time; the screen is given back.");
        GiveBack();
    }
}

void AdmobManager::GiveBack() {
    // Makes the load answer of the cancelled request stale, so an ad that arrives after the toast
    // is destroyed instead of shown.
    ++request_;
    requesting_ = false;
    StopSequence(giveBack_);
    // With rewardedAd empty, events from the dropped ad fail current() and cannot reach the
    // callback, which is still stored.
    ForgetAd();
    SetBackground(false);
    if (CommonUI* overlay = CommonUI::Current()) {
        overlay->SetToast(kNoAdToast, kToastSeconds);
    }
}

void AdmobManager::SetBackground(bool shown) {
    if (BlackBackground) BlackBackground->SetActive(shown);
}

void AdmobManager::ForgetAd() {
    if (!rewardedAd) return;
    // Resetting the pointer only gives up this manager's share, and the load callback may hold
    // another, so the ad is ended explicitly.
    rewardedAd->Destroy();
    rewardedAd.reset();
}
