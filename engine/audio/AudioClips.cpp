#include "engine/audio/AudioClips.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace dv {

namespace {

struct Cache {
    // The folder the entries were read from: a test or tool pointing the assets elsewhere gets a
    // fresh cache instead of clips from the old place.
    std::filesystem::path folder;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

Cache& cache() {
    static Cache c;
    return c;
}

bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

// Refused names come from outside; keep control bytes out of the log line.
std::string printable(std::string_view name) {
    std::string out;
    for (char c : name) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view name) {
    if (!isPlainName(name)) {
        Log::Warning("Sound clip name refused: " + printable(name));
        return nullptr;
    }
    auto& c = cache();
    const std::filesystem::path folder = Paths::AssetDir() / "Sounds";
    if (folder != c.folder) {
        c.clips.clear();
        c.folder = folder;
    }
    std::string key(name);
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;

    const std::filesystem::path file = folder / (key + ".wav");
    std::shared_ptr<AudioClip> clip;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        clip = AudioClip::LoadWav(file, key);
    } else {
        Log::Warning("Sound clip not found: " + key);
    }
    c.clips.emplace(std::move(key), clip);
    return clip;
}

void AudioClips::Clear() {
    auto& c = cache();
    c.clips.clear();
    c.folder.clear();
}

}  // namespace dv
