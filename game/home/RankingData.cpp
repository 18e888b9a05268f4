/*
 * Turns ranking text into a list of rows, all or nothing. Parse checks the document's shape, then
 * reads fields in a fixed order through two helpers that report failure by returning false; Parse
 * turns the first failure into a fault naming the entry and field, such as "[4].score: missing",
 * and drops the rows already read.
 */
#include "game/home/RankingData.hpp"

#include "game/frame/JsonAsset.hpp"

#include <limits>

namespace {

// Leaves out untouched on failure. A number written as 3.0 is a float to the JSON library and is
// refused.
bool ReadInt(const nlohmann::json& entry, const char* field, int& out) {
    const auto it = entry.find(field);
    if (it == entry.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    // Tested while still a long long: 3000000000 is refused here, where a direct cast to int would
    // lose its value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadString(const nlohmann::json& entry, const char* field, std::string& out) {
    const auto it = entry.find(field);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<std::vector<RankingData>> RankingData::Parse(std::string_view text, std::string& fault) {
    auto document = JsonAsset::Parse(text, fault);
    if (!document) return std::nullopt;
    if (!document->is_array()) {
        fault = "not a list of entries";
        return std::nullopt;
    }
    std::vector<RankingData> entries;
    // Stops once 100 rows are held, so a malformed entry at index 100 or later is never looked at
    // and cannot fail the load.
    for (std::size_t i = 0; i < document->size() && entries.size() < kMaxEntries; ++i) {
        const nlohmann::json& entry = (*document)[i];
        const std::string at = "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            fault = at + ": not an object";
            return std::nullopt;
        }
        RankingData data;
        if (!ReadInt(entry, "rank", data.rank)) {
            fault = at + ".rank: missing";
            return std::nullopt;
        }
        if (!ReadString(entry, "countryName", data.countryName)) {
            fault = at + ".countryName: missing";
            return std::nullopt;
        }
        if (!ReadString(entry, "userName", data.userName)) {
            fault = at + ".userName: missing";
            return std::nullopt;
        }
        if (!ReadInt(entry, "score", data.score)) {
            fault = at + ".score: missing";
            return std::nullopt;
        }
        if (!ReadInt(entry, "turn", data.turn)) {
            fault = at + ".turn: missing";
            return std::nullopt;
        }
        entries.push_back(std::move(data));
    }
    return entries;
}
