#pragma once

#include <string_view>

class ButtonBase;
class TutorialManage;
class TutorialSystem;

namespace dv {
class Button;
class Transform;
}  // namespace dv

// Finds the button a tour step teaches: `path` below `root` ("Heading/ButtonClose" walks down).
// Null when the layout holds no such button.
ButtonBase* TourButton(dv::Transform* root, std::string_view path);

// Using `control` dismisses `step` and, when given, runs the tour manager's `operation` first: an
// operation that would start the very chain being dismissed finds it showing and starts nothing.
void DismissOnUse(dv::Button& control, TutorialSystem* step, void (TutorialManage::*operation)() = nullptr);
