#pragma once

class TutorialManage;
class TutorialSystem;

namespace dv {
class Button;
}  // namespace dv

// Using `control` dismisses `step` and, when given, runs the tour manager's `operation` first: an
// operation that would start the very chain being dismissed finds it showing and starts nothing.
void DismissOnUse(dv::Button& control, TutorialSystem* step, void (TutorialManage::*operation)() = nullptr);
