#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/WorldView.hpp"

#include <vector>

namespace dv {

// An orthographic camera looking down at the xy plane from its transform's position (rotation is
// ignored, scale too). Screen shake moves the transform.
class Camera : public Component {
  public:
    ~Camera() override;

    float orthographicSize = 5;  // half the visible height in world units
    // Drawn over the background gradient when its alpha is above 0; clear by default, so the world
    // shows the game's deep background.
    Color backgroundColor = Color::Clear();
    // The engine's gradient under everything. Off when an opaque picture covers the whole screen anyway
    // (a full-screen copy is a good part of a software frame).
    bool drawBackdrop = true;

    // The camera tagged "MainCamera" when one is enabled, else the first enabled camera, else null.
    static Camera* main();

    float aspect() const;  // width / height of the Screen
    float halfWidth() const { return orthographicSize * aspect(); }
    // Screen pixels, bottom-left origin (Input's coordinates), to the world; z is 0, the play plane.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // World to screen pixels, bottom-left origin.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The world pass's map to SDL pixels (top-left origin, y down) for an output of w x h pixels.
    WorldView viewFor(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void unregister();
};

}  // namespace dv
