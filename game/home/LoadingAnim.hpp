#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class Transform;
}  // namespace dv

// A loading spinner: a group that fades in and an icon that turns once a second, both on real time
// so the spinner keeps going whatever the game's time scale.
class LoadingAnim : public dv::Component {
  public:
    dv::Ref<dv::CanvasGroup> canvasGroupLoading;
    dv::Ref<dv::Transform> loading;
    // Spin whenever the widget is shown.
    bool startEnable = false;

    void SetLoading(bool value);

    void OnEnable() override;
    void OnDisable() override;

    // Shared with any other spinner made of a group and an icon (the title screen has one of its own).
    static void SetLoading(dv::CanvasGroup* group, dv::Transform* icon, bool value);
};
