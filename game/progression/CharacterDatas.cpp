/*
 * Loads the character catalogue from JSON and answers lookups and weighted draws on it. LoadAsset
 * reads the file, LoadFromText passes the text to parseCatalogue, and that runs a RecordReader
 * over each record. The first fault ends the parse, its message carried back through one shared
 * string. The stored catalogue is replaced only after a whole document has passed, so a failed
 * load leaves the earlier one in place. Lookups hand out pointers and references into the list,
 * which hold only while the catalogue lives and its list is unchanged.
 */
#include "game/progression/CharacterDatas.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Paths.hpp"
#include "game/frame/JsonAsset.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kWhat = "Character catalogue";

// Bounds well past anything authored that keep every sum and product made of these values (the top
// level is four per star, a critical hit multiplies the damage) inside an int.
constexpr int kMaxStar = 10;
constexpr int kMaxCost = 1'000'000'000;
// With the largest critical multiplier accepted below, 100, this comes to 100'000'000, which still
// fits an int.
constexpr int kMaxDamage = 1'000'000;
constexpr int kMaxBallCount = 1'000;
constexpr int kMaxOpenLevel = 1'000'000;

// The static inside owns the one catalogue and is created on first use. Storing a new catalogue
// destroys the old one, so pointers obtained from Asset() must not be kept across another
// successful LoadAsset.
std::unique_ptr<CharacterDatas>& sharedAsset() {
    static std::unique_ptr<CharacterDatas> asset;
    return asset;
}

// Reads one record's fields, remembering the first fault as "<field path>: <what is wrong>".
class RecordReader {
  public:
    // The object and the fault string are held by reference and must outlive the reader; the path
    // is its own copy.
    RecordReader(const Json& object, std::string path, std::string& fault)
        : object_(object), path_(std::move(path)), fault_(fault) {}

    bool Int(const char* field, int& out, int minimum, int maximum = std::numeric_limits<int>::max()) {
        const Json* value = find(field);
        if (!value) return false;
        // The test is on the JSON type, so 3.0 is refused although its value is whole.
        if (!value->is_number_integer()) return fail(field, "must be a whole number");
        // Unsigned beyond the signed range reads as such, not wrapped into a small number.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() > static_cast<std::uint64_t>(maximum)) {
            return fail(field, outOfRange(minimum, maximum));
        }
        // Read at 64 bits so that a value such as -3'000'000'000 is compared in full before the
        // cast narrows it.
        auto v = value->get<std::int64_t>();
        if (v < minimum || v > maximum) return fail(field, outOfRange(minimum, maximum));
        out = static_cast<int>(v);
        return true;
    }

    bool Float(const char* field, float& out, float minimum, float maximum) {
        const Json* value = find(field);
        if (!value) return false;
        if (!value->is_number()) return fail(field, "must be a number");
        double v = value->get<double>();
        // A NaN compares false with both bounds, so only the finite test can turn it away.
        if (!std::isfinite(v) || v < minimum || v > maximum) {
            std::ostringstream range;
            range << "must be between " << minimum << " and " << maximum;
            return fail(field, range.str());
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Bool(const char* field, bool& out) {
        const Json* value = find(field);
        if (!value) return false;
        if (!value->is_boolean()) return fail(field, "must be true or false");
        out = value->get<bool>();
        return true;
    }

    bool String(const char* field, std::string& out, bool allowEmpty) {
        const Json* value = find(field);
        if (!value) return false;
        if (!value->is_string()) return fail(field, "must be text");
        out = value->get<std::string>();
        if (!allowEmpty && out.empty()) return fail(field, "must not be empty");
        return true;
    }

    // Reads the text first, then maps it through `fromName`; `out` keeps its old value when the
    // lookup fails. Class names are matched with their case, so "rare" is refused and quoted in
    // the message next to the allowed names.
    template <typename Enum>
    bool Name(const char* field, Enum& out, std::optional<Enum> (*fromName)(std::string_view),
              const char* allowed) {
        std::string text;
        if (!String(field, text, false)) return false;
        auto parsed = fromName(text);
        if (!parsed) return fail(field, "\"" + text + "\" is not one of " + allowed);
        out = *parsed;
        return true;
    }

    // Pairs are appended, so `out` must arrive empty; parseCatalogue sees to that with a new
    // record for each entry. An empty list passes, and LocalizedName then returns empty text.
    bool Names(const char* field, std::vector<LocalizationItem>& out) {
        const Json* value = find(field);
        if (!value) return false;
        if (!value->is_array()) return fail(field, "must be a list of {\"key\", \"value\"} pairs");
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& item = (*value)[i];
            std::string itemPath = path_ + "." + field + "[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                fault_ = itemPath + ": must be a {\"key\", \"value\"} pair";
                return false;
            }
            // The nested reader carries the longer path but writes to the same fault string, so an
            // empty key in the second pair reads "stageDifficultDatas[0].multiLangName[1].key:
            // must not be empty".
            RecordReader pair(item, itemPath, fault_);
            LocalizationItem entry;
            if (!pair.String("key", entry.key, false) || !pair.String("value", entry.value, true))
                return false;
            out.push_back(std::move(entry));
        }
        return true;
    }

  private:
    static std::string outOfRange(int minimum, int maximum) {
        // The largest int is the default and means that no upper limit was given, so the message
        // names only the lower one.
        if (maximum == std::numeric_limits<int>::max()) return "must be at least " + std::to_string(minimum);
        return "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum);
    }

    // Null means the field is absent and the fault is already written, so callers just return
    // false. Otherwise the pointer leads into the parsed document and is valid as long as that is.
    const Json* find(const char* field) {
        auto it = object_.find(field);
        if (it == object_.end()) {
            fail(field, "missing");
            return nullptr;
        }
        return &*it;
    }
    bool fail(const char* field, const std::string& what) {
        fault_ = path_ + "." + field + ": " + what;
        return false;
    }

    const Json& object_;
    std::string path_;
    std::string& fault_;
};

