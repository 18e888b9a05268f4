/*
 * Checks the text form of a recorded run in both directions: a record written by Write must come
 * back from Read unchanged, and a malformed text must give no record but an error that says where
 * or what is wrong.
 */
#include "game/play/autoplay/RunRecord.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunRecordTest, WritesAndReadsBackEveryEntryWithTheExactAim) {
    RunRecord record;
    // The largest 64-bit unsigned value, which a reader going through a signed or floating type
    // would not return intact.
    record.seed = 18446744073709551615ull;
    record.stage = 12;
    record.boss = true;
    record.character = 3;
    record.level = 8;
    record.tookContinue = true;
    // An aim that a short decimal would not give back bit for bit.
    const float aim = -12.3456789f;
    // Fields run kind, turn, angle, value: an aim carries its angle, a recall or rocket its value.
    // Turns run 1, 1, 2, 2, because Read refuses a turn lower than the one before.
    record.actions = {{RunRecord::Action::Kind::Aim, 1, aim, 0},
                      {RunRecord::Action::Kind::Recall, 1, 0, 611},
                      {RunRecord::Action::Kind::Rocket, 2, 0, 5},
                      {RunRecord::Action::Kind::Aim, 2, 83.0f, 0}};
    std::string error;
    const std::optional<RunRecord> back = RunRecord::Read(record.Write(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, record.seed);
    EXPECT_EQ(back->stage, 12);
    EXPECT_TRUE(back->boss);
    EXPECT_EQ(back->character, 3);
    EXPECT_EQ(back->level, 8);
    EXPECT_TRUE(back->tookContinue);
    ASSERT_EQ(back->actions.size(), 4u);
    EXPECT_EQ(back->actions[0].angle, aim);
    EXPECT_EQ(back->actions[1].kind, RunRecord::Action::Kind::Recall);
    EXPECT_EQ(back->actions[1].value, 611);
    EXPECT_EQ(back->actions[2].kind, RunRecord::Action::Kind::Rocket);
    EXPECT_EQ(back->actions[2].turn, 2);
    EXPECT_EQ(back->actions[2].value, 5);
}

TEST(RunRecordTest, RefusesABadFileNamingTheLine) {
    const std::string head = "dragon-volley-run 1\nseed 5\nstage 3 boss 0\n";
    struct Case {
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "line 1: not a recorded run"},
        {"dragon-volley-run 2\nseed 5\nstage 3 boss 0\n", "line 1"},
        {"dragon-volley-run 1\nstage 3 boss 0\n", "no seed"},
        {"dragon-volley-run 1\nseed 5\n", "no stage"},
        {"dragon-volley-run 1\nseed five\nstage 3 boss 0\n", "line 2: seed"},
        {head + "stage 3 boss 2\n", "line 4"},
        {head + "aim 1\n", "line 4: expected \"aim"},
        {head + "aim 1 2.5 7\n", "line 4"},
        {head + "recall 1 -3\n", "line 4: expected \"recall"},
        {head + "aim 4 1\naim 3 1\n", "line 5: turns must not go back"},
        {head + "jump 1 1\n", "line 4: unknown entry 'jump'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunRecord::Read(c.text, error)) << c.text;
        // Only a part of the message has to match, so a case can name just the line where the rest
        // of the wording does not matter.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
