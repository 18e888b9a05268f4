#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class GameObject;
}

// The scene-change cover. The splash scene carries it; the first one made survives every load and
// later copies remove themselves. LoadingOn plays once when the app opens; LoadingOff closes the
// cover at every scene change and clears it again once the new scene is up (LoadingCover).
class LoadingAnimation : public dv::Component {
  public:
    // The cover that survives the loads, or null.
    static LoadingAnimation* Instance();

    dv::Ref<dv::GameObject> LoadingOn;
    dv::Ref<dv::GameObject> LoadingOff;

    static constexpr double kOpeningSeconds = 0.8;

    // Called by PlayManager when a scene change begins.
    void LoadScene();
    void LoadingOnEnd();

    void Awake() override;
};
