/*
 * Covers the path from the stage table to a started stage. The first tests check the table's
 * shipped data, its index limits and its error messages, and the rule that picks a scene for a
 * stage. The fixture then opens the stage list from the home screen, and its tests set the best
 * cleared stage, read the buttons on the page and press them. A press must arrive in GameData as
 * the stage number, boss mark, turn count and start health. The last test measures the layout at
 * two screen sizes.
 */
#include "MenuFixture.hpp"

#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/SelectStage.hpp"
#include "game/stages/StageDifficultDataobject.hpp"
#include "game/stages/StageSelectButton.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(StageTableTest, TheShippedTableCoversSixtyStagesThatGetHarder) {
    ASSERT_TRUE(StageDifficultDataobject::LoadAsset());
    const StageDifficultDataobject& table = *StageDifficultDataobject::Asset();
    // Entry 0 is not a stage, so sixty stages need 61 entries.
    ASSERT_GE(table.stageDifficultDatas.size(), 61u);
    // Starts at 2 so that the first comparison is stage 2 with stage 1; entry 0 is left out.
    for (std::size_t i = 2; i < table.stageDifficultDatas.size(); ++i) {
        const StageDifficultData& before = table.stageDifficultDatas[i - 1];
        const StageDifficultData& entry = table.stageDifficultDatas[i];
        EXPECT_GE(entry.TurnAmount, before.TurnAmount) << "stage " << i;
        EXPECT_GE(entry.StartBlockHealth, before.StartBlockHealth) << "stage " << i;
    }
    // The loop accepts equal neighbours, so a completely flat table would pass it. This asks for a
    // real rise.
    EXPECT_GT(table.Entry(60).TurnAmount, table.Entry(1).TurnAmount);
}

TEST(StageTableTest, AStageReadsItsOwnEntryAndStagesPastTheEndTheLast) {
    StageDifficultDataobject table;
    // Entry 0 has values that stand out, so a read of it would be noticed. The last index is 3:
    // stages 4 and 500 are held to 3, and stages 0 and -7 are raised to 1.
    table.stageDifficultDatas = {{99, 99}, {20, 1}, {22, 2}, {24, 4}};
    const struct {
        int stage;
        int index;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {500, 3}, {0, 1}, {-7, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.EntryIndex(c.stage), c.index) << c.stage;
        EXPECT_EQ(table.Entry(c.stage).TurnAmount, table.stageDifficultDatas[c.index].TurnAmount) << c.stage;
    }
}

// Each row pairs a broken text with the part of the message that must point to the fault. The log
// must also contain the source name passed in, so a reader can tell which file to correct.
TEST(StageTableTest, AMalformedTableIsRefusedNamingTheField) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"[1, 2]", "the top level must be an object"},
        {"{}", "stageDifficultDatas: missing"},
        {R"({"stageDifficultDatas": [{"TurnAmount": 20, "StartBlockHealth": 1}]})",
         "stageDifficultDatas: must be a list of entry 0 and at least one stage"},
        {R"({"stageDifficultDatas": [{"TurnAmount": 20, "StartBlockHealth": 1}, 7]})",
         "stageDifficultDatas[1]: must be an object"},
        {R"({"stageDifficultDatas": [{"TurnAmount": 20, "StartBlockHealth": 1}, {"StartBlockHealth": 1}]})",
         "stageDifficultDatas[1].TurnAmount: missing"},
        {R"({"stageDifficultDatas": [{"TurnAmount": 20, "StartBlockHealth": 1}, {"TurnAmount": 2.5, "StartBlockHealth": 1}]})",
         "stageDifficultDatas[1].TurnAmount: must be a whole number"},
        {R"({"stageDifficultDatas": [{"TurnAmount": 20, "StartBlockHealth": 1}, {"TurnAmount": 20, "StartBlockHealth": 0}]})",
         "stageDifficultDatas[1].StartBlockHealth: 0 must be at least 1"},
        {R"({"stageDifficultDatas": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so that a message from an earlier row cannot satisfy this
        // one.
        dv::LogCapture log;
        EXPECT_FALSE(StageDifficultDataobject::LoadFromText(c.text, "stages.json")) << c.text;
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, "stages.json")) << c.text;
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, c.fault)) << c.text << " should say " << c.fault;
    }
}

