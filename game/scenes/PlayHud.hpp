#pragma once

#include "engine/core/Math.hpp"

class ComboEffectText;
class CtrUI;
class TiltCamera;

namespace dv {
class Camera;
class GameObject;
class ParticleSystem;
class RectTransform;
class Scene;
class TextMesh;
}  // namespace dv

// What the play scene's builder tells the HUD about its scene variant.
struct PlayHudOptions {
    // The variants whose camera shows more rows.
    bool is8Line = false;
    // Where the ball-count label starts, in the world; the launcher moves it along x.
    dv::Vec3 ballCountPosition{0, -4.6f, 0};
};

// The HUD's parts, for the play scene's builder to wire into the other controllers before the
// builder returns: CtrGame::tiltCamera, and on CtrUI the popups, the ad-continue panel and its button,
// the rocket button (_ButtonRocket) and its target area (rocketAreaTransform), which the popup and
// rocket layouts make.
struct PlayHud {
    CtrUI* ui = nullptr;
    // Stretched over the canvas; everything the HUD shows is under it.
    dv::RectTransform* root = nullptr;
    TiltCamera* tiltCamera = nullptr;
    ComboEffectText* banners = nullptr;
    dv::TextMesh* ballCount = nullptr;
};

// Places the play HUD on `canvas` (a root canvas of the play scene, 1080 units wide): the pause button,
// score and turn across the top (the top 180 units), the return-ball button in the bottom-right corner
// (the rocket button takes the bottom-left), the bonus banners in the middle, and the ball-count label
// in the world.
// Adds a TiltCamera to the camera when it has none. Call it from the scene builder.
PlayHud BuildPlayHud(dv::Scene& scene, dv::RectTransform& canvas, dv::Camera& camera,
                     const PlayHudOptions& options = {});
