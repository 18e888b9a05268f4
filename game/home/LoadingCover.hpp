#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace dv

// The animation of one of the loading cover's two objects, played whenever the object is shown, on
// real time. Opening: the cover stands over the first frame and fades away. Closing: the cover comes
// in over the old scene, waits until that scene is gone and the new one has drawn a frame, then
// fades away and hides its object.
class LoadingCover : public dv::Component {
  public:
    enum class Kind { Opening, Closing };

    Kind kind = Kind::Closing;
    dv::Ref<dv::CanvasGroup> canvasGroup;
    // The title, which settles in with a small bounce.
    dv::Ref<dv::Transform> logo;

    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kClearSeconds = 0.35f;
    static constexpr float kOpenDelay = 0.15f;
    static constexpr float kOpenSeconds = 0.5f;

    // (Re)starts the animation from where the cover stands.
    void Play();

    void OnEnable() override;
    void OnDisable() override;

  private:
    dv::Sequence OpenCo();
    dv::Sequence CloseCo();
    void ForgetMarker();

    // An empty object left in the scene that is being replaced: it is gone once that scene is.
    dv::Ref<dv::GameObject> sceneMarker_;
};
