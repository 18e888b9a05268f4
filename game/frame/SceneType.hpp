#pragma once

#include <cstdint>

// The kind of the active scene; the play variants and tutorial scenes keep the kind they found.
enum class SceneType : std::int32_t {
    None = 0,
    Home = 1,
    Play = 2,
    Result = 3,
};
