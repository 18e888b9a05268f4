/*
 * Follows ranking entries from a JSON document to the rows of the home screen's board. Tests open
 * the home, may point the board at another folder or URL, and tap the dock button; the board then
 * loads the document, fills up to a hundred rows and stops its spinner. The player's own row is
 * filled apart from the document, so it shows even when loading fails. The last test calls the
 * parser directly, without a screen.
 */
#include "engine/ui/Image.hpp"
#include "game/HomeFixture.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/RankingData.hpp"
#include "game/home/RankingList.hpp"
#include "support/LocalHttpServer.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RankingTest : public HomeFixture {
  protected:
    // Reached through the home, so each test calls OpenHome before using it.
    PanelRanking& board() const { return *home().panelRanking; }

    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    void OpenBoard() {
        ASSERT_TRUE(Tap(widgets(), "Dock/ButtonRanking"));
        Step(1.0);
        ASSERT_TRUE(board().isOpen);
    }
    // Points the board at a data folder of the test's own holding `document` (none when null).
    void UseDocument(const char* document) {
        const std::filesystem::path folder = prefsDir / "streaming";
        std::filesystem::create_directories(folder);
        // Cases share one folder, so the previous document has to go first, or the null case would
        // still find a file.
        std::filesystem::remove(folder / "SampleRankingData.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the board opens it.
        if (document) std::ofstream(folder / "SampleRankingData.json") << document;
        board().streamingPath = folder.string();
    }
    int ActiveRows() const {
        int active = 0;
        // Rows are kept and switched on or off, so the size of the list does not tell how many
        // entries are shown.
        for (const auto& row : board().rankingLists) active += row && row->gameObject().activeSelf();
        return active;
    }
    bool Medal(const RankingList& row, int place) const {
        // Places count from 1 and the medals from 0, so a place below 1 would wrap to a huge
        // index.
        return row.medal[static_cast<std::size_t>(place - 1)]->gameObject().activeSelf();
    }
};

TEST_F(RankingTest, TheShippedBoardShowsThePlayerAtRank999OverTheHundredRankedRows) {
    GameData::BestScore = 45210;
    GameData::Turn = 61;
    OpenHome();
    OpenBoard();
    const RankingList& mine = *board().myRankingList;
    // The rank shows as a number because the score is above zero; a score of 0 would turn it into
    // a dash.
    EXPECT_EQ(mine.textRank->text(), "999");
    EXPECT_EQ(mine.textName->text(), "Tester");
    EXPECT_EQ(mine.textScore->text(), "45,210");
    EXPECT_EQ(mine.textTurn->text(), "61");
    EXPECT_EQ(mine.imageFlag->sprite, board().GetLangFlag("kr"));
    EXPECT_EQ(ActiveRows(), 100);
    EXPECT_TRUE(board().content->gameObject().activeSelf());
    EXPECT_FALSE(board().canvasGroupLoading->gameObject().activeSelf()) << "the spinner has stopped";
    // Every country code of the shipped document has its own flag.
    for (const RankingData& entry : board().rankingDatas) {
        EXPECT_NE(board().GetLangFlag(entry.countryName), nullptr) << entry.countryName;
    }
}

TEST_F(RankingTest, ARowShowsAMedalForAScoredTopPlaceAndDashesForNoScore) {
    OpenHome();
    RankingList& row = *board().rankingLists.front();
    struct Case {
        int rank;
        int score;
        int turn;
        int medal;  // 0: none
        const char* rankText;
        const char* scoreText;
        const char* turnText;
    };
    // A medal needs both a place from 1 to 3 and a score. Rank 2 with 1500 shows medal 2 and hides
    // the rank text, while rank 2 with 0 shows no medal and dashes throughout, even though 37
    // turns were passed.
    const Case cases[] = {
        {2, 1500, 37, 2, "", "1,500", "37"},     {2, 0, 37, 0, "-", "-", "-"},
        {1, 98000, 400, 1, "", "98,000", "400"}, {4, 1500, 12, 0, "4", "1,500", "12"},
        {999, 0, 0, 0, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.score));
        row.SetList(c.rank, nullptr, "Someone", c.score, c.turn);
        for (int place = 1; place <= 3; ++place) EXPECT_EQ(Medal(row, place), place == c.medal) << place;
        EXPECT_EQ(row.textRank->gameObject().activeSelf(), c.medal == 0);
        if (c.medal == 0) {
            EXPECT_EQ(row.textRank->text(), c.rankText);
        }
        EXPECT_EQ(row.textScore->text(), c.scoreText);
        EXPECT_EQ(row.textTurn->text(), c.turnText);
        EXPECT_EQ(row.imageFlag->sprite, board().GetLangFlag(PanelRanking::kDefaultFlag))
            << "no flag: the default";
    }
}

