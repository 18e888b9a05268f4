/*
 * Reads authored JSON files and turns failures into readable text. ReadFile logs its own failure,
 * while Parse only fills in the fault and leaves the logging to its caller.
 */
#include "game/frame/JsonAsset.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// "at line 3, column 7" for a parse error's byte count (1-based, just past the fault).
std::string positionOf(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<std::string> JsonAsset::ReadFile(std::string_view what, const std::filesystem::path& file) {
    // Binary mode keeps line endings untouched, so byte positions match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Report(what, file.string(), "the file cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> JsonAsset::Parse(std::string_view text, std::string& fault) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        fault = "not valid JSON " + positionOf(text, e.byte);
        return std::nullopt;
    }
}

void JsonAsset::Report(std::string_view what, std::string_view fileName, std::string_view fault) {
    dv::Log::Error(std::string(what) + " not loaded: " + std::string(fileName) + ": " + std::string(fault));
}
