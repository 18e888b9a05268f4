#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What every authored JSON file goes through: read, syntax-checked, and on any fault one error line
// "<what> not loaded: <file>: <fault>", where the fault names the field ("list[2].name: missing").
class JsonAsset {
  public:
    JsonAsset() = delete;

    // The file's bytes; a file that cannot be opened is reported and answers nothing.
    static std::optional<std::string> ReadFile(std::string_view what, const std::filesystem::path& file);

    // The document, or nothing with "not valid JSON at line L, column C" in fault.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& fault);

    // Runs read(fault), which answers the asset or nothing with the fault set, and reports the fault.
    template <class T, class Read>
    static std::optional<T> Load(std::string_view what, std::string_view fileName, Read read) {
        std::string fault;
        std::optional<T> asset;
        try {
            asset = read(fault);
        } catch (const nlohmann::json::exception& e) {
            // The readers check every type first; this only guards against a case they missed.
            fault = std::string("unreadable (") + e.what() + ")";
            asset.reset();
        }
        if (!asset) Report(what, fileName, fault);
        return asset;
    }

    static void Report(std::string_view what, std::string_view fileName, std::string_view fault);
};
