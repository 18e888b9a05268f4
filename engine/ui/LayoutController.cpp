#include "engine/ui/LayoutController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dv {

void LayoutController::OnEnable() {
    CanvasSystem* system = CanvasSystem::Get();
    if (!system) system = &CanvasSystem::Install(Engine::Get());
    system->add(this);
}

void LayoutController::OnDisable() {
    if (auto* system = CanvasSystem::Get()) system->remove(this);
}

RectTransform* LayoutController::rectTransform() const {
    return componentCast<RectTransform>(&transform());
}

}  // namespace dv