TEST_F(RankingTest, TheFlagLookupLowerCasesTheCodeButNotTheSpriteNames) {
    OpenHome();
    EXPECT_NE(board().GetLangFlag("kr"), nullptr);
    EXPECT_EQ(board().GetLangFlag("KR"), board().GetLangFlag("kr"));
    EXPECT_EQ(board().GetLangFlag("zz"), nullptr);
    board().flagSprites.push_back({"Fr", board().GetLangFlag("fr")});
    // The entry added above went to the end, so index 6 has not shifted. What remains is "Fr",
    // while the lookup turns the requested code into "fr" and finds no match.
    board().flagSprites.erase(board().flagSprites.begin() + 6);  // the lower-case "fr"
    EXPECT_EQ(board().GetLangFlag("Fr"), nullptr) << "a sprite name with capitals is never found";
}

TEST_F(RankingTest, RefreshingTheHomeKeepsExactlyAHundredRows) {
    OpenHome();
    for (int i = 0; i < 3; ++i) {
        home().SetData();
        Step(0.3);
    }
    // The list and the children are counted separately, since a refresh could replace the list and
    // still leave old row objects under the content.
    EXPECT_EQ(board().rankingLists.size(), 100u);
    EXPECT_EQ(board().content->childCount(), 100);
}

TEST_F(RankingTest, ABadDocumentLeavesThePlayersRowAloneWithAWarning) {
    struct Case {
        const char* name;
        const char* document;  // null: no file
        int rows;
    };
    // Ranks 1 to 150 with scores falling from 9999 to 9850, more than the board's hundred rows.
    // The string is a named local because the case table keeps a pointer into it.
    const std::string many = [] {
        std::string text = "[";
        for (int i = 1; i <= 150; ++i) {
            text += (i > 1 ? "," : "") + std::string("{\"rank\":") + std::to_string(i) +
                    ",\"countryName\":\"us\",\"userName\":\"P" + std::to_string(i) +
                    "\",\"score\":" + std::to_string(10000 - i) + ",\"turn\":9}";
        }
        return text + "]";
    }();
    // One faulty entry refuses the whole document. An unknown country code such as xx is no fault,
    // and its row still shows.
    const Case cases[] = {
        {"missing", nullptr, 0},
        {"not JSON", "[{\"rank\":1,", 0},
        {"an object", "{\"rank\":1}", 0},
        {"an entry without a score", "[{\"rank\":1,\"countryName\":\"us\",\"userName\":\"A\",\"turn\":3}]",
         0},
        {"a text rank", "[{\"rank\":\"1\",\"countryName\":\"us\",\"userName\":\"A\",\"score\":5,\"turn\":3}]",
         0},
        {"empty", "[]", 0},
        {"two entries",
         "[{\"rank\":1,\"countryName\":\"US\",\"userName\":\"A\",\"score\":5,\"turn\":3},"
         "{\"rank\":2,\"countryName\":\"xx\",\"userName\":\"B\",\"score\":4,\"turn\":2}]",
         2},
        {"150 entries", many.c_str(), 100},
    };
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dv::LogCapture log;
        UseDocument(c.document);
        OpenBoard();
        EXPECT_EQ(ActiveRows(), c.rows);
        EXPECT_EQ(board().myRankingList->textRank->text(), "-") << "the player's row still fills";
        EXPECT_TRUE(board().myRankingList->gameObject().activeSelf());
        EXPECT_TRUE(board().content->gameObject().activeSelf());
        EXPECT_FALSE(board().canvasGroupLoading->gameObject().activeSelf()) << "the spinner has stopped";
        // An empty list is a valid document: it gives no rows, like the bad ones, but no warning.
        const bool bad = c.rows == 0 && std::string(c.name) != "empty";
        EXPECT_EQ(log.contains(dv::LogLevel::Warning, "Ranking not loaded"), bad);
        // The next case taps the dock button again and needs a fresh load, so the board is closed
        // and given time to finish.
        board().Close();
        Step(0.6);
    }
}

