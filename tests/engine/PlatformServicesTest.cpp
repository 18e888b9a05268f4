/*
 * Checks URL opening, locale detection and network reachability by swapping in controlled answers.
 * Most URL tests route Url::Open to a recording function, and one lets a URL take the real launch
 * path to a script placed on PATH. Language tests map locale names directly, then through
 * environment variables that a guard object clears and restores. Overrides and environment belong
 * to the whole process, so a test that changes them has to put them back before the next one runs.
 */
#include "engine/core/Log.hpp"
#include "engine/platform/Network.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Url.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dv {
namespace {

// The opener lambda captures the fixture's address, so TearDown has to replace it before the
// fixture is destroyed. gtest builds a new fixture for each test, which resets the list and the
// answer.
class UrlOpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Url::setOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return openerAnswer;
        });
    }
    void TearDown() override { Url::setOpenerForTests({}); }

    std::vector<std::string> opened;
    bool openerAnswer = true;
};

TEST_F(UrlOpenTest, AllowedSchemesReachTheOpenerUnchanged) {
    const char* allowed[] = {
        "https://play.google.com/store/apps/details?id=com.dragonvolley.game",
        "http://example.com/a?b=c&d=e;x=%20y#frag",
        "HTTPS://EXAMPLE.COM/",
        "Market://details?id=com.dragonvolley.game",
        "market://details?id=x&referrer=$(id)`id`",
    };
    for (const char* url : allowed) {
        const std::string text(url);
        SCOPED_TRACE(text);
        // One fixture serves the whole loop, so without this the size check would fail from the
        // second URL on.
        opened.clear();
        LogCapture log;
        EXPECT_TRUE(Url::Open(text));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front(), text);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
}

TEST_F(UrlOpenTest, OtherSchemesAndMalformedUrlsAreRefusedAndLogged) {
    // The NUL entry passes its length because a plain literal would stop at the NUL: 19 characters
    // through the slash, 1 NUL and 3 for "nul" make 23. The httpsx entry catches a check that only
    // compares the start of the scheme.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "example.com/no-scheme",
        "//example.com/relative",
        "",
        ":",
        "-https://example.com/",
        "http://example.com/with space",
        "http://example.com/\ttab",
        "http://example.com/\nnewline",
        std::string("http://example.com/\0nul", 23),
        "http://example.com/\x7f",
        " https://example.com/",
        "httpsx://example.com/",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Url::Open(url));
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
    // The list is not cleared in the loop, so this covers all the refused URLs at once.
    EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenTest, OpenerFailureIsPassedOn) {
    openerAnswer = false;
    EXPECT_FALSE(Url::Open("https://example.com/"));
    EXPECT_EQ(opened.size(), 1u);
}

// The real opener path: a stand-in xdg-open early on PATH records the arguments it was given.
TEST(UrlSpawnTest, PlatformOpenerGetsTheUrlAsItsOnlyArgument) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dv-url-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path record = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        // Printing the argument count first reveals a URL that was split. The script writes a .tmp
        // file and renames it, so a record that exists is complete and the polling loop cannot
        // read half of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would split this at &, ; and | and run touch and id, so an unchanged record shows
    // that none interpreted it.
    const std::string url = "https://example.com/?a=1&b=$(touch%20x);c=`id`|d";
    const bool opened = Url::Open(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The script may still be running when Open returns. If the record never appears, the stream
    // reads as empty and the comparison fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    fs::remove_all(dir);
}

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    // For Chinese the region or script decides: CN, SG and Hans give Simplified, TW, HK and Hant
    // give Traditional, and a bare "zh" stays Chinese. "english" is Unknown, so matching the first
    // two letters is not enough.
    const std::map<std::string, SystemLanguage> cases = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ko", SystemLanguage::Korean},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en-GB", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"pt_PT.UTF-8", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"bs_BA", SystemLanguage::SerboCroatian},
        {"de_DE@euro", SystemLanguage::German},
        {"DE_de", SystemLanguage::German},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"he_IL", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},
        {"id_ID", SystemLanguage::Indonesian},
        {"be_BY", SystemLanguage::Belarusian},
        {"eu_ES", SystemLanguage::Basque},
        {"fo_FO", SystemLanguage::Faroese},
        {"el_GR", SystemLanguage::Greek},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"hi_IN", SystemLanguage::Hindi},
        {"cy_GB", SystemLanguage::Unknown},
        {"tlh", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(ToString(LanguageFromLocale(locale)), ToString(language)) << "locale '" << locale << "'";
    }
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable gets no entry while an empty one is saved as "", so the destructor
            // can tell the two apart.
            if (value != nullptr) saved_[name] = value;
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const char* name : kNames) {
            const auto it = saved_.find(name);
            if (it == saved_.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, it->second.c_str(), 1);
            }
        }
    }
    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::map<std::string, std::string> saved_;
};

// Each step sets a variable that outranks those already set, so the answer changes without
// clearing anything. From "fr:de" the first entry counts.
TEST(SystemLanguageTest, DeviceLanguageReadsTheLocaleVariablesInOrder) {
    LocaleEnvironment environment;
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::English);
    environment.set("LANGUAGE", "fr:de");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
    environment.set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
    environment.set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Japanese);
    // An empty LC_ALL counts as unset, so LC_MESSAGES still decides.
    environment.set("LC_ALL", "");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Japanese);
    environment.set("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::ChineseTraditional);
}

TEST(SystemLanguageTest, OverrideWinsUntilCleared) {
    LocaleEnvironment environment;
    environment.set("LANG", "ko_KR.UTF-8");
    // Unknown is a forced answer like any other; only nullopt lifts the override.
    setDeviceLanguageForTests(SystemLanguage::Unknown);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Unknown);
    setDeviceLanguageForTests(std::nullopt);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
}

TEST(NetworkTest, OverrideWinsUntilCleared) {
    const bool real = Network::IsReachable();
    // Forcing both values guarantees that one of them differs from the real answer.
    for (const bool forced : {true, false}) {
        Network::setReachableForTests(forced);
        EXPECT_EQ(Network::IsReachable(), forced);
    }
    Network::setReachableForTests(std::nullopt);
    EXPECT_EQ(Network::IsReachable(), real);
}

}  // namespace
}  // namespace dv
