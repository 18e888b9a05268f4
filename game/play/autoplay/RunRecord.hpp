#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A played run as a small text file: what it started from (the seed, the stage, the boss flag, the
// character and its level) and what the player did, turn by turn (each volley's aim, each recall with
// the fixed step of the volley it came on, each rocket's column, whether the continue was taken).
// The play is deterministic in those, so a replay of the file plays the same run to the same end.
//
//   dragon-volley-run 1
//   seed 5
//   stage 3 boss 0
//   character 0 level 1
//   aim 1 -12.5
//   recall 4 611
//   rocket 7 2
//   continue 1
struct RunRecord {
    struct Action {
        enum class Kind { Aim, Recall, Rocket } kind = Kind::Aim;
        int turn = 1;
        // Aim: degrees from straight up, positive to the left.
        float angle = 0;
        // Recall: fixed steps of the volley before it; rocket: the column.
        int value = 0;
    };

    std::uint64_t seed = 1;
    int stage = 1;
    bool boss = false;
    int character = 0;
    int level = 1;
    bool tookContinue = false;
    std::vector<Action> actions;

    std::string Write() const;
    // The record in `text`, or nothing with `error` saying which line is wrong and why.
    static std::optional<RunRecord> Read(const std::string& text, std::string& error);
};
