#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class Transform;
}

// Shakes the play camera briefly; combos and the all-clear banner ask for it.
class TiltCamera : public dv::Component {
  public:
    bool isShaking = false;
    // Radius of the shake, in world units.
    float shakePower = 0.02f;
    // Seconds.
    float time = 0.2f;
    // The rest position, recorded on the first frame.
    dv::Vec3 initialPosition;
    // Once a close-up has started the camera is no longer put back to rest.
    bool isCloseUp = false;

    void Shaking(float power);
    // Shakes started close together overlap; the first to end stops the shaking for all of them.
    dv::Sequence ShakingCo();
    void CloseUp(dv::Transform* target, float duration);

    void Start() override;
    void Update() override;
};
