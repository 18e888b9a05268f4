/*
 * Turns the document's text into fields, and version strings into numbers that can be compared.
 * Read, IsVersionString and VersionNumber all cut their input with Split, whose views point into
 * the caller's text; only the strings copied into a VersionDocument outlive it. Read does not
 * judge the values it stores, so callers test them with the functions below it.
 */
#include "game/services/VersionDocument.hpp"

#include "engine/platform/Http.hpp"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kLatestVersion = "latest_version";
constexpr std::string_view kUpdateNeedVersion = "updateNeed_version";
constexpr std::string_view kCriticalUpdate = "critical_update";

// Six digits keep MAJOR x 100 well inside an int.
constexpr std::size_t kMaxPartDigits = 6;

// std::isspace is undefined for negative values other than EOF, and a plain char can be negative;
// hence the cast.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Gives one part more than there are separators, empty parts included: "a..b" cut at '.' gives
// "a", "" and "b", and an empty text gives one empty part. The callers' size checks rest on this.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// `["1.0.3", "1.0.4"]` loses its outer brackets, is cut at the comma, and each item then loses its
// white space and its quotes. An empty list gives one empty string, which matches no version.
std::vector<std::string> ReadVersionList(std::string_view value) {
    while (!value.empty() && (value.front() == '[' || value.front() == ']')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '[' || value.back() == ']')) value.remove_suffix(1);
    std::vector<std::string> versions;
    for (std::string_view item : Split(value, ',')) {
        std::string version(Trim(item));
        std::erase(version, '"');
        versions.push_back(std::move(version));
    }
    return versions;
}

}  // namespace

VersionDocument VersionDocument::Read(std::string_view text) {
    VersionDocument document;
    for (std::string_view line : Split(text, '\n')) {
        const std::vector<std::string_view> parts = Split(line, '=');
        if (parts.size() != 2) continue;
        const std::string_view key = Trim(parts[0]);
        const std::string_view value = Trim(parts[1]);
        if (key == kLatestVersion) {
            document.latestVersion = std::string(value);
        } else if (key == kUpdateNeedVersion) {
            document.updateNeedVersions = ReadVersionList(value);
        } else if (key == kCriticalUpdate) {
            document.criticalUpdate = std::string(value);
        }
    }
    return document;
}

bool IsVersionString(std::string_view version) {
    const std::vector<std::string_view> parts = Split(version, '.');
    if (parts.size() != 3) return false;
    return std::ranges::all_of(parts, [](std::string_view part) {
        // The test for an empty part is needed: all_of is true for an empty range, so "1..5" would
        // pass without it.
        return !part.empty() && part.size() <= kMaxPartDigits &&
               std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    });
}

std::optional<int> VersionNumber(std::string_view version) {
    if (!IsVersionString(version)) return std::nullopt;
    const std::vector<std::string_view> parts = Split(version, '.');
    auto read = [](std::string_view digits) {
        int number = 0;
        for (char c : digits) number = number * 10 + (c - '0');
        return number;
    };
    // With 999999 in each part this is 110,999,889, which still fits an int. Leading zeros do not
    // count: "1.0.05" gives 105 as well.
    return read(parts[0]) * 100 + read(parts[1]) * 10 + read(parts[2]);
}

// Expects trimmed text, as Read stores it: " true" with a leading space answers nullopt.
std::optional<bool> ReadVersionFlag(std::string_view value) {
    std::string lower(value);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::string VersionFetchError(const dv::HttpResult& result) {
    // The status is looked at only when the transfer itself succeeded.
    if (!result.ok) return result.error;
    if (result.status < 200 || result.status >= 300) return "HTTP status " + std::to_string(result.status);
    return {};
}
