#pragma once

#include <optional>
#include <string_view>

namespace dv {

// The device's language, with the names mobile engines report it by.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The enumerator's name, e.g. "SerboCroatian".
std::string_view ToString(SystemLanguage language);

// Reads a POSIX or BCP 47 locale name ("ko_KR.UTF-8", "zh-Hant", "pt_BR@euro"). Chinese is told
// apart by script or region when the name has one. "C", "POSIX" and the empty name answer English,
// as desktop players of this engine's kind do; a language missing from the list answers Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The first non-empty of LC_ALL, LC_MESSAGES and LANG, else the first entry of LANGUAGE, read by
// LanguageFromLocale; or the test override when one is set.
SystemLanguage DeviceLanguage();

// Forces DeviceLanguage's answer; nullopt goes back to the environment. Main thread only.
void setDeviceLanguageForTests(std::optional<SystemLanguage> language);

}  // namespace dv
