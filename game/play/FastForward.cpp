/*
 * Turns the length of a volley's flight into a speed for the game clock. VolleyStarted and
 * VolleyEnded bracket the flight, and FixedUpdate counts its steps in between to reveal the button
 * and raise the speed. Taps, automatic steps and resets all go through SetSpeed, which keeps the
 * stored speed, the label and the clock's scale together.
 */
#include "game/play/FastForward.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/play/CtrGame.hpp"

#include <string>

namespace {

constexpr float kPopSeconds = 0.1f;

}  // namespace

FastForward* FastForward::instance() {
    return SceneRegistry::Find<FastForward>();
}

// Needs no check for a volley, because VolleyEnded has already put the stored speed back to 1.
float FastForward::ResumeScale() {
    const FastForward* self = instance();
    return self ? static_cast<float>(self->speed_) : 1.0f;
}

bool FastForward::AutoSpeed() {
    return !GameData::AutoSpeedOff;
}

void FastForward::Start() {
    ShowButton(false);
    if (label) label->setText("1x");
}

void FastForward::Click_FastForward() {
    if (!flying_) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_common_btn_in);
    SetSpeed(speed_ >= 4 ? 1 : speed_ * 2);
}

void FastForward::VolleyStarted() {
    flying_ = true;
    flightSteps_ = 0;
    SetSpeed(1);
    ShowButton(false);
}

void FastForward::VolleyEnded() {
    flying_ = false;
    SetSpeed(1);
    ShowButton(false);
}

void FastForward::FixedUpdate() {
    if (!flying_) return;
    ++flightSteps_;
    const double flown = flightSteps_ * static_cast<double>(dv::Time::kFixedDeltaTime);
    // The active check makes the button pop in once per volley instead of restarting its tween on
    // every later step.
    if (button && !button->activeSelf() && flown >= kShowSeconds) ShowButton(true);
    if (!AutoSpeed()) return;
    // Each automatic step happens once, at its moment; a tap in between is the player's to keep.
    if (flightSteps_ == static_cast<int>(kAutoDoubleSeconds / dv::Time::kFixedDeltaTime + 0.5f) && speed_ < 2)
        SetSpeed(2);
    // Adding 0.5 before the cast rounds to the nearest step: with steps of 0.02 s, 10 s would be
    // step 500. The speed test leaves a volley already at 4x alone.
    if (flightSteps_ == static_cast<int>(kAutoQuadSeconds / dv::Time::kFixedDeltaTime + 0.5f) && speed_ < 4)
        SetSpeed(4);
}

void FastForward::Update() {
    // The end of a run, which can come in the middle of a volley, plays at normal speed.
    const CtrGame* game = CtrGame::instance();
    // VolleyEnded clears flying_, so this reset runs once and not on every frame after the game is
    // over.
    if (flying_ && game && game->isGameOver) VolleyEnded();
}

void FastForward::SetSpeed(int speed) {
    speed_ = speed;
    if (label) label->setText(std::to_string(speed) + "x");
    // A paused game stays paused; its close resumes at this speed.
    if (dv::Time::timeScale() > 0) dv::Time::setTimeScale(static_cast<float>(speed));
}

void FastForward::ShowButton(bool shown) {
    if (!button) return;
    dv::Transform& face = button->transform();
    // A pop still running would go on writing the scale, so it is stopped before the button is
    // hidden or popped again.
    dv::DOKill(face);
    button->SetActive(shown);
    if (!shown) return;
    face.setLocalScale(dv::Vec3::One() * 0.6f);
    dv::DOScale(face, 1.0f, kPopSeconds).SetEase(dv::Ease::OutBack);
}
