/*
 * Keeps one process-wide table of 32 layer names, filled with five defaults on first use. Define
 * keeps a name from standing at two indices, so NameToLayer has one answer, and GetMask builds on
 * it.
 */
#include "engine/core/Layers.hpp"

#include "engine/core/Log.hpp"

#include <array>

namespace dv {

namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = DefaultNames();
    return n;
}

}  // namespace

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount || name.empty()) {
        Log::Warning("Layer refused: index " + std::to_string(index) + " name '" + std::string(name) + "'");
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer its own name again is accepted; a new name replaces the old one, defaults
    // included.
    if (existing >= 0 && existing != index) {
        Log::Warning("Layer refused: '" + std::string(name) + "' is already layer " +
                     std::to_string(existing));
        return false;
    }
    names()[index] = name;
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& n = names();
    for (int i = 0; i < kCount; ++i) {
        // Without the empty check, an empty name would match the first unnamed slot.
        if (!n[i].empty() && n[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string empty;
    return index >= 0 && index < kCount ? names()[index] : empty;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    for (auto name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer in mask: " + std::string(name));
            continue;
        }
        // "Default" and "UI" are layers 0 and 5: 1 | 32 gives 33.
        mask |= 1u << layer;
    }
    return mask;
}

void Layers::Reset() {
    names() = DefaultNames();
}

}  // namespace dv
