#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {
struct HttpResult;
}

// The version document the title fetches at start-up: plain `key = value` lines. The title and the
// logging checker read it the same way, so the reading lives here once.
struct VersionDocument {
    // "latest_version": the newest version; empty when the document does not name one.
    std::string latestVersion;
    // "updateNeed_version": app versions that must update, e.g. ["1.0.3", "1.0.4"].
    std::vector<std::string> updateNeedVersions;
    // "critical_update" as written (trimmed); absent when the document has no such line.
    std::optional<std::string> criticalUpdate;

    // Lines are split at line feeds; a line that does not split at '=' into exactly two parts is
    // skipped (so a value holding '=' is lost), keys and values are trimmed (a CR before the LF goes
    // with the white space), unknown keys are skipped and a later line wins over an earlier one.
    static VersionDocument Read(std::string_view text);
};

// MAJOR.MINOR.PATCH, each part one to six decimal digits and nothing else.
bool IsVersionString(std::string_view version);

// MAJOR x 100 + MINOR x 10 + PATCH ("1.0.5" is 105; "1.2.10" and "1.3.0" both give 130). Only for
// strings that pass IsVersionString; anything else answers nullopt.
std::optional<int> VersionNumber(std::string_view version);

// "true" or "false" in any case; anything else answers nullopt.
std::optional<bool> ReadVersionFlag(std::string_view value);

// Why a finished fetch gives no document: the transfer's own error, or an HTTP status outside 2xx.
// Empty when the body is the document.
std::string VersionFetchError(const dv::HttpResult& result);
