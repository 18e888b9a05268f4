/*
 * Registers each enabled layout controller with the CanvasSystem, which calls it back for layout,
 * and takes it out again on disable.
 */
#include "engine/ui/LayoutController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dv {

void LayoutController::OnEnable() {
    CanvasSystem* system = CanvasSystem::get();
    // The first controller enabled may come before any system exists, so it installs one.
    if (!system) system = &CanvasSystem::install(Engine::get());
    system->add(this);
}

void LayoutController::OnDisable() {
    // The system may already be gone, in which case there is no list to leave.
    if (auto* system = CanvasSystem::get()) system->remove(this);
}

RectTransform* LayoutController::rectTransform() const {
    return componentCast<RectTransform>(&transform());
}

}  // namespace dv
