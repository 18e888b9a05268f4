/*
 * Reads the stage table from JSON and answers lookups by stage number. LoadAsset goes through
 * LoadFromFile and LoadFromText to ParseTable, which checks every entry and gives up at the first
 * fault, so a partly read table never gets out. The result is kept in one shared slot that Asset
 * reads. Lookups clamp the stage number, so they need no range check by the caller.
 */
#include "game/stages/StageDifficultDataobject.hpp"

#include "engine/platform/Paths.hpp"
#include "game/frame/JsonAsset.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kWhat = "Stage table";
constexpr const char* kListField = "stageDifficultDatas";
// Entry 0 and at least one stage.
constexpr std::size_t kMinEntries = 2;

// The slot is a local static, built on first use, so it does not depend on the order in which
// globals are initialised.
std::unique_ptr<StageDifficultDataobject>& sharedAsset() {
    static std::unique_ptr<StageDifficultDataobject> asset;
    return asset;
}

// The result is always false, so a check can record its fault and return in one statement.
bool Fail(std::string& fault, const std::string& path, const std::string& what) {
    fault = path + ": " + what;
    return false;
}

// A whole number of at least 1 that fits the stored 32-bit field.
bool ReadCount(const Json& entry, const std::string& path, const char* field, std::int32_t& out,
               std::string& fault) {
    auto it = entry.find(field);
    const std::string where = path + "." + field;
    if (it == entry.end()) return Fail(fault, where, "missing");
    // A number written as 20.0 is parsed as floating point and refused, even though its value is
    // whole.
    if (!it->is_number_integer()) return Fail(fault, where, "must be a whole number");
    // The value is read wider than the field, so the range check comes before the narrowing cast.
    // An unsigned number too big for long long turns negative here and is refused as below 1.
    const auto value = it->get<long long>();
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max())
        return Fail(fault, where, std::to_string(value) + " must be at least 1");
    out = static_cast<std::int32_t>(value);
    return true;
}

std::optional<StageDifficultDataobject> ParseTable(std::string_view text, std::string& fault) {
    auto parsed = JsonAsset::Parse(text, fault);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    if (!root.is_object()) {
        fault = std::string("the top level must be an object with \"") + kListField + "\"";
        return std::nullopt;
    }
    auto list = root.find(kListField);
    if (list == root.end()) {
        Fail(fault, kListField, "missing");
        return std::nullopt;
    }
    if (!list->is_array() || list->size() < kMinEntries) {
        Fail(fault, kListField, "must be a list of entry 0 and at least one stage");
        return std::nullopt;
    }
    StageDifficultDataobject table;
    // Entry 0 is checked like the others, so it needs valid counts although no stage plays it. The
    // path in a fault reads like stageDifficultDatas[3].TurnAmount.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = std::string(kListField) + "[" + std::to_string(i) + "]";
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Fail(fault, path, "must be an object");
            return std::nullopt;
        }
        StageDifficultData data;
        if (!ReadCount(entry, path, "TurnAmount", data.TurnAmount, fault) ||
            !ReadCount(entry, path, "StartBlockHealth", data.StartBlockHealth, fault)) {
            return std::nullopt;
        }
        table.stageDifficultDatas.push_back(data);
    }
    return table;
}

}  // namespace

int StageDifficultDataobject::EntryIndex(int stageNo) const {
    const int last = static_cast<int>(stageDifficultDatas.size()) - 1;
    // An empty table and one with only entry 0 both give 0. They must leave here, because
    // std::clamp is undefined when its upper bound is below its lower one.
    if (last < 1) return std::max(last, 0);
    // With four entries last is 3: stage 2 reads entry 2, stage 9 reads entry 3 and stage 0 reads
    // entry 1.
    return std::clamp(stageNo, 1, last);
}

const StageDifficultData& StageDifficultDataobject::Entry(int stageNo) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const StageDifficultData kNone;
    if (stageDifficultDatas.empty()) return kNone;
    return stageDifficultDatas[static_cast<std::size_t>(EntryIndex(stageNo))];
}

std::optional<StageDifficultDataobject> StageDifficultDataobject::LoadFromText(std::string_view text,
                                                                               std::string_view fileName) {
    return JsonAsset::Load<StageDifficultDataobject>(
        kWhat, fileName, [text](std::string& fault) { return ParseTable(text, fault); });
}

std::optional<StageDifficultDataobject> StageDifficultDataobject::LoadFromFile(
    const std::filesystem::path& file) {
    auto text = JsonAsset::ReadFile(kWhat, file);
    if (!text) return std::nullopt;
    return LoadFromText(*text, file.string());
}

bool StageDifficultDataobject::LoadAsset() {
    auto loaded = LoadFromFile(dv::Paths::AssetDir() / kAssetFile);
    if (!loaded) return false;
    // Reached only after a full load, so a failed reload leaves the earlier table in place. A
    // successful one destroys the earlier table, and pointers taken from Asset before it dangle.
    sharedAsset() = std::make_unique<StageDifficultDataobject>(std::move(*loaded));
    return true;
}

const StageDifficultDataobject* StageDifficultDataobject::Asset() {
    return sharedAsset().get();
}
