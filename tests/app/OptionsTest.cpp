#include "app/Options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ReadsEveryFlag) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x", "--scene",
                           "3_Play", "--screenshot", "a.png", "--autoplay", "--stage", "12", "--boss",
                           "--character", "3", "--ads=noload"});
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

TEST(OptionsTest, RefusesUnknownFlagsAndBadValuesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},  {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},          {{"--frames", "12x"}, "--frames"},
        {{"--frames", "--headless"}, "--frames"}, {{"--seed", "-1"}, "--seed"},
        {{"--stage", "abc"}, "--stage"},          {{"--data-dir"}, "--data-dir"},
        {{"--ads=sometimes"}, "--ads"},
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
