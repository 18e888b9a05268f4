/*
 * Loads the character catalogue from JSON, then looks characters up by id, names them by country
 * and draws them at random by class. Loader tests build text with record and document, save it
 * with writeFile and pass the path to LoadFromFile, which gives back a catalogue or nothing plus
 * an error line. Lookup and draw tests skip the file and build their records in memory. A
 * LogCapture must exist before the call whose messages it is to catch, and the country code is
 * global state that changes which name is returned.
 */
#include "game/progression/CharacterDatas.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Offers two ways to get a catalogue: through a file on disk, which passes the loader's checks, or
// straight from id and class pairs, which does not.
class CharacterDatasTest : public GameTest {
  protected:
    // Writes a catalogue file into the fixture's temporary folder.
    std::filesystem::path writeFile(const std::string& name, const std::string& text) {
        auto path = prefsDir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the line breaks exactly as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Sets only the id and class; the other fields keep the record's defaults. Nothing checks the
    // entries, so repeated ids are possible here although the loader refuses them.
    static CharacterDatas catalogue(std::initializer_list<std::pair<int, CharacterClass>> entries) {
        CharacterDatas datas;
        for (auto [id, characterClass] : entries) {
            BallSkinData record;
            record.id = id;
            record.characterClass = characterClass;
            datas.stageDifficultDatas.push_back(record);
        }
        return datas;
    }
};

// One character as the file writes it, with one field replaced (or dropped when `value` is empty).
std::string record(int id, const std::string& field = "", const std::string& value = "") {
    // Each value is a finished piece of JSON, so strings carry their own quotes. A replacement
    // must be written the same way: "\"three\"" yields a string, 150 a number.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"id", std::to_string(id)},
        {"isUnlock", "false"},
        {"dragonImage", "\"dragon_" + std::to_string(id) + "\""},
        {"dragonName", "\"Dragon\""},
        {"ballName", "\"ball_" + std::to_string(id) + "\""},
        {"costType", "\"Gem\""},
        {"characterClass", "\"Rare\""},
        {"Star", "2"},
        {"cost", "300"},
        {"Damage", "2"},
        {"BallCount", "1"},
        {"Critical", "10"},
        {"CriticalDamage", "1.4"},
        {"OpenLevel", "1"},
        {"multiLangName", R"([{"key": "us", "value": "Blaze"}, {"key": "kr", "value": "불꽃용"}])"},
    };
    std::string text = "{";
    for (const auto& [name, defaultValue] : fields) {
        // Naming a field without a value drops it, as record(1, "Damage") does. With no field
        // named, nothing matches and every default is written.
        std::string written = name == field ? value : defaultValue;
        if (written.empty()) continue;
        // The text holds more than the opening brace once a field has been written, so the comma
        // comes out right even if the first field was dropped.
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": " + written;
    }
    return text + "}";
}

// An empty argument gives a valid document with an empty list, which one of the refusal cases
// uses.
std::string document(const std::string& records) {
    return "{\"stageDifficultDatas\": [" + records + "]}";
}

TEST_F(CharacterDatasTest, TheShippedCatalogueLoadsWithEveryRarityAndTheBasicDragonFirst) {
    dv::LogCapture log;
    ASSERT_TRUE(CharacterDatas::LoadAsset());
    EXPECT_EQ(log.count(dv::LogLevel::Error), 0);
    const CharacterDatas* datas = CharacterDatas::Asset();
    ASSERT_NE(datas, nullptr);
    const auto& list = datas->stageDifficultDatas;
    ASSERT_GE(list.size(), 15u);

    EXPECT_EQ(list[0].id, 0);
    EXPECT_EQ(list[0].characterClass, CharacterClass::basic);
    EXPECT_TRUE(list[0].isUnlock);
    EXPECT_EQ(list[0].costType, CostType::Default);
    // Walks the classes by number, which relies on the enumerators running from 0 without gaps.
    for (int c = 0; c < kCharacterClassCount; ++c) {
        EXPECT_FALSE(datas->CharactersOfClass(static_cast<CharacterClass>(c)).empty())
            << "no " << CharacterClassName(static_cast<CharacterClass>(c)) << " character";
    }
    // The launcher indexes its models by position and the record keys use the id: they must agree.
    std::set<std::string> looks, balls;
    // A catalogue whose ids differ from the positions would show one character and save another.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BallSkinData& c = list[i];
        EXPECT_EQ(c.id, static_cast<int>(i));
        EXPECT_FALSE(c.LocalizedName("us").empty());
        EXPECT_NE(c.LocalizedName("kr"), c.LocalizedName("us"))
            << "character " << c.id << " lacks a Korean name";
        // insert reports false in second when the value was already in the set, which exposes a
        // shared image or ball.
        EXPECT_TRUE(looks.insert(c.dragonImage).second) << c.dragonImage << " is used twice";
        EXPECT_TRUE(balls.insert(c.ballName).second) << c.ballName << " is used twice";
        EXPECT_GE(c.Star, 1);
    }
    // Rarer characters never hit softer than commoner ones.
    for (int c = 1; c < kCharacterClassCount; ++c) {
        for (const auto* rare : datas->CharactersOfClass(static_cast<CharacterClass>(c))) {
            for (const auto* common : datas->CharactersOfClass(static_cast<CharacterClass>(c - 1))) {
                // Compares the damage of all balls together, so 2 damage with 3 balls counts as 6.
                // Only neighbouring classes are compared; since every class has a member, the
                // order carries over to classes further apart.
                EXPECT_GE(rare->Damage * rare->BallCount, common->Damage * common->BallCount)
                    << rare->LocalizedName("us") << " against " << common->LocalizedName("us");
            }
        }
    }
}

