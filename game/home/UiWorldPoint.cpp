/*
 * Converts a UI element's place on screen into world coordinates through the main camera, dropping
 * the depth.
 */
#include "game/home/UiWorldPoint.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"

dv::Vec2 UiWorldPoint(const dv::Transform& element) {
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&element);
    const dv::Camera* camera = dv::Camera::main();
    if (!rect || !camera) {
        const dv::Vec3 p = element.position();
        return {p.x, p.y};
    }
    // Brings pending layout up to date first, so the rectangle read next is not a stale one.
    dv::CanvasSystem::ForceUpdateCanvases();
    const dv::Vec3 world = camera->ScreenToWorldPoint(rect->worldRect().center());
    return {world.x, world.y};
}
