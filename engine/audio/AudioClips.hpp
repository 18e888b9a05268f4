#pragma once

#include "engine/audio/AudioClip.hpp"

#include <memory>
#include <string_view>

namespace dv {

// The clip cache: `<asset dir>/Sounds/<name>.wav`, read once per name. A name with no clip is
// remembered too, so a missing sound costs one file lookup and one warning, however often played.
class AudioClips {
  public:
    // Answers nullptr for a missing or refused clip. Names are plain file names: one that could
    // leave the sound folder (a path separator, "..", a NUL) is refused.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Forgets every cached clip and miss (players keep the clips they hold).
    static void Clear();
};

}  // namespace dv
