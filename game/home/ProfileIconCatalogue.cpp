/*
 * Reads the profile icon list from JSON and keeps one shared copy. LoadAsset reads the file,
 * LoadFromText runs the parser through JsonAsset, and only a list that passes the checks replaces
 * the shared copy, so a failed load leaves the earlier one in place. Parsing is all or nothing:
 * the first bad entry sets a fault naming its position and the whole list is refused. Asset hands
 * out a pointer to the shared copy.
 */
#include "game/home/ProfileIconCatalogue.hpp"

#include "engine/platform/Paths.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "game/art/GameArt.hpp"
#include "game/frame/JsonAsset.hpp"

#include <limits>
#include <memory>

namespace {

constexpr std::string_view kWhat = "Profile icons";

std::unique_ptr<ProfileIconCatalogue>& sharedAsset() {
    static std::unique_ptr<ProfileIconCatalogue> asset;
    return asset;
}

std::optional<ProfileIconData> parseIcon(const nlohmann::json& entry, const std::string& at,
                                         std::string& fault) {
    if (!entry.is_object()) {
        fault = at + ": not an object";
        return std::nullopt;
    }
    ProfileIconData icon;
    const auto sprite = entry.find("sprite");
    if (sprite == entry.end() || !sprite->is_string() || sprite->get<std::string>().empty()) {
        fault = at + ".sprite: missing";
        return std::nullopt;
    }
    icon.sprite = sprite->get<std::string>();
    // Checked once the art is painted; a list read before that (a unit test) names any sprite.
    if (GameArt::IsRegistered() && !dv::SpriteAtlas::Has(icon.sprite)) {
        fault = at + ".sprite: no sprite \"" + icon.sprite + "\"";
        return std::nullopt;
    }
    const auto costType = entry.find("costType");
    if (costType == entry.end() || !costType->is_string()) {
        fault = at + ".costType: missing";
        return std::nullopt;
    }
    const auto type = CostTypeFromName(costType->get<std::string>());
    if (!type) {
        fault = at + ".costType: unknown \"" + costType->get<std::string>() + "\"";
        return std::nullopt;
    }
    icon.costType = *type;
    const auto cost = entry.find("cost");
    if (cost == entry.end() || !cost->is_number_integer()) {
        fault = at + ".cost: missing";
        return std::nullopt;
    }
    // Read as a wider type so that the range check sees the real number: 3000000000 is refused
    // here instead of being mangled when narrowed to int.
    const auto value = cost->get<long long>();
    if (value < 0 || value > std::numeric_limits<int>::max()) {
        fault = at + ".cost: out of range";
        return std::nullopt;
    }
    icon.cost = static_cast<int>(value);
    // Zero passes for the other cost types, but the cost key itself is still required of them.
    if ((icon.costType == CostType::Coin || icon.costType == CostType::Gem) && icon.cost == 0) {
        fault = at + ".cost: a coin or gem price of 0";
        return std::nullopt;
    }
    return icon;
}

std::optional<ProfileIconCatalogue> parseCatalogue(std::string_view text, std::string& fault) {
    auto document = JsonAsset::Parse(text, fault);
    if (!document) return std::nullopt;
    // On JSON that is not an object find returns end(), so the lookup may come before the
    // is_object test.
    const auto list = document->find("icons");
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        fault = "icons: missing";
        return std::nullopt;
    }
    ProfileIconCatalogue catalogue;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The position goes into the fault text, as in "icons[2].cost: missing".
        auto icon = parseIcon((*list)[i], "icons[" + std::to_string(i) + "]", fault);
        if (!icon) return std::nullopt;
        catalogue.icons.push_back(std::move(*icon));
    }
    // This check also keeps front() below off an empty list, provided kMinIcons is at least 1.
    if (catalogue.icons.size() < ProfileIconCatalogue::kMinIcons) {
        fault = "icons: " + std::to_string(catalogue.icons.size()) + " entries, at least " +
                std::to_string(ProfileIconCatalogue::kMinIcons) + " expected";
        return std::nullopt;
    }
    // Icon 0 is every player's from the start.
    if (catalogue.icons.front().costType != CostType::Default) {
        fault = "icons[0].costType: the first icon is free (Default)";
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace

std::optional<ProfileIconCatalogue> ProfileIconCatalogue::LoadFromText(std::string_view text,
                                                                       std::string_view fileName) {
    // The lambda holds only a view of the text, so the caller's string must live until this call
    // returns.
    return JsonAsset::Load<ProfileIconCatalogue>(
        kWhat, fileName, [text](std::string& fault) { return parseCatalogue(text, fault); });
}

std::optional<ProfileIconCatalogue> ProfileIconCatalogue::LoadFromFile(const std::filesystem::path& file) {
    auto text = JsonAsset::ReadFile(kWhat, file);
    if (!text) return std::nullopt;
    return LoadFromText(*text, file.string());
}

bool ProfileIconCatalogue::LoadAsset() {
    auto loaded = LoadFromFile(dv::Paths::AssetDir() / kAssetFile);
    if (!loaded) return false;
    // Replacing the copy destroys the old catalogue, so pointers taken earlier from Asset no
    // longer hold.
    sharedAsset() = std::make_unique<ProfileIconCatalogue>(std::move(*loaded));
    return true;
}

// Null until a LoadAsset call has succeeded.
const ProfileIconCatalogue* ProfileIconCatalogue::Asset() {
    return sharedAsset().get();
}
