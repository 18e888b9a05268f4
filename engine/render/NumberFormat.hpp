#pragma once

#include <string>

namespace dv {

// "1,234,567": digits grouped in threes with commas, a leading '-' for negatives.
std::string FormatThousands(long long value);

}  // namespace dv
