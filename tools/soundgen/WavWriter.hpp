#pragma once

#include "Wave.hpp"

#include <filesystem>

namespace soundgen {

// Writes 16-bit mono PCM. Answers false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Wave& w);

}  // namespace soundgen
