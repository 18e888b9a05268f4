/*
 * Feeds ParseOptions fixed command lines and checks both outcomes of its ParseResult. Accepted
 * lines must leave the error empty and satisfy a predicate over the parsed options; refused lines
 * must leave an error that contains a given piece of text. Both tests walk a table of cases and
 * print the joined command line on failure, so one bad row can be found without a debugger.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Builds the label for a failing row. An empty argument is shown as two quotes, so {"--data-dir",
// ""} reads as --data-dir '' and can be told apart from a missing value.
std::string Joined(const Args& args) {
    std::string out;
    for (const std::string& a : args) out += (out.empty() ? "" : " ") + (a.empty() ? "''" : a);
    return out;
}

// Each accepted command line and what it must set.
TEST(OptionsTest, ReadsEveryFlag) {
    struct Case {
        Args args;
        // A predicate rather than an expected Options, so a row checks only the fields it is
        // about.
        std::function<bool(const Options&)> holds;
    };
    // The flags --boss and --stage are accepted in either order, so their pairing cannot be judged
    // at the moment --boss is read.
    const Case cases[] = {
        {{}, [](const Options& o) { return !o.headless && !o.autoplay && !o.frames && o.ads == "fill"; }},
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--frames", "120"}, [](const Options& o) { return o.frames == 120; }},
        {{"--seed", "9"}, [](const Options& o) { return o.seed == 9u; }},
        {{"--data-dir", "/tmp/x"}, [](const Options& o) { return o.dataDir == "/tmp/x"; }},
        {{"--scene", "3_Play"}, [](const Options& o) { return o.scene == "3_Play"; }},
        {{"--screenshot", "a.png"}, [](const Options& o) { return o.screenshot == "a.png"; }},
        {{"--autoplay"}, [](const Options& o) { return o.autoplay; }},
        {{"--autoplay", "--runs", "3"}, [](const Options& o) { return o.runs == 3; }},
        {{"--stage", "12"}, [](const Options& o) { return o.stage == 12 && !o.boss; }},
        {{"--stage", "12", "--boss"}, [](const Options& o) { return o.stage == 12 && o.boss; }},
        {{"--boss", "--stage", "5"}, [](const Options& o) { return o.stage == 5 && o.boss; }},
        {{"--character", "3"}, [](const Options& o) { return o.character == 3; }},
        {{"--ads=noload"}, [](const Options& o) { return o.ads == "noload"; }},
        {{"--speed", "4"}, [](const Options& o) { return o.speed == 4; }},
        {{"--record", "run.txt"}, [](const Options& o) { return o.record == "run.txt"; }},
        {{"--replay", "run.txt"}, [](const Options& o) { return o.replay == "run.txt"; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"--headless", "--autoplay", "--stage", "3"},
         [](const Options& o) { return o.headless && o.autoplay && o.stage == 3 && !o.frames; }},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        // Checked before the predicate, so a refused line also shows its message.
        EXPECT_EQ(r.error, "") << Joined(c.args);
        EXPECT_TRUE(c.holds(r.options)) << Joined(c.args);
    }
}

// Each refused command line names the flag that is wrong.
TEST(OptionsTest, RefusesUnknownFlagsAndBadValuesWithAClearMessage) {
    struct Case {
        Args args;
        // Text that must occur somewhere in the error; the rest of the wording may change freely.
        const char* mentions;
    };
    // A number must use up its whole argument ("12x" is refused), and a following flag is not
    // taken as a value. The --runs rows show that it needs --autoplay and cannot be combined with
    // --stage.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "--headless"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--stage", "abc"}, "--stage"},
        {{"--character", "x"}, "--character"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--record", ""}, "--record"},
        {{"--replay", ""}, "--replay"},
        {{"--boss"}, "--boss needs --stage"},
        {{"--autoplay", "--boss"}, "--boss needs --stage"},
        {{"--runs", "2"}, "--runs"},
        {{"--autoplay", "--runs", "2", "--stage", "3"}, "--runs"},
        {{"--speed", "3"}, "--speed"},
        {{"--ads=sometimes"}, "--ads"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << Joined(c.args) << " -> " << r.error;
    }
}

}  // namespace
