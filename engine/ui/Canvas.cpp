/*
 * Keeps a canvas's scale and rectangle in step with the screen and with its place in the
 * hierarchy. Awake installs the canvas system, OnEnable registers with it, and OnDisable and
 * OnDestroy both deregister. Refresh drives the rectangle of a root canvas, while a nested one
 * copies its root's scale.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dv {

RectTransform* Canvas::rectTransform() const {
    return componentCast<RectTransform>(&transform());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Starts at the object itself and keeps overwriting, so the topmost canvas wins: with canvases
    // on A and its child B, an object under B yields A.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!isRootCanvas()) {
        rt->StopDrivingAsCanvas();
        Canvas* root = RootOf(gameObject());
        // This is the scale from the root's last Refresh, so a nested canvas refreshed before its
        // root takes the older value.
        scale_ = root ? root->scale_ : 1;
        return;
    }
    Vec2 screen{float(Screen::width()), float(Screen::height())};
    auto* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler ? scaler->ScaleFor(screen) : 1;
    rt->DriveAsCanvas(screen, scale_);
}

void Canvas::Awake() {
    if (!rectTransform()) {
        Log::Error("Canvas '" + gameObject().name() + "' needs a RectTransform; nothing under it is drawn");
        return;
    }
    CanvasSystem::install(Engine::get());
    Refresh();
}

void Canvas::OnEnable() {
    if (!rectTransform()) return;
    if (auto* system = CanvasSystem::get()) system->add(this);
    Refresh();
}

void Canvas::OnDisable() {
    if (auto* system = CanvasSystem::get()) system->remove(this);
}

void Canvas::OnDestroy() {
    if (auto* system = CanvasSystem::get()) system->remove(this);
}

}  // namespace dv
