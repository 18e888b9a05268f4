/*
 * Turns the JSON enemy lists into a database of prefabs and picks the enemy or boss for a stage
 * number. LoadAsset reads the file and hands its text to LoadFromText, where parseLists has one
 * ListReader check both lists and then passes the looks to FromLooks, which makes a template for
 * each. A failed check travels straight back up as false or nullopt, so a database comes out only
 * when both lists have passed. The shared asset is replaced only after such a success.
 */
#include "game/stages/EnemyDatabase.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/art/GameArt.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/JsonAsset.hpp"
#include "game/stages/EnemyTemplate.hpp"

#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kWhat = "Enemy lists";

// Held in a function-local static, so it exists at the first call whatever the order in which
// other statics are set up.
std::unique_ptr<EnemyDatabase>& sharedAsset() {
    static std::unique_ptr<EnemyDatabase> asset;
    return asset;
}

// "ff5a5f" (a leading '#' allowed) as a colour.
std::optional<dv::Color> ParseHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    // Six digits fill at most 24 bits, so the sum cannot overflow. For "ff5a5f" the first two
    // digits give 15 * 16 + 15 = 255, and the end value is 0xff5a5f.
    std::uint32_t rgb = 0;
    for (char c : text) {
        // isdigit is undefined for a negative char, hence the cast to unsigned char first.
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return dv::Color::Hex(rgb);
}

// Reads the list files, remembering the first fault as "<field path>: <what is wrong>".
class ListReader {
  public:
    explicit ListReader(std::string& fault) : fault_(fault) {
        // The map serves as a set: its keys are looked up and the 0 is never read.
        for (auto& name : GameArt::SpriteNames()) sprites_.emplace(name, 0);
    }

    bool List(const Json& root, const char* field, bool bosses, std::vector<EnemyLook>& out) {
        auto list = root.find(field);
        if (list == root.end()) return fail(field, "missing");
        if (!list->is_array() || list->empty()) {
            return fail(field, bosses ? "must be a list of at least one boss"
                                      : "must be a list of at least one enemy");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string path = std::string(field) + "[" + std::to_string(i) + "]";
            EnemyLook look;
            // Record picks the sprite family and the colour fields by this flag, so it must be set
            // before the call.
            look.boss = bosses;
            if (!Record((*list)[i], path, look)) return false;
            out.push_back(std::move(look));
        }
        return true;
    }

  private:
    bool Record(const Json& object, const std::string& path, EnemyLook& look) {
        if (!object.is_object()) return fail(path, "must be an object");
        if (!Text(object, path, "name", look.name)) return false;
        if (!Text(object, path, "sprite", look.sprite)) return false;
        const std::string_view family = look.boss ? "boss_" : "enemy_";
        if (!sprites_.contains(look.sprite) || !std::string_view(look.sprite).starts_with(family)) {
            return fail(path + ".sprite", "\"" + look.sprite + "\" is not a" +
                                              (look.boss ? " boss" : "n enemy") + " sprite of the game (" +
                                              std::string(family) + "<n>)");
        }
        // emplace leaves an existing entry alone, so for a repeated sprite `used` still points at
        // the path of the first entry, which the message then names.
        auto [used, fresh] = usedBy_.emplace(look.sprite, path);
        if (!fresh)
            return fail(path + ".sprite", "\"" + look.sprite + "\" is already the look of " + used->second);
        // An ordinary enemy's colour fields are not read, so a malformed one there is no fault and
        // the look keeps its default colours.
        if (look.boss) {
            if (!Colour(object, path, "attackColor", look.attackColor)) return false;
            if (!Colour(object, path, "specialColor", look.specialColor)) return false;
        }
        return true;
    }

    bool Text(const Json& object, const std::string& path, const char* field, std::string& out) {
        auto it = object.find(field);
        if (it == object.end()) return fail(path + "." + field, "missing");
        if (!it->is_string()) return fail(path + "." + field, "must be text");
        out = it->get<std::string>();
        if (out.empty()) return fail(path + "." + field, "must not be empty");
        return true;
    }

    bool Colour(const Json& object, const std::string& path, const char* field, dv::Color& out) {
        std::string text;
        if (!Text(object, path, field, text)) return false;
        auto colour = ParseHex(text);
        if (!colour) return fail(path + "." + field, "\"" + text + "\" is not a colour like \"ff5a5f\"");
        out = *colour;
        return true;
    }

