#pragma once

#include <cstdint>

// Which volume a slider sets.
enum class SliderType : std::int32_t {
    Effect = 0,
    Music = 1,
};
