/*
 * Fills Data's build-dependent strings from BuildSettings and turns the device's language into the
 * game's code for it by searching a table.
 */
#include "game/frame/Data.hpp"

#include "engine/platform/SystemLanguage.hpp"
#include "game/frame/BuildSettings.hpp"

#include <utility>

// These strings are built during static initialisation, whose order between source files is not
// fixed. Another file's static initialiser must not read them.
const std::string Data::version{BuildSettings::Version()};
const std::string Data::url_facebook{BuildSettings::CommunityUrl()};
const std::string Data::url_app{BuildSettings::StoreUrl()};
const std::string Data::url_othergame{BuildSettings::DeveloperUrl()};
const std::string Data::url_version{BuildSettings::VersionDocumentUrl()};

namespace {

using L = dv::SystemLanguage;

// Languages missing here (Simplified and Traditional Chinese, Hindi) have no code of their own.
constexpr std::pair<L, const char*> kLanguageCodes[] = {
    {L::Afrikaans, "af"},  {L::Arabic, "ar"},     {L::Basque, "eu"},    {L::Belarusian, "by"},
    {L::Bulgarian, "bg"},  {L::Catalan, "ca"},    {L::Chinese, "zh"},   {L::Czech, "cs"},
    {L::Danish, "da"},     {L::Dutch, "nl"},      {L::English, "us"},   {L::Estonian, "et"},
    {L::Faroese, "fo"},    {L::Finnish, "fi"},    {L::French, "fr"},    {L::German, "de"},
    {L::Greek, "el"},      {L::Hebrew, "iw"},     {L::Hungarian, "hu"}, {L::Icelandic, "is"},
    {L::Indonesian, "in"}, {L::Italian, "it"},    {L::Japanese, "jp"},  {L::Korean, "kr"},
    {L::Latvian, "lv"},    {L::Lithuanian, "lt"}, {L::Norwegian, "no"}, {L::Polish, "pl"},
    {L::Portuguese, "pt"}, {L::Romanian, "ro"},   {L::Russian, "ru"},   {L::SerboCroatian, "sh"},
    {L::Slovak, "sk"},     {L::Slovenian, "sl"},  {L::Spanish, "es"},   {L::Swedish, "sv"},
    {L::Thai, "th"},       {L::Turkish, "tr"},    {L::Ukrainian, "uk"}, {L::Vietnamese, "vi"},
    {L::Unknown, "un"},
};

}  // namespace

// Several codes differ from ISO 639-1, such as "us" for English, "jp" for Japanese and "kr" for
// Korean, so callers have to match the table's own spelling.
std::string Data::GetSystemLanguageLetter() {
    const L language = dv::DeviceLanguage();
    for (const auto& [listed, code] : kLanguageCodes) {
        if (listed == language) return code;
    }
    // Reached only by a language with no row; Unknown has one and answers "un".
    return "US";
}