TEST(StageTableTest, TheStageListChoosesTheSceneByIndexAndBossMark) {
    // Stage 1 opens the tutorial scene and is not a boss stage even when marked as one. Stages 6
    // and 12 carry the mark through to the result, and stage 13 is back on the plain play scene.
    const struct {
        int c;
        bool isBoss;
        const std::string& scene;
        bool boss;
    } cases[] = {
        {1, false, Data::scene_tutoPlay, false},    {1, true, Data::scene_tutoPlay, false},
        {2, false, Data::scene_play, false},        {3, false, Data::scene_play8Line, false},
        {4, false, Data::scene_play, false},        {5, false, Data::scene_play8Line, false},
        {6, true, Data::scene_play8Line, true},     {7, false, Data::scene_play, false},
        {8, false, Data::scene_play8Line, false},   {9, false, Data::scene_play8Line, false},
        {10, false, Data::scene_play10Line, false}, {11, false, Data::scene_play10Line, false},
        {12, true, Data::scene_play10Line, true},   {13, false, Data::scene_play, false},
    };
    for (const auto& c : cases) {
        const PlaySceneChoice choice = ChooseStageListScene(c.c, c.isBoss);
        EXPECT_EQ(choice.sceneName, c.scene) << c.c;
        EXPECT_EQ(choice.bossStage, c.boss) << c.c;
    }
}

// The three looks of a stage button, reduced to one value so that a whole page can be compared at
// once.
enum class Face { Cleared, Open, Locked };

// The stage list on the home screen, opened with its play button.
class StageSelectTest : public MenuTest {
  protected:
    void SetUp() override {
        SetUpPlay({}, true);
        GameData::notFirstTimeRun = true;
        // Today's gift is taken: the calendar stays shut over the home screen.
        GameData::CanRewardDailyEvent = 0;
    }

    PanelStageSelect* OpenList() {
        // A scene that does not open, a press that fails and a panel that is not found all end in
        // null, so the callers' single null check covers the three.
        if (!Open(Data::scene_home) || !Press("ButtonStageSelect")) return nullptr;
        // Lets the panel finish opening before its page and buttons are read.
        engine->runSeconds(1.0);
        return dv::FindObjectOfType<PanelStageSelect>();
    }

    StageSelectButton* ButtonFor(PanelStageSelect& panel, int stage) {
        // Searches only the buttons now under the panel's content, so a stage that is on another
        // page gives null. Turn to the right page before using the result.
        for (dv::Transform* child : panel.ContentParent->children()) {
            auto* button = child->gameObject().GetComponent<StageSelectButton>();
            if (button && button->stageLv == stage) return button;
        }
        return nullptr;
    }

    static Face FaceOf(const StageSelectButton& b) {
        // The lock is looked at first, so a locked stage counts as locked whatever its clear image
        // shows.
        if (b.LockImage->activeSelf()) return Face::Locked;
        return b.ClearImage->activeSelf() ? Face::Cleared : Face::Open;
    }

    std::array<Face, 6> Faces(PanelStageSelect& panel) {
        std::array<Face, 6> faces{};
        for (int k = 0; k < 6; ++k) {
            // Goes by child position, not stage number: slot 0 is stage 1 on the first page and
            // stage 7 on the second. The first six children must carry a StageSelectButton, as the
            // result is used without a check.
            auto* button = panel.ContentParent->GetChild(k)->gameObject().GetComponent<StageSelectButton>();
            faces[static_cast<std::size_t>(k)] = FaceOf(*button);
        }
        return faces;
    }
};

