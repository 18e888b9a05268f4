#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dv {

// Named layers 0..31. Layer 0 is "Default", 2 "Ignore Raycast", 5 "UI"; the game names the rest.
class Layers {
  public:
    static constexpr int kCount = 32;

    // Gives a layer index a name. Refuses (logged) an index out of range or a name already used elsewhere.
    static bool Define(int index, std::string_view name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);
    // A bit mask of the named layers; unknown names are skipped with a warning.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

}  // namespace dv
