#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One ranked entry of the ranking board.
struct RankingData {
    int rank = 0;
    std::string countryName;
    std::string userName;
    int score = 0;
    int turn = 0;

    // The board shows this many entries at most.
    static constexpr std::size_t kMaxEntries = 100;

    // The ranking document: a JSON array of entries with rank, countryName, userName, score and turn,
    // in display order. Entries past the hundredth are dropped. Nothing, with the fault set, when the
    // text is not such an array.
    static std::optional<std::vector<RankingData>> Parse(std::string_view text, std::string& fault);
};
