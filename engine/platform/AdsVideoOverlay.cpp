/*
 * Builds the full-screen video from UI objects and runs it to its end. Open wires up the widgets
 * and starts Run, the sequence that raises the ad's opening, reward and closing events in order.
 * Update advances the countdown each frame, and Run waits on the two values that steer it,
 * remaining_ and closeRequested_; the close button and the test hooks merely change those. Event
 * handlers may destroy the ad at any point, so Run checks live() after each wait and before it
 * goes on from a handler to further work.
 */
#include "engine/platform/AdsVideoOverlay.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AdsStandIn.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace dv {
namespace {

constexpr Color kCover = Color::Hex(0x0b0b14, 0.97f);
constexpr Color kAccent = Color::Hex(0xffb02e);

RectTransform* MakeRect(Scene& scene, std::string_view name, Transform& parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* go = scene.CreateGameObject<RectTransform>(name, &parent);
    // The cast holds because the object was created with RectTransform as its transform type.
    auto* rect = static_cast<RectTransform*>(&go->transform());
    rect->Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

Text* MakeLabel(Scene& scene, std::string_view name, Transform& parent, Vec2 position, Vec2 size,
                float fontSize, std::string text) {
    RectTransform* rect =
        MakeRect(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->setText(std::move(text));
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    // Labels let touches through, so a tap on the title counts as a tap on the cover, and a tap on
    // the "X" reaches the close button.
    label->raycastTarget = false;
    return label;
}

}  // namespace

AdsVideoOverlay* AdsVideoOverlay::current() {
    // Nothing here resets current_ when a video ends, so the null answer afterwards rests on the
    // Ref.
    return current_.get();
}

AdsVideoOverlay* AdsVideoOverlay::Open(std::shared_ptr<AdsStandInRewardedAd> ad,
                                       std::function<void(Reward)> onReward, double seconds, Reward reward) {
    if (!Engine::exists()) {
        Log::Error("Ads stand-in: no engine is running, the video cannot be shown");
        return nullptr;
    }
    Scene& scene = Engine::get().persistentScene();
    AdsVideoOverlay* overlay = nullptr;
    {
        ConstructionScope scope;
        GameObject* root = scene.CreateGameObject<RectTransform>("AdsStandIn Video");
        root->AddComponent<CanvasScaler>();
        root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        overlay = root->AddComponent<AdsVideoOverlay>();
        overlay->ad_ = std::move(ad);
        overlay->onReward_ = std::move(onReward);
        overlay->reward_ = std::move(reward);
        // A negative length becomes 0, which lets Run pass its countdown wait straight after the
        // opening events.
        overlay->total_ = overlay->remaining_ = seconds > 0 ? seconds : 0;
        Transform& top = root->transform();

        // Anchors at opposite corners with zero extra size stretch the cover over its whole
        // parent, whatever the screen size.
        RectTransform* cover = MakeRect(scene, "Cover", top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* coverImage = cover->gameObject().AddComponent<Image>();
        coverImage->setColor(kCover);
        auto* coverButton = cover->gameObject().AddComponent<Button>();
        coverButton->transition = Selectable::Transition::None;
        // The raw pointer is usable because the button sits under the overlay's own object. Taps
        // made between the close request and the actual closing are not counted as clicks.
        coverButton->onClick.AddListener([overlay] {
            if (overlay->live() && !overlay->closeRequested_) overlay->ad_->OnAdClicked.Invoke();
        });

        RectTransform* shape =
            MakeRect(scene, "Shape", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 240});
        auto* shapeImage = shape->gameObject().AddComponent<Image>();
        shapeImage->sprite = SpriteAtlas::Get("circle");
        shapeImage->setColor(kAccent);
        // The moving shape must not swallow taps; they go through to the cover and count as
        // clicks.
        shapeImage->raycastTarget = false;
        overlay->shape_ = shape;
        overlay->shapeImage_ = shapeImage;

        MakeLabel(scene, "Title", top, {0, 700}, {1000, 140}, 72, "Rewarded video");
        overlay->countdown_ = MakeLabel(scene, "Countdown", top, {0, -560}, {1000, 100}, 48, "");

        RectTransform* track = MakeRect(scene, "ProgressTrack", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, -660}, {800, 24});
        auto* trackImage = track->gameObject().AddComponent<Image>();
        trackImage->setColor(Color(1, 1, 1, 0.15f));
        trackImage->raycastTarget = false;
        // The bar fills its track completely and never changes size; only its fill amount grows.
        RectTransform* bar =
            MakeRect(scene, "Progress", *track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* barImage = bar->gameObject().AddComponent<Image>();
        barImage->setColor(kAccent);
        barImage->type = Image::Type::Filled;
        barImage->fillMethod = Image::FillMethod::Horizontal;
        barImage->setFillAmount(0);
        barImage->raycastTarget = false;
        overlay->progress_ = barImage;

        // Anchored to a corner, with its centre 110 units in from both edges. At 130 units wide it
        // reaches 65 from the centre, which leaves a gap of 45.
        RectTransform* close =
            MakeRect(scene, "Close", top, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-110, -110}, {130, 130});
        auto* closeImage = close->gameObject().AddComponent<Image>();
        closeImage->sprite = SpriteAtlas::Get("circle");
        closeImage->setColor(Color(1, 1, 1, 0.9f));
        auto* closeButton = close->gameObject().AddComponent<Button>();
        closeButton->onClick.AddListener([overlay] { overlay->RequestClose(); });
        Text* cross = MakeLabel(scene, "X", *close, {0, 0}, {130, 130}, 64, "X");
        cross->setColor(Color::Hex(0x1f1a33));
        overlay->close_ = closeButton;
        // Hidden until Run has paid the reward, so a player cannot close early by touch;
        // RequestClose called from code still can.
        close->gameObject().SetActive(false);
        overlay->refreshLabels();
    }
    current_ = overlay;
    // Run starts last, once every field and widget it uses is in place.
    overlay->StartSequence(overlay->Run());
    return overlay;
}

bool AdsVideoOverlay::live() const {
    // Covers both ways a video can be cut short: Abort on the overlay and Destroy on the ad.
    return !aborted_ && ad_ && !ad_->destroyed();
}

bool AdsVideoOverlay::closeButtonShown() const {
    return close_ && close_->gameObject().activeSelf();
}

void AdsVideoOverlay::Abort() {
    if (aborted_) return;
    aborted_ = true;
    // Stops a Run that is waiting. When Abort comes from one of Run's own event handlers, Run is
    // still on the call stack, and its next live() check ends it.
    StopAllSequences();
    Destroy(&gameObject());
}

Sequence AdsVideoOverlay::Run() {
    // Never inside Show(): the SDKs we stand in for answer on a later frame.
    co_await NextFrame();
    if (!live()) co_return;
    ad_->OnAdFullScreenContentOpened.Invoke();
    if (!live()) co_return;
    ad_->OnAdImpressionRecorded.Invoke();
    if (!live()) co_return;
    // 12,500 millionths make 0.0125 USD, a fixed sample value for each video.
    ad_->OnAdPaid.Invoke(AdValue{12'500, "USD", AdValue::Precision::Estimated});

    co_await WaitUntil([this] { return remaining_ <= 0 || closeRequested_; });
    if (!live()) co_return;
    // The close request wins: if it arrives in the same frame as the end of the countdown, the
    // video closes without a reward.
    if (!closeRequested_) {
        // Set before the callback, so the label already says the reward is earned and Update stops
        // counting while the game handles it.
        rewarded_ = true;
        refreshLabels();
        Log::Info("Ads stand-in: reward earned (" + reward_.type + ")");
        if (onReward_) onReward_(reward_);
        // The reward handler may have destroyed the ad, in which case the close button must not
        // appear and no close event follows.
        if (!live()) co_return;
        if (close_) close_->gameObject().SetActive(true);
        co_await WaitUntil([this] { return closeRequested_; });
        if (!live()) co_return;
    }
    // This local pointer keeps the ad alive through the close event, as the overlay that shares it
    // is let go first. After Destroy only the local is used, not the members.
    auto ad = ad_;
    Destroy(&gameObject());
    Log::Info("Ads stand-in: video closed");
    ad->OnAdFullScreenContentClosed.Invoke();
}

void AdsVideoOverlay::refreshLabels() {
    if (countdown_) {
        if (rewarded_) {
            countdown_->setText("Reward earned");
        } else {
            // Rounding up keeps the label from reaching 0 early: 4.2 seconds left reads 5, 0.01
            // reads 1, and 0 appears only when the time is really up.
            int seconds = static_cast<int>(std::ceil(remaining_));
            countdown_->setText("Reward in " + std::to_string(seconds) + " s");
        }
    }
    // With 2 of 5 seconds left the bar stands at 1 - 2/5 = 0.6. A video of zero length shows a
    // full bar, which also avoids dividing by zero.
    if (progress_) progress_->setFillAmount(total_ > 0 ? static_cast<float>(1 - remaining_ / total_) : 1.0f);
}

void AdsVideoOverlay::Update() {
    // Real time: the game pauses its clock while an ad plays.
    double dt = Time::unscaledDeltaTime();
    // Age keeps growing after the countdown stops, so the shape goes on moving while the player
    // has yet to close the video.
    age_ += dt;
    // The countdown halts at exactly 0: with 0.01 left and a frame of 0.016 it becomes 0, not
    // negative, which keeps the label and the bar in range. It also freezes once the reward is
    // earned or closing is requested.
    if (!rewarded_ && !closeRequested_) remaining_ = remaining_ > dt ? remaining_ - dt : 0;
    refreshLabels();
    if (shape_) {
        float t = static_cast<float>(age_);
        // The two axes swing at different rates, up to 300 units sideways and 260 up and down, so
        // the shape wanders instead of circling. The offset of 1 starts it off centre, at about
        // (0, 219).
        shape_->setAnchoredPosition({300 * std::sin(1.3f * t), 260 * std::sin(0.9f * t + 1)});
        // The scale runs from 0.82 to 1.18, so the 240-unit shape measures between about 197 and
        // 283.
        float pulse = 1 + 0.18f * std::sin(4 * t);
        shape_->setLocalScale({pulse, pulse, 1});
    }
    if (shapeImage_) {
        float t = static_cast<float>(age_);
        // The blend factor stays within 0 to 1 because the sine is halved and shifted; at age 0 it
        // is 0.5, midway between the two colours.
        shapeImage_->setColor(Color::Lerp(kAccent, Color::Hex(0x4fc3f7), 0.5f + 0.5f * std::sin(0.7f * t)));
    }
}

}  // namespace dv
