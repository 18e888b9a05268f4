#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace dv {
class GameObject;
class Image;
class ParticleSystem;
class Transform;
}  // namespace dv

class Player;

// The rocket button: charges one step per turn, and when full lets the player aim a rocket up a
// column between volleys.
//
// Charging (gauge filling, icon half transparent) -> ready (gauge full, highlight, icon opaque) ->
// aiming (button hidden, target area and close button shown, launcher hidden) -> fired (charging
// from 0) or cancelled (ready again).
class ButtonRocket : public dv::Component {
  public:
    bool isRocketReady = false;
    // The target area, shown while aiming.
    dv::Ref<dv::GameObject> rocketArea;
    // The charge, counted in turns.
    float reloadCount = 0;
    float reloadMaxCount = 2;
    // The charge gauge; its first child is the ready highlight.
    dv::Ref<dv::Image> rocketFiilAmount;
    // One launch point per column of the target area, in the world.
    std::vector<dv::Ref<dv::Transform>> rokectShotPos;
    // A world effect; it is moved onto the button (which lives on the canvas) before it plays.
    dv::Ref<dv::ParticleSystem> fxRocketOn;
    // Opaque when ready, half transparent while charging.
    dv::Ref<dv::Image> imageRocket;
    dv::Ref<dv::GameObject> buttonClose;

    // Seconds of the gauge's fill tween.
    static constexpr float kFillSeconds = 0.15f;
    // The icon's alpha while charging.
    static constexpr float kChargingAlpha = 0.5f;
    // A rocket starts this far below its launch point, out of sight, and is pushed up with this impulse.
    static constexpr float kLaunchDrop = 3.0f;

    float ReloadCount() const;
    void setReloadCount(float value);
    float ReloadMaxCount() const;
    void setReloadMaxCount(float value);

    void SetFillAmount();
    void Reload();
    void CheckRocketCoolTime();
    void Click_Rocket();
    void Cancel();
    void Click_Rocket_Area(int num);

  private:
    // The launcher, its ball count and this button come back; the area and its close button go.
    void LeaveAimingMode();
    void SetPlayerShown(bool shown);
    void SetHighlight(bool shown);
    void SetIconAlpha(float alpha);

    dv::Ref<Player> hiddenPlayer_;
    dv::Ref<dv::GameObject> hiddenBallCount_;
};
