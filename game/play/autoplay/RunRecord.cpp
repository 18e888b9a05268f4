/*
 * Turns a run into lines of text and back. Write puts out the header, the start values and then
 * the actions in list order; Read checks each line as it comes and gives up at the first that does
 * not fit. The two must change together, since a keyword or value order altered in one makes Read
 * refuse what Write made.
 */
#include "game/play/autoplay/RunRecord.hpp"

#include <cstdio>
#include <sstream>

namespace {

// Compared as a whole line, so changing any part of it makes Read refuse the files written before.
constexpr const char* kHeader = "dragon-volley-run 1";

}  // namespace

std::string RunRecord::Write() const {
    std::string out = std::string(kHeader) + "\n";
    char line[96];
    std::snprintf(line, sizeof line, "seed %llu\n", static_cast<unsigned long long>(seed));
    out += line;
    std::snprintf(line, sizeof line, "stage %d boss %d\n", stage, boss ? 1 : 0);
    out += line;
    std::snprintf(line, sizeof line, "character %d level %d\n", character, level);
    out += line;
    for (const Action& a : actions) {
        switch (a.kind) {
            case Action::Kind::Aim:
                // Nine significant digits give back the very float that was read.
                std::snprintf(line, sizeof line, "aim %d %.9g\n", a.turn, static_cast<double>(a.angle));
                break;
            case Action::Kind::Recall:
                std::snprintf(line, sizeof line, "recall %d %d\n", a.turn, a.value);
                break;
            case Action::Kind::Rocket:
                std::snprintf(line, sizeof line, "rocket %d %d\n", a.turn, a.value);
                break;
        }
        out += line;
    }
    // Written only when taken: Read leaves the flag false when the line is absent.
    if (tookContinue) out += "continue 1\n";
    return out;
}

std::optional<RunRecord> RunRecord::Read(const std::string& text, std::string& error) {
    RunRecord record;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Holds number by reference, so the message names the line reached when it is called, and its
    // nullopt becomes the empty result.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    if (!std::getline(lines, line) || line != kHeader) {
        number = 1;
        return fail("not a recorded run (expected \"" + std::string(kHeader) + "\")");
    }
    number = 1;
    bool haveSeed = false, haveStage = false;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are skipped after being counted, so the reported numbers still match the
        // file.
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        // True only when every value parsed and nothing follows: "recall 4 611" passes, while
        // "recall 4" and "recall 4 611 x" do not.
        auto readAll = [&](auto&... values) {
            ((in >> values), ...);
            std::string rest;
            return !in.fail() && !(in >> rest);
        };
        if (word == "seed") {
            if (!readAll(record.seed)) return fail("seed needs one whole number");
            haveSeed = true;
        } else if (word == "stage") {
            std::string bossWord;
            int boss = 0;
            if (!readAll(record.stage, bossWord, boss) || bossWord != "boss" || (boss != 0 && boss != 1) ||
                record.stage < 0)
                return fail("expected \"stage <n> boss <0|1>\"");
            record.boss = boss == 1;
            haveStage = true;
        } else if (word == "character") {
            std::string levelWord;
            if (!readAll(record.character, levelWord, record.level) || levelWord != "level" ||
                record.character < 0 || record.level < 1)
                return fail("expected \"character <index> level <n>\"");
        } else if (word == "aim" || word == "recall" || word == "rocket") {
            Action a;
            bool good = false;
            if (word == "aim") {
                a.kind = Action::Kind::Aim;
                good = readAll(a.turn, a.angle);
            } else {
                a.kind = word == "recall" ? Action::Kind::Recall : Action::Kind::Rocket;
                good = readAll(a.turn, a.value) && a.value >= 0;
            }
            if (!good || a.turn < 1) return fail("expected \"" + word + " <turn> <value>\"");
            // Equal turns are allowed, as one turn can hold several actions: after turn 4 another
            // 4 passes and a 3 is refused.
            if (!record.actions.empty() && a.turn < record.actions.back().turn)
                return fail("turns must not go back");
            record.actions.push_back(a);
        } else if (word == "continue") {
            int took = 0;
            if (!readAll(took) || (took != 0 && took != 1)) return fail("expected \"continue <0|1>\"");
            record.tookContinue = took == 1;
        } else {
            return fail("unknown entry '" + word + "'");
        }
    }
    // Only the seed and the stage are required; without a character line the record keeps index 0
    // and level 1.
    if (!haveSeed) return fail("no seed");
    if (!haveStage) return fail("no stage");
    return record;
}
