#pragma once

#include <cstdint>

// The field edge a trigger object sits on.
enum class TriggerType : std::int32_t {
    Left = 0,
    Right = 1,
    Top = 2,
    Bot = 3,
};
