#pragma once

#include <string>
#include <string_view>

class TutorialSystem;

namespace dv {
class RectTransform;
class Scene;
}  // namespace dv

// Where a step's arrow and bubble stand: over the control, pointing down; under it, pointing up;
// to its left, pointing right, with a narrower bubble (a control in a column of others); or under
// it with a narrower bubble that hangs to the right (keeping clear of what lies down the left).
enum class TourSide { Above, Below, Left, BelowRight };

// The layer a scene's tour steps live on: a full-screen rect on a canvas over the scene's own widgets
// (under the loading cover). It lets every touch through to the controls below.
dv::RectTransform* AddTourLayer(dv::Scene& scene);

// One step of the tour over `target`: a glowing frame around the control (the step's highlight) and
// a bobbing arrow with a short text in a bubble (the step's panel), both hidden until the step shows.
// Using the control is what dismisses the step: the scene's wiring calls EndTutorial from it.
TutorialSystem* PlaceTourStep(dv::RectTransform& layer, std::string_view name, dv::RectTransform& target,
                              std::string text, TourSide side);
