/*
 * Turns the locale name found in the environment into a SystemLanguage. DeviceLanguage picks the
 * name, unless the test override answers first, and LanguageFromLocale strips it, splits it into
 * lower-case tags and looks the first tag up in a table. Later tags matter only for Chinese, where
 * script or region selects the variant. Nothing is cached, so each call reads the override and the
 * environment again.
 */
#include "engine/platform/SystemLanguage.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace dv {
namespace {

// Holds the test override, empty when there is none. It is returned by reference so that the
// setter can assign through it, and it is created on first use.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF, which a plain char above 0x7F can be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// ISO 639-1 codes, plus the old ones (iw, in, sh) that some platforms still report.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 48> kLanguageCodes = {{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
}};

// Splits at "_" and "-" alike, so "zh_Hant-TW" gives "zh", "hant", "tw". The result has at least
// one element, which LanguageFromLocale relies on when it calls front().
std::vector<std::string> SplitSubtags(std::string_view name) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The "<=" lets an empty name yield one empty tag and a trailing separator a last empty one:
    // "en_" gives "en" and "".
    while (start <= name.size()) {
        // When no separator is left, the clamp sets end to the size; start then becomes size + 1
        // and the loop ends.
        const std::size_t end = std::min(name.find_first_of("_-", start), name.size());
        tags.push_back(Lower(name.substr(start, end - start)));
        start = end + 1;
    }
    return tags;
}

// Expects lower-case tags with the language in front, which is why the loop starts at 1. The first
// tag it knows decides: "zh_Hant_CN" is Traditional because the script comes before the region,
// and in "zh-yue-HK" the unknown "yue" is skipped and "hk" decides. A bare "zh" stays the general
// Chinese.
SystemLanguage ChineseVariant(const std::vector<std::string>& tags) {
    for (std::size_t i = 1; i < tags.size(); ++i) {
        const std::string& tag = tags[i];
        if (tag == "hans" || tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo")
            return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

// An unset variable and one set to nothing both give an empty view, so callers need a single test.
// The view points into the environment and must not be kept across a change to that variable.
std::string_view EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

// The views refer to string literals, so they stay valid for the whole run. The switch has no
// default, which lets a compiler warn when a new enumerator is not handled.
std::string_view ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "Afrikaans";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Basque:
            return "Basque";
        case SystemLanguage::Belarusian:
            return "Belarusian";
        case SystemLanguage::Bulgarian:
            return "Bulgarian";
        case SystemLanguage::Catalan:
            return "Catalan";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Estonian:
            return "Estonian";
        case SystemLanguage::Faroese:
            return "Faroese";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Icelandic:
            return "Icelandic";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Latvian:
            return "Latvian";
        case SystemLanguage::Lithuanian:
            return "Lithuanian";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::SerboCroatian:
            return "SerboCroatian";
        case SystemLanguage::Slovak:
            return "Slovak";
        case SystemLanguage::Slovenian:
            return "Slovenian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Hindi:
            return "Hindi";
        case SystemLanguage::Unknown:
            return "Unknown";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

// For example, "pt_BR.UTF-8" is cut to "pt_BR", split into "pt" and "br", and found as Portuguese;
// the region plays no part.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    // The codeset (".UTF-8") and modifier ("@euro") say nothing about the language.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::string lowered = Lower(name);
    // Tested before the table lookup, which has no entry for these names and would answer Unknown.
    // "C.UTF-8" also ends here, as its codeset is already gone.
    if (lowered.empty() || lowered == "c" || lowered == "posix") return SystemLanguage::English;

    const std::vector<std::string> tags = SplitSubtags(name);
    // The whole first tag has to match, not just its beginning: "fil" is not taken for "fi" and
    // gives Unknown.
    const auto match = std::find_if(kLanguageCodes.begin(), kLanguageCodes.end(),
                                    [&tags](const auto& entry) { return entry.first == tags.front(); });
    if (match == kLanguageCodes.end()) return SystemLanguage::Unknown;
    // The table knows only the general Chinese; the variants come from the remaining tags.
    if (match->second == SystemLanguage::Chinese) return ChineseVariant(tags);
    return match->second;
}

SystemLanguage DeviceLanguage() {
    if (Override()) return *Override();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = EnvValue(variable);
        // The first variable with a value settles the answer, even if its language is Unknown:
        // with LC_ALL set to "C" and LANG to "de_DE", the result is English. An empty LC_ALL is
        // passed over.
        if (!value.empty()) return LanguageFromLocale(value);
    }
    const std::string_view languages = EnvValue("LANGUAGE");
    // LANGUAGE is a colon-separated list, and "de:en" gives "de". Without a colon, find returns
    // npos and substr takes the whole value; an unset variable ends as the empty name, thus
    // English.
    return LanguageFromLocale(languages.substr(0, languages.find(':')));
}

void setDeviceLanguageForTests(std::optional<SystemLanguage> language) {
    Override() = language;
}

}  // namespace dv