TEST_F(StageSelectTest, ANewPlayerSeesStageOneOpenAndCannotTurnPastItsPage) {
    PanelStageSelect* panel = OpenList();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isOpen);
    Shot("stage_list_new_player");
    EXPECT_EQ(panel->currentPage, 0);
    // The label shows the page index as it is, counting from 0.
    EXPECT_EQ(panel->pageCountText->text(), "0");
    const std::array<Face, 6> expected{Face::Open,   Face::Locked, Face::Locked,
                                       Face::Locked, Face::Locked, Face::Locked};
    EXPECT_EQ(Faces(*panel), expected);
    EXPECT_FALSE(ButtonFor(*panel, 2)->TextObject->activeSelf()) << "a locked stage hides its number";

    ASSERT_TRUE(Press("ButtonNextPage"));
    // The button accepts the press, but the page stays and the error sound is the only answer.
    EXPECT_EQ(panel->currentPage, 0);
    EXPECT_TRUE(Heard(SoundList::sound_common_sfx_error));
}

TEST_F(StageSelectTest, AfterTheFirstBossTheListOpensOnStageSevenAndPagesBackToClearedStages) {
    // With six stages cleared, stage 7 is the next to play. At six to a page it falls on page (7 -
    // 1) / 6 = 1, which holds stages 7 to 12.
    GameData::BestStage = 6;
    PanelStageSelect* panel = OpenList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentPage, 1);
    EXPECT_EQ(panel->pageCountText->text(), "1");
    EXPECT_EQ(ButtonFor(*panel, 7)->StageNumberText->text(), "7");
    const std::array<Face, 6> secondPage{Face::Open,   Face::Locked, Face::Locked,
                                         Face::Locked, Face::Locked, Face::Locked};
    EXPECT_EQ(Faces(*panel), secondPage);
    EXPECT_FALSE(ButtonFor(*panel, 12)->BossIcon->activeSelf()) << "a locked boss stage shows only its lock";

    ASSERT_TRUE(Press("ButtonPreviousPage"));
    EXPECT_EQ(panel->currentPage, 0);
    EXPECT_TRUE(Heard(SoundList::sound_common_sfx_swipe));
    const std::array<Face, 6> firstPage{Face::Cleared, Face::Cleared, Face::Cleared,
                                        Face::Cleared, Face::Cleared, Face::Cleared};
    EXPECT_EQ(Faces(*panel), firstPage);
    StageSelectButton* boss = ButtonFor(*panel, 6);
    EXPECT_TRUE(boss->BossIcon->activeSelf());
    // The boss icon takes the place of the default image; the ordinary stage 5 beside it keeps its
    // own.
    EXPECT_FALSE(boss->DefaultImage->activeSelf());
    EXPECT_TRUE(ButtonFor(*panel, 5)->DefaultImage->activeSelf());
    engine->runSeconds(0.5);
    Shot("stage_list_cleared_page");
}

TEST_F(StageSelectTest, PressingAStageStartsItFromTheTableInItsVariant) {
    ASSERT_TRUE(StageDifficultDataobject::LoadAsset());
    const StageDifficultDataobject& table = *StageDifficultDataobject::Asset();
    // Index of the last entry, which is also the last stage number because entry 0 is not a stage.
    // With 61 entries it is 60, and the final case below plays stage 61.
    const int last = static_cast<int>(table.stageDifficultDatas.size()) - 1;
    // Past the table's end a stage is played as its last entry: that index picks the scene too.
    const std::string pastTheEnd = ChooseStageListScene(last, false).sceneName;
    const struct {
        int stage;
        // A reference, so the computed name for the final case is first stored in a local that
        // lives through the loop.
        const std::string& scene;
        bool boss;
    } cases[] = {
        {3, Data::scene_play8Line, false},  {4, Data::scene_play, false},  {6, Data::scene_play8Line, true},
        {12, Data::scene_play10Line, true}, {last + 1, pastTheEnd, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Makes the tested stage the first one not yet cleared. It is then open, and the list
        // starts on its page, where ButtonFor can find it. For stage 12 that is a best stage of 11
        // and page 1.
        GameData::BestStage = c.stage - 1;
        PanelStageSelect* panel = OpenList();
        ASSERT_NE(panel, nullptr);
        StageSelectButton* button = ButtonFor(*panel, c.stage);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Press(&button->gameObject()));
        // The new scene has to be reached before GameData is read, and the next round then opens
        // the home screen again from there.
        ASSERT_TRUE(Reach(c.scene, 10, 0.1));
        EXPECT_EQ(GameData::SelectStageNo, c.stage);
        EXPECT_EQ(GameData::BossStage, c.boss);
        EXPECT_EQ(GameData::SelectStageTurnCount, table.Entry(c.stage).TurnAmount);
        EXPECT_EQ(GameData::SelectStageStartHealth, table.Entry(c.stage).StartBlockHealth);
    }
    // Relies on the final case being the stage past the end: its values are still stored, and they
    // must be those of the last entry.
    EXPECT_EQ(GameData::SelectStageTurnCount, table.stageDifficultDatas.back().TurnAmount);
}

