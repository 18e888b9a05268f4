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

// The rocket button: charges one step per turn, and when full lets the player aim a rocket up a
// column between volleys.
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
    // One launch point per column of the target area.
    std::vector<dv::Ref<dv::Transform>> rokectShotPos;
    dv::Ref<dv::ParticleSystem> fxRocketOn;
    // Opaque when ready, half transparent while charging.
    dv::Ref<dv::Image> imageRocket;
    dv::Ref<dv::GameObject> buttonClose;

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
};