TEST_F(RankingTest, ADocumentBehindAUrlIsFetchedAndAnUnreachableOneEndsTheWait) {
    dv::test::LocalHttpServer server;
    server.route("/data/SampleRankingData.json",
                 dv::test::HttpRoute::Answer(
                     200, R"([{"rank":1,"countryName":"jp","userName":"Koi","score":700,"turn":20}])"));
    OpenHome();
    std::string url = server.url("/data");
    board().streamingPath = url;
    OpenBoard();
    // The fetch takes real time, so frames are stepped until the spinner goes, for at most 600
    // steps of 0.05 s, or 30 s of game time.
    for (int i = 0; i < 600 && board().canvasGroupLoading->gameObject().activeSelf(); ++i) Step(0.05);
    ASSERT_EQ(ActiveRows(), 1);
    EXPECT_EQ(board().rankingLists.front()->textName->text(), "Koi");
    EXPECT_EQ(server.hits("/data/SampleRankingData.json"), 1);
    board().Close();
    Step(0.6);

    // An address the request cannot reach ends the wait like a missing file.
    dv::LogCapture log;
    board().streamingPath = "http://127.0.0.1:9";
    OpenBoard();
    for (int i = 0; i < 600 && board().canvasGroupLoading->gameObject().activeSelf(); ++i) Step(0.05);
    EXPECT_FALSE(board().canvasGroupLoading->gameObject().activeSelf());
    // The row filled by the earlier fetch is switched off again, so a failed load does not leave
    // old entries on show.
    EXPECT_EQ(ActiveRows(), 0);
    EXPECT_TRUE(
        log.contains(dv::LogLevel::Warning, "Ranking not loaded: http://127.0.0.1:9/SampleRankingData.json"));
}

TEST(RankingDataTest, ParsesEntriesInOrderAndDropsThoseAfterTheHundredth) {
    std::string fault;
    auto two = RankingData::Parse(
        R"([{"rank":2,"countryName":"jp","userName":"Koi","score":1500,"turn":37},
            {"rank":1,"countryName":"KR","userName":"Sky","score":9,"turn":1}])",
        fault);
    ASSERT_TRUE(two) << fault;
    ASSERT_EQ(two->size(), 2u);
    // Entries keep the document's order and are not sorted by rank: rank 2 stays first. Country
    // codes keep their case here; lower-casing is left to the flag lookup.
    EXPECT_EQ((*two)[0].userName, "Koi");
    EXPECT_EQ((*two)[0].score, 1500);
    EXPECT_EQ((*two)[1].countryName, "KR");
    std::string many = "[";
    for (int i = 1; i <= 101; ++i) {
        many += std::string(i > 1 ? "," : "") + R"({"rank":)" + std::to_string(i) +
                R"(,"countryName":"us","userName":"P","score":5,"turn":1})";
    }
    // With 101 entries the last is dropped without a fault, so the final rank kept is 100.
    auto capped = RankingData::Parse(many + "]", fault);
    ASSERT_TRUE(capped) << fault;
    EXPECT_EQ(capped->size(), RankingData::kMaxEntries);
    EXPECT_EQ(capped->back().rank, 100);
    EXPECT_FALSE(RankingData::Parse("[{\"rank\":1}]", fault));
    // The fault gives the entry's index and the first field found missing, although score and
    // others are absent too.
    EXPECT_EQ(fault, "[0].countryName: missing");
}

}  // namespace