TEST_F(StageSelectTest, ALockedStagePlaysTheCloseSoundAndStartsNothing) {
    PanelStageSelect* panel = OpenList();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(&ButtonFor(*panel, 2)->gameObject()));
    // Leaves time for a wrongly started scene change to show itself before the checks below.
    engine->runSeconds(1.0);
    EXPECT_TRUE(Heard(SoundList::sound_common_btn_close));
    EXPECT_FALSE(PlayManager::Instance()->isLoadScene);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_home);
    // Still the starting value, so the locked press did not even record a choice.
    EXPECT_EQ(GameData::SelectStageNo, 0);

    ASSERT_TRUE(Press("ButtonClose"));
    engine->runSeconds(1.0);
    EXPECT_FALSE(panel->isOpen);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(dv::GameObject::Find("ButtonStageSelect")) << "the home widgets are back";
}

}  // namespace

namespace {

TEST_F(StageSelectTest, TheListStandsWholeOnSmallAndTallScreens) {
    const struct { int width, height; } sizes[] = {{540, 960}, {1080, 2400}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The fixture's SetUp has already started the game at its default size, so the app is
        // restarted and set up again with this one. The progress values are then set once more for
        // the new run.
        restartApp();
        SetUpPlay({}, true, size.width, size.height);
        GameData::notFirstTimeRun = true;
        // Opens the list on its second page with all three looks present: 7 and 8 cleared, 9 open,
        // 10 to 12 locked.
        GameData::BestStage = 8;
        PanelStageSelect* panel = OpenList();
        ASSERT_NE(panel, nullptr);
        Shot("stage_list_" + std::to_string(size.width) + "x" + std::to_string(size.height));
        const dv::Rect card =
            static_cast<dv::RectTransform&>(dv::GameObject::Find("Card")->transform()).worldRect();
        // The card gets no tolerance: it must lie wholly within the screen on all four sides.
        EXPECT_GE(card.x, 0);
        EXPECT_LE(card.x + card.width, static_cast<float>(size.width));
        EXPECT_GE(card.y, 0);
        EXPECT_LE(card.y + card.height, static_cast<float>(size.height));
        // The first and last stage buttons and the controls mark the extremes of the layout, so
        // the buttons between them are not measured.
        for (const char* name :
             {"Stage 1", "Stage 6", "ButtonPreviousPage", "ButtonNextPage", "ButtonClose"}) {
            dv::GameObject* object = dv::GameObject::Find(name);
            ASSERT_NE(object, nullptr) << name;
            const dv::Rect r = static_cast<dv::RectTransform&>(object->transform()).worldRect();
            // One unit of slack on each side absorbs rounding in the scaled layout.
            EXPECT_GE(r.x, card.x - 1) << name;
            EXPECT_LE(r.x + r.width, card.x + card.width + 1) << name;
            EXPECT_GE(r.y, card.y - 1) << name;
            EXPECT_LE(r.y + r.height, card.y + card.height + 1) << name;
        }
    }
}

}  // namespace
