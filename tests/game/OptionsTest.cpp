/*
 * Hands argument lists to ParseOptions and checks the pair it returns: the parsed options and an
 * error string that is empty on success. Failures are matched by a fragment of the message, so the
 * wording around that fragment can change freely. The cases cover single flags, values that fail
 * to parse, and combinations that imply or exclude each other.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ReadsEveryFlag) {
    // Flags with a value take the next element, so "--frames", "120" uses up two entries, while
    // --ads carries its value after an equals sign. --headless, --autoplay and --boss stand alone.
    auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x", "--scene",
                           "3_Play", "--screenshot", "a.png", "--autoplay", "--stage", "12", "--boss",
                           "--character", "3", "--ads=noload"});
    // Stops the test here on a refused list, so the field checks below never run against a failed
    // parse.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, "3_Play");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.stage, 12);
    EXPECT_TRUE(o.boss);
    EXPECT_EQ(o.character, 3);
    EXPECT_EQ(o.ads, "noload");
}

TEST(OptionsTest, ASpeedARecordAndAReplayWhichPlaysHeadlessByTheBot) {
    auto r = ParseOptions({"--speed", "4", "--record", "run.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.speed, 4);
    EXPECT_EQ(r.options.record, "run.txt");
    auto replay = ParseOptions({"--replay", "run.txt"});
    ASSERT_EQ(replay.error, "");
    EXPECT_TRUE(replay.options.headless);
    EXPECT_TRUE(replay.options.autoplay);
    EXPECT_TRUE(replay.options.frames) << "a replay is not cut off at the headless default";
    // An explicit count still wins over what a replay sets by itself.
    EXPECT_EQ(ParseOptions({"--replay", "run.txt", "--frames", "50"}).options.frames, 50);
}

TEST(OptionsTest, RefusesUnknownFlagsAndBadValuesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // "12x" guards against a parser that reads the leading digits and stops at 12. "--frames"
    // followed by "--headless" shows that a flag is not taken as the missing value.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "--headless"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--stage", "abc"}, "--stage"},
        {{"--data-dir"}, "--data-dir"},
        {{"--ads=sometimes"}, "--ads"},
        {{"--speed", "3"}, "--speed must be 1, 2 or 4"},
        {{"--speed", "8"}, "--speed must be 1, 2 or 4"},
        {{"--record"}, "--record needs a file"},
        {{"--replay", "a.run", "--record", "b.run"}, "cannot be given with --runs or --record"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << " -> " << r.error;
    }
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

}  // namespace

namespace {

TEST(OptionsTest, RunsGoWithTheBotAndNotWithAStage) {
    auto ok = ParseOptions({"--autoplay", "--runs", "5"});
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.runs, 5);
    // Zero and an absent count share one message; the other two rows are conflicts between flags
    // that are each valid alone.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--runs", "3"}, "--runs needs --autoplay"},
        {{"--autoplay", "--runs", "0"}, "--runs needs a positive"},
        {{"--autoplay", "--runs"}, "--runs needs a positive"},
        {{"--autoplay", "--runs", "2", "--stage", "4"}, "cannot be given with --stage"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ParseOptions(c.args).error.find(c.mentions), std::string::npos) << c.args.back();
    }
}

}  // namespace