    // Returns false so that a check can report and give up in one statement. It overwrites fault_,
    // so the first fault survives because the callers stop at the first false.
    bool fail(const std::string& path, const std::string& what) {
        fault_ = path + ": " + what;
        return false;
    }

    // Borrowed: the string must outlive the reader.
    std::string& fault_;
    std::unordered_map<std::string, int> sprites_;
    std::unordered_map<std::string, std::string> usedBy_;
};

std::optional<EnemyDatabase> parseLists(std::string_view text, std::string& fault) {
    auto parsed = JsonAsset::Parse(text, fault);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    if (!root.is_object()) {
        fault = "the top level must be an object with \"EnemyDatas\" and \"BossDatas\"";
        return std::nullopt;
    }
    ListReader reader(fault);
    std::vector<EnemyLook> enemies, bosses;
    // The || skips the boss list once the enemy list has failed, which keeps the first fault from
    // being overwritten.
    if (!reader.List(root, "EnemyDatas", false, enemies) || !reader.List(root, "BossDatas", true, bosses)) {
        return std::nullopt;
    }
    return EnemyDatabase::FromLooks(std::move(enemies), std::move(bosses));
}

// Returns a reference into the list, or to a static empty entry when the list is empty, so it
// stays valid after the call. An index outside the list gives the last entry.
const EnemyData& Pick(const std::vector<EnemyData>& list, long long index, const char* what) {
    static const EnemyData kNone;
    if (list.empty()) {
        dv::Log::Error(std::string("The enemy database has no ") + what);
        return kNone;
    }
    if (index < 0 || index >= static_cast<long long>(list.size())) return list.back();
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

EnemyData EnemyDatabase::GetStageEnemy(int stageLv) const {
    const long long count = static_cast<long long>(EnemyDatas.size());
    // Must come before the index is worked out: with a count of 0 the remainder would divide by
    // zero.
    if (count == 0) return Pick(EnemyDatas, 0, "ordinary enemies");
    // With 10 enemies, stage 3 gives index 2, stage 10 gives 9, stage 11 gives 1 and stage 20
    // gives 0. Stage 0 gives -1, which Pick turns into the last entry.
    const long long index = count < stageLv ? stageLv % count : static_cast<long long>(stageLv) - 1;
    return Pick(EnemyDatas, index, "ordinary enemies");
}

EnemyData EnemyDatabase::GetStageBoss(int stageLv) const {
    const long long count = static_cast<long long>(BossDatas.size());
    if (count == 0) return Pick(BossDatas, 0, "bosses");
    // With 4 bosses a cycle of 1 gives index 1 and a cycle of 4 wraps to 0. A cycle of -1 stays
    // -1, and Pick then takes the last boss.
    const long long index = BossStage::CycleOf(stageLv) % count;
    return Pick(BossDatas, index, "bosses");
}

EnemyDatabase EnemyDatabase::FromLooks(std::vector<EnemyLook> enemies, std::vector<EnemyLook> bosses) {
    EnemyDatabase database;
    for (auto& look : enemies) {
        // The list decides the kind, whatever the caller set. Make reads the flag for the name and
        // the boss pieces, so this goes first.
        look.boss = false;
        database.EnemyDatas.push_back({EnemyTemplate::Make(look), look.name});
    }
    for (auto& look : bosses) {
        look.boss = true;
        database.BossDatas.push_back({EnemyTemplate::Make(look), look.name});
    }
    // Moved only now, because the loops above still read the looks.
    database.EnemyLooks = std::move(enemies);
    database.BossLooks = std::move(bosses);
    return database;
}

std::optional<EnemyDatabase> EnemyDatabase::LoadFromText(std::string_view text, std::string_view fileName) {
    return JsonAsset::Load<EnemyDatabase>(kWhat, fileName,
                                          [text](std::string& fault) { return parseLists(text, fault); });
}

std::optional<EnemyDatabase> EnemyDatabase::LoadFromFile(const std::filesystem::path& file) {
    auto text = JsonAsset::ReadFile(kWhat, file);
    if (!text) return std::nullopt;
    return LoadFromText(*text, file.string());
}

bool EnemyDatabase::LoadAsset() {
    auto loaded = LoadFromFile(dv::Paths::AssetDir() / kAssetFile);
    if (!loaded) return false;
    // Destroys the database loaded before, so a pointer taken from Asset() earlier must not be
    // used after another successful load.
    sharedAsset() = std::make_unique<EnemyDatabase>(std::move(*loaded));
    return true;
}

const EnemyDatabase* EnemyDatabase::Asset() {
    return sharedAsset().get();
}
