#pragma once

namespace dv {
class Scene;
class Transform;
}  // namespace dv

class FastForward;

// Places the fast-forward button beside the return-ball button on the HUD root (`hud`, stretched over
// the 1080-wide canvas) and the controller that runs it. Call it from the play scene's builder.
FastForward* BuildFastForward(dv::Scene& scene, dv::Transform& hud);