bool readRecord(const Json& object, const std::string& path, BallSkinData& out, std::string& fault) {
    if (!object.is_object()) {
        fault = path + ": must be an object";
        return false;
    }
    RecordReader r(object, path, fault);
    // The chain stops at the first failing field, so a later fault cannot overwrite the message,
    // and "first" means this order, not the order in the file. Each field listed is required: the
    // defaults in BallSkinData never fill a gap. Fields not listed are ignored.
    return r.Int("id", out.id, 0) && r.Bool("isUnlock", out.isUnlock) &&
           r.String("dragonImage", out.dragonImage, false) && r.String("dragonName", out.dragonName, false) &&
           r.String("ballName", out.ballName, false) &&
           r.Name("costType", out.costType, &CostTypeFromName, "Default, Coin, Gem, Ads") &&
           r.Name("characterClass", out.characterClass, &CharacterClassFromName,
                  "basic, Normal, Rare, Epic, Legendary, Infinity, God") &&
           r.Int("Star", out.Star, 0, kMaxStar) && r.Int("cost", out.cost, 0, kMaxCost) &&
           r.Int("Damage", out.Damage, 1, kMaxDamage) &&
           r.Int("BallCount", out.BallCount, 1, kMaxBallCount) && r.Float("Critical", out.Critical, 0, 100) &&
           r.Float("CriticalDamage", out.CriticalDamage, 1, 100) &&
           r.Int("OpenLevel", out.OpenLevel, 1, kMaxOpenLevel) && r.Names("multiLangName", out.multiLangName);
}

// The whole document, or the first fault found in it.
std::optional<CharacterDatas> parseCatalogue(std::string_view text, std::string& fault) {
    auto parsed = JsonAsset::Parse(text, fault);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    if (!root.is_object()) {
        fault = "the top level must be an object with \"stageDifficultDatas\"";
        return std::nullopt;
    }
    auto list = root.find("stageDifficultDatas");
    if (list == root.end()) {
        fault = "stageDifficultDatas: missing";
        return std::nullopt;
    }
    if (!list->is_array() || list->empty()) {
        fault = "stageDifficultDatas: must be a list of at least one character";
        return std::nullopt;
    }
    CharacterDatas datas;
    std::unordered_map<int, std::size_t> firstIndexOfId;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string path = "stageDifficultDatas[" + std::to_string(i) + "]";
        BallSkinData record;
        if (!readRecord((*list)[i], path, record, fault)) return std::nullopt;
        // When the id is taken, emplace changes nothing and returns the earlier entry. If records
        // 0 and 2 both have id 5, the message blames stageDifficultDatas[2] and names
        // stageDifficultDatas[0] as the holder.
        auto [it, fresh] = firstIndexOfId.emplace(record.id, i);
        if (!fresh) {
            // Two characters with one id would share their owned flag and level.
            fault = path + ".id: " + std::to_string(record.id) + " is already used by stageDifficultDatas[" +
                    std::to_string(it->second) + "]";
            return std::nullopt;
        }
        datas.stageDifficultDatas.push_back(std::move(record));
    }
    return datas;
}

}  // namespace

