#pragma once

#include <string_view>

class ButtonBase;

namespace dv {
class Transform;
}

// Finds the button a tour step teaches: `path` below `root` ("Heading/ButtonClose" walks down).
// Null when the layout holds no such button.
ButtonBase* TourButton(dv::Transform* root, std::string_view path);
