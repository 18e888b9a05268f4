/*
 * Keeps a process-wide list of enabled cameras and converts between world units and pixels for
 * each of them. Every conversion derives pixels per unit from the output height and
 * orthographicSize, so width changes how much is seen, not the scale. The list holds plain
 * pointers, which is why both OnDisable and the destructor take the camera out.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>

namespace dv {

namespace {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

// A zero or negative size would divide by zero; the smallest view is still a view.
float safeSize(float size) {
    return size > 1e-4f ? size : 1e-4f;
}

}  // namespace

Camera::~Camera() {
    unregister();
}

void Camera::OnEnable() {
    auto& list = cameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    unregister();
}

void Camera::unregister() {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The order is that of enabling, so a camera switched off and on again goes to the back.
Camera* Camera::main() {
    const auto& list = cameras();
    for (Camera* c : list) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return list.empty() ? nullptr : list.front();
}

float Camera::aspect() const {
    return float(Screen::width()) / float(Screen::height());
}

// With a screen 1000 pixels high and size 5 there are 100 pixels per unit: a point 200 pixels
// right of the centre lies 2 units right of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    float ppu = Screen::height() / (2 * safeSize(orthographicSize));
    Vec3 cam = transform().position();
    return {cam.x + (screen.x - Screen::width() * 0.5f) / ppu,
            cam.y + (screen.y - Screen::height() * 0.5f) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = Screen::height() / (2 * safeSize(orthographicSize));
    Vec3 cam = transform().position();
    return {(world.x - cam.x) * ppu + Screen::width() * 0.5f,
            (world.y - cam.y) * ppu + Screen::height() * 0.5f};
}

WorldView Camera::viewFor(int width, int height) const {
    WorldView view;
    view.width = width;
    view.height = height;
    view.pixelsPerUnit = height / (2 * safeSize(orthographicSize));
    Vec3 cam = transform().position();
    float ppu = view.pixelsPerUnit;
    // SDL rows run down, world y runs up.
    view.worldToPixels = Affine2{ppu, 0, 0, -ppu, width * 0.5f - cam.x * ppu, height * 0.5f + cam.y * ppu};
    return view;
}

}  // namespace dv