// The fallback to the first entry is not logged, so a caller can notice it only by comparing the
// returned entry's id. The static record serves an empty catalogue, because the reference must
// outlive the call.
const BallSkinData& CharacterDatas::GetById(int id) const {
    static const BallSkinData kNone;
    for (const auto& entry : stageDifficultDatas) {
        if (entry.id == id) return entry;
    }
    if (stageDifficultDatas.empty()) {
        dv::Log::Error("The character catalogue is empty");
        return kNone;
    }
    return stageDifficultDatas.front();
}

// With Normal 0.6, Rare 0.3 and Epic 0.1, a roll of 0.7 is not below 0.6 but is below 0.9, so it
// gives Rare. The comparison is strict, so an entry of weight 0 is never chosen.
CharacterClass CharacterDatas::ClassForRoll(const ClassProbabilities& probabilities, float roll) {
    float running = 0;
    for (const auto& [characterClass, weight] : probabilities) {
        running += weight;
        if (roll < running) return characterClass;
    }
    // Reached by a roll of exactly 1, or when rounding leaves the sum just under the roll. The
    // result is Normal even if the table has no such entry.
    return CharacterClass::Normal;
}

// The pointers aim at the catalogue's own records, so adding to the list or destroying the
// catalogue invalidates them.
std::vector<const BallSkinData*> CharacterDatas::CharactersOfClass(CharacterClass characterClass) const {
    std::vector<const BallSkinData*> found;
    for (const auto& entry : stageDifficultDatas) {
        if (entry.characterClass == characterClass) found.push_back(&entry);
    }
    return found;
}

const BallSkinData* CharacterDatas::GetRandomCharacter(const ClassProbabilities& probabilities) const {
    float total = 0;
    for (const auto& entry : probabilities) total += entry.second;
    // Float weights may miss 1 by a rounding error, which the tolerance absorbs; a table adding up
    // to 0.95 is refused before any roll is made.
    if (std::fabs(total - 1.0f) > kProbabilityTolerance) {
        dv::Log::Error("확률의 합은 1이어야 합니다.");
        return nullptr;
    }
    CharacterClass chosen = ClassForRoll(probabilities, dv::Random::Value());
    auto candidates = CharactersOfClass(chosen);
    // A rarity without characters fails the draw instead of rolling again, which would shift the
    // odds. CharacterGetSystem answers the null by giving the egg's price back.
    if (candidates.empty()) {
        dv::Log::Error(std::string(CharacterClassName(chosen)) + " 클래스에 해당하는 캐릭터가 없습니다.");
        return nullptr;
    }
    // The size is passed as the upper bound, so the index relies on Range leaving that bound out:
    // three candidates need 0, 1 or 2.
    return candidates[static_cast<std::size_t>(dv::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::optional<CharacterDatas> CharacterDatas::LoadFromText(std::string_view text, std::string_view fileName) {
    // The parser sees the caller's buffer through a view, so the text must stay alive during the
    // call, as the local in LoadFromFile does.
    return JsonAsset::Load<CharacterDatas>(
        kWhat, fileName, [text](std::string& fault) { return parseCatalogue(text, fault); });
}

std::optional<CharacterDatas> CharacterDatas::LoadFromFile(const std::filesystem::path& file) {
    auto text = JsonAsset::ReadFile(kWhat, file);
    if (!text) return std::nullopt;
    return LoadFromText(*text, file.string());
}

bool CharacterDatas::LoadAsset() {
    auto loaded = LoadFromFile(dv::Paths::AssetDir() / kAssetFile);
    if (!loaded) return false;
    sharedAsset() = std::make_unique<CharacterDatas>(std::move(*loaded));
    return true;
}

// Ownership stays with sharedAsset. CharacterGetSystem::Awake takes this pointer once and keeps
// it, so LoadAsset has to succeed before that component wakes.
const CharacterDatas* CharacterDatas::Asset() {
    return sharedAsset().get();
}
