#pragma once

#include <string>

class CtrHome;

namespace dv {
class RectTransform;
class Scene;
}  // namespace dv

// Layouts shared by the scenes whose full content is still to come: each shows its name in the
// game's look and offers the press that carries the scene chain on.

// The home screen's frame: camera, canvas, the home widgets' group with its title card and the plays
// left. Answers the controller; `widgets` receives the group the caller adds its buttons to.
CtrHome* PlaceHomeScreen(dv::Scene& scene, std::string heading, std::string subtitle,
                         dv::RectTransform** widgets);
