/*
 * Turns the mission file's JSON into a checked MissionCatalogue and keeps one loaded copy for the
 * game. LoadAsset goes through LoadFromFile and LoadFromText into parse, which takes the daily
 * page first and then the campaign page, mission by mission. The readers share one convention:
 * they return false at the first problem and leave its field path and reason in `fault`, so a
 * catalogue comes out whole or not at all. Asset() hands out a pointer to the shared copy.
 */
#include "game/progression/MissionData.hpp"

#include "engine/platform/Paths.hpp"
#include "game/frame/JsonAsset.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <memory>
#include <set>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kWhat = "Missions";

// Matched by exact spelling and case, both to require a daily mission's ID and to refuse a
// campaign mission's, so a change here decides which mission files load.
constexpr std::array<std::string_view, 5> kDailyCounters = {
    "NumberOfDailyDestroBlock", "NumberOfDailyDownBoss", "NumberOfDailyGamePlayed", "NumberOfDailyScore",
    "NumberOfDailyTurn"};

std::unique_ptr<MissionCatalogue>& sharedAsset() {
    static std::unique_ptr<MissionCatalogue> asset;
    return asset;
}

// Returns false so that a check can set the fault and leave in one statement.
bool fail(std::string& fault, const std::string& path, const std::string& what) {
    fault = path + ": " + what;
    return false;
}

bool readText(const Json& object, const std::string& path, const char* field, std::string& out,
              bool allowEmpty, std::string& fault) {
    auto it = object.find(field);
    if (it == object.end()) return fail(fault, path + "." + field, "missing");
    if (!it->is_string()) return fail(fault, path + "." + field, "must be text");
    out = it->get<std::string>();
    if (!allowEmpty && out.empty()) return fail(fault, path + "." + field, "must not be empty");
    return true;
}

bool readInt(const Json& object, const std::string& path, const char* field, int& out, int minimum,
             std::string& fault) {
    auto it = object.find(field);
    if (it == object.end()) return fail(fault, path + "." + field, "missing");
    // A JSON number written as 10.0 is stored as floating point and refused here, while 10 passes.
    if (!it->is_number_integer()) return fail(fault, path + "." + field, "must be a whole number");
    const auto v = it->get<std::int64_t>();
    // Read as 64 bits and compared before the cast: 3000000000 is refused here instead of being
    // narrowed to a wrong value in a 32-bit int.
    if (v < minimum || v > std::numeric_limits<int>::max()) {
        return fail(fault, path + "." + field, "must be at least " + std::to_string(minimum));
    }
    out = static_cast<int>(v);
    return true;
}

bool readMission(const Json& object, const std::string& path, bool daily, MissionData& out,
                 std::string& fault) {
    // Tested first because find on a non-object finds nothing, which would report a bare number as
    // a missing ID.
    if (!object.is_object()) return fail(fault, path, "must be an object");
    // A daily target of 0 is met at once; a campaign target of 0 would stay 0 at each step, as the
    // row multiplies it by the step index.
    if (!readText(object, path, "ID", out.ID, false, fault) ||
        !readText(object, path, "Icon", out.Icon, true, fault) ||
        !readText(object, path, "TItle", out.TItle, false, fault) ||
        !readText(object, path, "Descript", out.Descript, true, fault) ||
        !readInt(object, path, "TargetAmount", out.TargetAmount, daily ? 0 : 1, fault) ||
        !readInt(object, path, "GoldReward", out.GoldReward, 0, fault) ||
        !readInt(object, path, "GemReward", out.GemReward, 0, fault) ||
        !readInt(object, path, "BookReward", out.BookReward, 0, fault)) {
        return false;
    }
    out.IsDaily = daily;
    if (daily && !MissionCatalogue::IsDailyCounter(out.ID)) {
        return fail(fault, path + ".ID",
                    "\"" + out.ID + "\" is not a daily counter (its claim would never be cleared)");
    }
    if (!daily && MissionCatalogue::IsDailyCounter(out.ID)) {
        return fail(fault, path + ".ID",
                    "\"" + out.ID + "\" is a daily counter; campaigns count lifetime totals");
    }
    if (out.GoldReward == 0 && out.GemReward == 0 && out.BookReward == 0) {
        return fail(fault, path, "pays nothing (GoldReward, GemReward and BookReward are all 0)");
    }
    return true;
}

bool readPage(const Json& root, const char* page, bool daily, std::vector<MissionData>& out,
              std::string& fault) {
    auto list = root.find(page);
    if (list == root.end()) return fail(fault, page, "missing");
    if (!list->is_array() || list->empty())
        return fail(fault, page, "must be a list of at least one mission");
    // Kept per page. IDs cannot repeat across the pages either, because the daily page takes only
    // daily counters and the campaign page refuses them.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The third daily mission becomes `dailyMissions[2]`, and a fault in its ID
        // `dailyMissions[2].ID`.
        const std::string path = std::string(page) + "[" + std::to_string(i) + "]";
        MissionData mission;
        if (!readMission((*list)[i], path, daily, mission, fault)) return false;
        // One counter, one claim flag or step: two missions on it would claim each other's.
        if (!ids.insert(mission.ID).second) {
            return fail(fault, path + ".ID", "\"" + mission.ID + "\" is already used on this page");
        }
        out.push_back(std::move(mission));
    }
    return true;
}

// A page filled before a later fault goes away with the local catalogue, so the caller gets
// nullopt, not half a file.
std::optional<MissionCatalogue> parse(std::string_view text, std::string& fault) {
    auto parsed = JsonAsset::Parse(text, fault);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        fault = "the top level must be an object with \"dailyMissions\" and \"campaignMissions\"";
        return std::nullopt;
    }
    MissionCatalogue catalogue;
    if (!readPage(*parsed, "dailyMissions", true, catalogue.dailyMissions, fault) ||
        !readPage(*parsed, "campaignMissions", false, catalogue.campaignMissions, fault)) {
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace

bool MissionCatalogue::IsDailyCounter(std::string_view id) {
    for (std::string_view counter : kDailyCounters) {
        if (counter == id) return true;
    }
    return false;
}

// The lambda holds a view, not a copy, so the text behind it has to stay alive until the call
// returns.
std::optional<MissionCatalogue> MissionCatalogue::LoadFromText(std::string_view text,
                                                               std::string_view fileName) {
    return JsonAsset::Load<MissionCatalogue>(kWhat, fileName,
                                             [text](std::string& fault) { return parse(text, fault); });
}

std::optional<MissionCatalogue> MissionCatalogue::LoadFromFile(const std::filesystem::path& file) {
    auto text = JsonAsset::ReadFile(kWhat, file);
    if (!text) return std::nullopt;
    return LoadFromText(*text, file.string());
}

bool MissionCatalogue::LoadAsset() {
    auto loaded = LoadFromFile(dv::Paths::AssetDir() / kAssetFile);
    if (!loaded) return false;
    // A failed reload never gets here and leaves the earlier catalogue in place. A successful one
    // destroys it, so a pointer taken from Asset() must not be kept across a reload.
    sharedAsset() = std::make_unique<MissionCatalogue>(std::move(*loaded));
    return true;
}

const MissionCatalogue* MissionCatalogue::Asset() {
    return sharedAsset().get();
}