TEST_F(CharacterDatasTest, AFaultyFileIsRefusedWithOneLineNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"broken syntax", "{\"stageDifficultDatas\": [\n  {\"id\": 0,,}\n]}", "not valid JSON at line 2"},
        {"no list", "{\"characters\": []}", "stageDifficultDatas: missing"},
        {"empty list", document(""), "stageDifficultDatas: must be a list of at least one character"},
        {"missing field", document(record(0) + ", " + record(1, "Damage")),
         "stageDifficultDatas[1].Damage: missing"},
        {"wrong type", document(record(0, "Star", "\"three\"")),
         "stageDifficultDatas[0].Star: must be a whole number"},
        {"unknown rarity", document(record(0, "characterClass", "\"Mythic\"")),
         "stageDifficultDatas[0].characterClass: \"Mythic\" is not one of"},
        {"out of range", document(record(0, "Critical", "150")),
         "stageDifficultDatas[0].Critical: must be between"},
        // Values no character has, whose sums and products would overflow an int in play.
        {"damage past the bound", document(record(0, "Damage", "1000000000")),
         "stageDifficultDatas[0].Damage: must be between 1 and 1000000"},
        {"damage written as a real", document(record(0, "Damage", "1e9")),
         "stageDifficultDatas[0].Damage: must be a whole number"},
        {"stars near the int limit", document(record(0, "Star", "2147483647")),
         "stageDifficultDatas[0].Star: must be between 0 and 10"},
        {"balls near the int limit", document(record(0, "BallCount", "2147483646")),
         "stageDifficultDatas[0].BallCount: must be between 1 and 1000"},
        {"balls past every int", document(record(0, "BallCount", "18446744073709551615")),
         "stageDifficultDatas[0].BallCount: must be between 1 and 1000"},
        {"duplicate id", document(record(4) + ", " + record(4)),
         "stageDifficultDatas[1].id: 4 is already used by stageDifficultDatas[0]"},
        {"name without text", document(record(0, "multiLangName", R"([{"key": "us"}])")),
         "stageDifficultDatas[0].multiLangName[0].value: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name serves every case, because opening it for writing discards the
        // previous text.
        auto path = writeFile("broken.json", c.text);
        // A new capture for each case starts the count at zero, so exactly one error can be
        // demanded.
        dv::LogCapture log;
        EXPECT_FALSE(CharacterDatas::LoadFromFile(path).has_value());
        // This must stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log.count(dv::LogLevel::Error), 1);
        const std::string line = log.entries().front().message;
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }

    dv::LogCapture log;
    EXPECT_FALSE(CharacterDatas::LoadFromFile(prefsDir / "absent.json").has_value());
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "absent.json: the file cannot be read"));
}

TEST_F(CharacterDatasTest, AWellFormedFileKeepsEveryField) {
    // Damage 2 and critical damage 1.4 differ from the record's defaults of 1 and 1.2, so a field
    // that the loader skipped would show up.
    auto loaded = CharacterDatas::LoadFromFile(writeFile("one.json", document(record(4))));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->stageDifficultDatas.size(), 1u);
    const BallSkinData& c = loaded->stageDifficultDatas[0];
    EXPECT_EQ(c.id, 4);
    EXPECT_EQ(c.dragonImage, "dragon_4");
    EXPECT_EQ(c.ballName, "ball_4");
    EXPECT_EQ(c.costType, CostType::Gem);
    EXPECT_EQ(c.characterClass, CharacterClass::Rare);
    EXPECT_EQ(c.Star, 2);
    EXPECT_EQ(c.cost, 300);
    EXPECT_EQ(c.Damage, 2);
    EXPECT_FLOAT_EQ(c.CriticalDamage, 1.4f);
    EXPECT_EQ(c.LocalizedName("kr"), "불꽃용");
}

// These defaults also fill the records that catalogue makes, since it sets only the id and class.
TEST_F(CharacterDatasTest, ARecordMadeWithoutAuthoredValuesHasTheDefaults) {
    BallSkinData c;
    EXPECT_EQ(c.characterClass, CharacterClass::Rare);
    EXPECT_EQ(c.Damage, 1);
    EXPECT_EQ(c.BallCount, 1);
    EXPECT_FLOAT_EQ(c.Critical, 10);
    EXPECT_FLOAT_EQ(c.CriticalDamage, 1.2f);
    EXPECT_EQ(c.OpenLevel, 1);
}

