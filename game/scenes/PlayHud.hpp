#pragma once

#include "engine/core/Math.hpp"

class ButtonRocket;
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

// The HUD's parts, for the play scene's builder to wire into the other controllers (CtrGame's
// tiltCamera and buttonRocket, the popups on CtrUI) before the builder returns.
struct PlayHud {
    CtrUI* ui = nullptr;
    // Stretched over the canvas; everything the HUD shows is under it.
    dv::RectTransform* root = nullptr;
    TiltCamera* tiltCamera = nullptr;
    ComboEffectText* banners = nullptr;
    // The rocket button, wired to its gauge, icon and close button. Its target area (rocketArea,
    // rokectShotPos, fxRocketOn) is the play field's to add.
    ButtonRocket* buttonRocket = nullptr;
    dv::TextMesh* ballCount = nullptr;
    dv::GameObject* adContinuePanel = nullptr;
    dv::GameObject* adContinueButton = nullptr;
};

// Places the play HUD on `canvas` (a root canvas of the play scene, 1080 units wide): turn and score
// at the top, the pause button, the rocket and return-ball buttons at the bottom, the bonus banners
// in the middle and the ad-continue panel over everything, plus the ball-count label in the world.
// Adds a TiltCamera to the camera when it has none. Call it from the scene builder.
PlayHud BuildPlayHud(dv::Scene& scene, dv::RectTransform& canvas, dv::Camera& camera,
                     const PlayHudOptions& options = {});