TEST_F(CharacterDatasTest, GetByIdFallsBackToTheFirstEntry) {
    // The first entry has id 7, not the lowest id, which shows that the fallback goes by position.
    // Id 3 appears twice and the earlier record, the Rare one, is found.
    CharacterDatas datas =
        catalogue({{7, CharacterClass::basic}, {3, CharacterClass::Rare}, {3, CharacterClass::Epic}});
    EXPECT_EQ(datas.GetById(3).characterClass, CharacterClass::Rare);
    EXPECT_EQ(datas.GetById(99).id, 7);
    EXPECT_EQ(datas.GetById(-1).id, 7);
}

TEST_F(CharacterDatasTest, TheNameFollowsTheCountryCodeThenTheFirstPair) {
    BallSkinData c;
    EXPECT_EQ(c.LocalizedName("us"), "");
    // The Korean pair comes first on purpose: an unknown code such as jp gets the first pair, not
    // the us one. With no pairs at all the name is empty.
    c.multiLangName = {{"kr", "불꽃용"}, {"us", "Blaze"}};
    EXPECT_EQ(c.LocalizedName("us"), "Blaze");
    EXPECT_EQ(c.LocalizedName("jp"), "불꽃용");
    EXPECT_EQ(c.LocalizedName("US"), "불꽃용");  // ordinal: no case folding

    // Without an argument the name follows the global country code at the time of the call, so
    // changing the code changes the result at once.
    GameData::CountryCode = "us";
    EXPECT_EQ(c.LocalizedName(), "Blaze");
    GameData::CountryCode = "kr";
    EXPECT_EQ(c.LocalizedName(), "불꽃용");
}

// The sums for normalEgg are 0.6, 0.9 and 1.0. A roll of 0.59 is below 0.6 and gives Normal, but
// 0.6 itself is not, so it moves on to Rare. For epicEgg they run 0.6, 0.9, 0.95, 0.98 and 1.0,
// which puts 0.96 on Infinity. A roll of 1.0 lies below no sum and falls back to Normal, a class
// that table does not even list.
TEST_F(CharacterDatasTest, TheRollLandsOnTheFirstClassWhoseRunningSumIsAboveIt) {
    const ClassProbabilities normalEgg = {
        {CharacterClass::Normal, 0.6f}, {CharacterClass::Rare, 0.3f}, {CharacterClass::Epic, 0.1f}};
    const ClassProbabilities epicEgg = {{CharacterClass::Rare, 0.6f},
                                        {CharacterClass::Epic, 0.3f},
                                        {CharacterClass::Legendary, 0.05f},
                                        {CharacterClass::Infinity, 0.03f},
                                        {CharacterClass::God, 0.02f}};
    struct Case {
        const ClassProbabilities* table;
        float roll;
        CharacterClass expected;
    };
    for (const auto& c : std::vector<Case>{{&normalEgg, 0.0f, CharacterClass::Normal},
                                           {&normalEgg, 0.59f, CharacterClass::Normal},
                                           {&normalEgg, 0.6f, CharacterClass::Rare},
                                           {&normalEgg, 0.95f, CharacterClass::Epic},
                                           {&epicEgg, 0.96f, CharacterClass::Infinity},
                                           {&epicEgg, 1.0f, CharacterClass::Normal}}) {
        EXPECT_EQ(CharacterDatas::ClassForRoll(*c.table, c.roll), c.expected) << "roll " << c.roll;
    }
}

TEST_F(CharacterDatasTest, TheDrawPicksEveryCharacterOfTheDrawnClassAndRefusesBadTables) {
    CharacterDatas datas = catalogue({{0, CharacterClass::basic},
                                      {1, CharacterClass::Epic},
                                      {2, CharacterClass::Rare},
                                      {3, CharacterClass::Epic}});
    std::set<int> drawn;
    // Two characters share the class, and 200 draws make it practically certain that an even pick
    // meets both. The set then shows that ids 1 and 3 came up and nothing else.
    for (int i = 0; i < 200; ++i) {
        const BallSkinData* c = datas.GetRandomCharacter({{CharacterClass::Epic, 1.0f}});
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->characterClass, CharacterClass::Epic);
        drawn.insert(c->id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));

    dv::LogCapture log;
    // The sum is 0.99, too far from 1, so the table is refused before any character is drawn.
    EXPECT_EQ(datas.GetRandomCharacter({{CharacterClass::Rare, 0.5f}, {CharacterClass::Epic, 0.49f}}),
              nullptr);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "확률의 합은 1이어야 합니다."));
    // A sum of 1.0005 is accepted: the check leaves a small tolerance, which sums of 32-bit floats
    // need.
    EXPECT_NE(datas.GetRandomCharacter({{CharacterClass::Rare, 0.5f}, {CharacterClass::Epic, 0.5005f}}),
              nullptr);
    // The table itself is valid here, but no character has this class. The caller gets null and an
    // error naming the class, so the result must be checked before use.
    EXPECT_EQ(datas.GetRandomCharacter({{CharacterClass::Infinity, 1.0f}}), nullptr);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "Infinity 클래스에 해당하는 캐릭터가 없습니다."));
}

}  // namespace
