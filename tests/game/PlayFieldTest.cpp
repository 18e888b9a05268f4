#include "game/PlayFixture.hpp"

#include "engine/core/Input.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/block/Block.hpp"
#include "game/play/block/BlockBall.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/DragRotation.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/ui/ComboEffectText.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/CtrEnemy.hpp"

#include "engine/anim/BannerAnimation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The play scene as a player meets it, with the field's contents arranged by the test where a case
// needs them: shots near the walls, presses on the cards, the rocket and the all-clear streak.
class PlayFieldTest : public PlayTest {
  protected:
    void SetUp() override { SetUpPlay(); }

    static std::vector<BlockBase*> Cells() {
        std::vector<BlockBase*> cells;
        CtrBlock* field = CtrBlock::instance();
        if (!field) return cells;
        for (const auto& row : field->blockGroups) {
            if (!row) continue;
            for (const auto& cell : row->blockBases) {
                if (cell && !cell->isDestory) cells.push_back(cell.get());
            }
        }
        return cells;
    }
    static std::vector<BlockBase*> Numbered() {
        std::vector<BlockBase*> out;
        for (BlockBase* cell : Cells()) {
            if (!cell->isBall) out.push_back(cell);
        }
        return out;
    }

    // Takes cells off the field without a break being scored, until `keepNumbered` numbered blocks and
    // `keepCells` extra-ball cells are left.
    static void Trim(std::size_t keepNumbered, std::size_t keepCells) {
        std::size_t numbered = 0, cells = 0;
        for (BlockBase* cell : Cells()) {
            std::size_t& kept = cell->isBall ? cells : numbered;
            if (kept < (cell->isBall ? keepCells : keepNumbered)) {
                ++kept;
            } else {
                cell->Destory();
            }
        }
    }

    // Breaks a block as a ball's hit does, whatever its number.
    static void Break(BlockBase& block) {
        block.blockHealth = 1;
        block.InDamage(dv::Collision2D{});
    }

    // Keeps the enemy standing, so a long test never wins its stage.
    static void KeepEnemyUp() {
        if (CtrEnemy* enemy = CtrEnemy::instance()) enemy->enemyCurrentHp = enemy->enemyHealth;
    }

    ::testing::AssertionResult WaitForAim() {
        return RunUntil(
            [] {
                CtrGame* game = CtrGame::instance();
                return game && !game->IsLock();
            },
            10, "the next aim");
    }

    void Press(dv::Vec2 screen) {
        dv::Input::QueuePointerDown(screen);
        engine->tick(kFrame);
    }
    void Release(dv::Vec2 screen) {
        dv::Input::QueuePointerUp(screen);
        engine->tick(kFrame);
    }
    void Tap(const dv::GameObject& target) {
        const dv::Vec2 at = static_cast<const dv::RectTransform&>(target.transform()).worldRect().center();
        Press(at);
        Release(at);
    }
    static dv::Vec2 OnScreen(dv::Vec3 world) { return dv::Camera::main()->WorldToScreenPoint(world); }

    // A volley that ends in an all-clear: fired, the cells collected and the blocks broken while the
    // first balls are still low, and the recall and the turn change let run. Answers the points the
    // turn banked.
    int ClearTheFieldInAVolley() {
        Player* player = Player::instance();
        PlayManager* manager = PlayManager::Instance();
        const int before = manager->score;
        player->ShotBall();
        Step(0.12);
        for (BlockBase* cell : Cells()) {
            if (cell->isBall) static_cast<BlockBall*>(cell)->AddBall();
        }
        for (BlockBase* block : Numbered()) Break(*block);
        EXPECT_TRUE(Cells().empty());
        EXPECT_TRUE(WaitForAim());
        return manager->score - before;
    }
    // A volley that breaks nothing: fired and called home at once.
    void EmptyVolley() {
        Player::instance()->ShotBall();
        Step(0.12);
        CtrUI::instance()->Click_ReturnBall();
        EXPECT_TRUE(WaitForAim());
    }
    // Points of n breaks in one turn, the lucky bonus included.
    static int ComboPoints(int n) {
        int points = 0;
        for (int k = 1; k <= n; ++k) points += 10 * std::min(k, 10);
        return points + (n >= 10 ? ComboEffectText::kLuckyBonus : 0);
    }
};

// Every shot from anywhere along the line, steep ones into the near wall included, rises clear of the
// launcher's line and flies until it has touched something above it (or is recalled): a ball that
// strikes the wall while still leaving the home strip flies on.
TEST_F(PlayFieldTest, EveryShotRisesClearOfTheLineAndComesHomeOnlyAfterTouchingSomethingAboveIt) {
    LoadVariant(PlaySceneVariant::Standard, 3);
    Player* player = Player::instance();
    CtrBlock* field = CtrBlock::instance();
    ASSERT_TRUE(player && field && player->selectBall);
    const float line = player->transform().position().y;
    const std::optional<Ball::Look> look = Ball::Inspect(*player->selectBall);
    ASSERT_TRUE(look);

    const float xs[] = {-2.8f, -2.6f, -2.3f, -1.5f, 0.0f, 1.5f, 2.3f, 2.6f, 2.8f};
    const float angles[] = {10, 30, 50, 70, 78, 83};
    for (float x : xs) {
        for (float magnitude : angles) {
            for (float angle : {magnitude, -magnitude}) {
                SCOPED_TRACE("launch x " + std::to_string(x) + ", aim " + std::to_string(angle));
                KeepEnemyUp();
                if (field->blockGroups.size() >= 4) field->DestroyContinueBlock();
                player->SetNextPositionX(x);
                player->guideLine->transform().setEulerZ(angle);
                player->ShotBall();

                struct Flight {
                    double launched = 0;
                    float highest = -1e9f;
                    bool touched = false;
                    double home = -1;
                };
                std::map<Ball*, Flight> flights;
                // When the test called the volley home; balls home before then came home themselves.
                double recalledAt = 1e9;
                for (double t = 0; t < 2.5; t += kFrame) {
                    if (t > 0.5 && player->activeBall.empty()) break;
                    engine->tick(kFrame);
                    const double now = dv::Time::time();
                    for (const dv::Ref<Ball>& ref : player->activeBall) {
                        if (ref && !flights.count(ref.get())) flights[ref.get()].launched = now;
                    }
                    for (auto& [ball, flight] : flights) {
                        if (flight.home >= 0) continue;
                        // Home: removed, or gliding to the launch point with its collider off.
                        const auto* collider = ball->gameObject().GetComponent<dv::CircleCollider2D>();
                        if (ball->isReset || (collider && !collider->enabled())) {
                            flight.home = now;
                            continue;
                        }
                        flight.highest = std::max(flight.highest, ball->transform().position().y);
                        flight.touched = flight.touched || ball->_isDestoryOn;
                    }
                    // Once every ball has touched something above the line, the rest of the flight is
                    // the ordinary one: call the volley home.
                    const bool allTouched = player->ballCount == 0 && !flights.empty() &&
                                            std::all_of(flights.begin(), flights.end(), [](const auto& f) {
                                                return f.second.touched || f.second.home >= 0;
                                            });
                    if (recalledAt > now && (allTouched || t + kFrame >= 2.5)) {
                        CtrUI::instance()->Click_ReturnBall();
                        recalledAt = now;
                    }
                }
                ASSERT_FALSE(flights.empty());
                for (const auto& [ball, flight] : flights) {
                    EXPECT_GT(flight.highest - look->radius, line) << "a ball never rose clear of the line";
                    if (flight.home < 0 || flight.home > recalledAt) continue;
                    EXPECT_TRUE(flight.touched) << "a ball came home without touching anything";
                    EXPECT_GE(flight.home - flight.launched, 0.1) << "a ball came straight home";
                }
                ASSERT_TRUE(WaitForAim());
            }
        }
    }
}

// A press on a card that covers the field is the card's: it never aims or fires behind it. Once the
// card is gone the same press aims and fires.
TEST_F(PlayFieldTest, APressOnACardIsTheCardsAndOnceItIsGoneThePressFires) {
    struct Case {
        const char* name;
        PlaySceneVariant variant;
        int stage;
        bool boss;
    };
    const Case cases[] = {
        {"the tutorial's how-to-play card", PlaySceneVariant::Tutorial, 1, false},
        {"the first boss's card", PlaySceneVariant::Tall8, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadVariant(c.variant, c.stage, c.boss);
        Player* player = Player::instance();
        ASSERT_NE(player, nullptr);
        TutorialSystem* card = nullptr;
        for (TutorialSystem* step : dv::FindObjectsOfType<TutorialSystem>()) {
            if (step->TutorialIsActive && step->TutorialPanel && step->TutorialPanel->activeInHierarchy())
                card = step;
        }
        ASSERT_NE(card, nullptr) << "the card is up";
        // On the field above the launcher, on the card's dimmed backdrop beside the card itself.
        const dv::Vec2 onField = OnScreen(player->transform().position() + dv::Vec3{-2, 1.2f, 0});
        Press(onField);
        Step(0.05);
        Release(onField);
        Step(0.3);
        EXPECT_TRUE(player->activeBall.empty()) << "the press behind the card fired";
        EXPECT_EQ(CtrGame::instance()->turnCount, 1);

        ButtonBase* ok = card->TutorialPanel->GetComponentInChildren<ButtonBase>();
        ASSERT_NE(ok, nullptr);
        Step(0.5);
        Tap(ok->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !card->TutorialPanel->activeInHierarchy(); }, 3, "the card to go"));
        ASSERT_TRUE(WaitForAim());
        Press(onField);
        Step(0.05);
        Release(onField);
        Step(0.3);
        EXPECT_FALSE(player->activeBall.empty()) << "the press on the field fired";
        EXPECT_NEAR(player->guideLine->transform().eulerZ(),
                    DragRotation::AimAngle(player->guideLine->transform().position().xy(),
                                           dv::Camera::main()->ScreenToWorldPoint(onField).xy()),
                    0.5f);
    }
}

// Between the HUD's buttons, every press on the rows in play reaches the aim: nothing only drawn over
// the field (labels, bars, banners at rest) takes it.
TEST_F(PlayFieldTest, EveryPressOnTheRowsInPlayReachesTheAim) {
    const PlaySceneVariant variants[] = {PlaySceneVariant::Standard, PlaySceneVariant::Tall8,
                                         PlaySceneVariant::Tall10};
    for (PlaySceneVariant variant : variants) {
        SCOPED_TRACE(PlaySceneName(variant));
        LoadVariant(variant, 7);
        const PlayFieldLayout layout = PlayFieldLayoutOf(variant);
        dv::CanvasSystem* canvases = dv::CanvasSystem::get();
        ASSERT_NE(canvases, nullptr);
        for (float y = layout.launchY() + 0.5f; y < layout.ceiling; y += 0.5f) {
            for (float x = -2.75f; x <= 2.75f; x += 0.5f) {
                const dv::Graphic* hit = canvases->Raycast(OnScreen({x, y, 0}));
                ASSERT_NE(hit, nullptr);
                EXPECT_NE(hit->gameObject().GetComponent<DragRotation>(), nullptr)
                    << "(" << x << ", " << y << ") lands on " << hit->gameObject().name();
            }
        }
    }
}

// The rocket collects the last extra-ball cell between volleys: the all-clear pays and shows, and the
// turn stays the one being aimed.
TEST_F(PlayFieldTest, ARocketsAllClearBetweenVolleysPaysItsBonusAndKeepsTheTurn) {
    LoadVariant(PlaySceneVariant::Standard, 3);
    CtrGame* game = CtrGame::instance();
    CtrUI* ui = CtrUI::instance();
    ButtonRocket* rocket = game->buttonRocket.get();
    ASSERT_TRUE(game && ui && rocket);
    // Rows enough to hold an extra-ball cell, which is then all that is left on the field.
    for (int row = 1; row <= 4; ++row) CtrBlock::instance()->SpwanBlock(row, game->turnCount);
    Trim(0, 1);
    ASSERT_EQ(Cells().size(), 1u);
    ASSERT_TRUE(Cells()[0]->isBall);
    const dv::Vec3 cellAt = Cells()[0]->transform().position();
    rocket->setReloadCount(rocket->ReloadMaxCount());
    rocket->Reload();
    Step(0.3);
    const int turn = game->turnCount;
    const int score = PlayManager::Instance()->score;

    Tap(rocket->gameObject());
    ASSERT_TRUE(rocket->rocketArea->activeInHierarchy());
    std::size_t column = 0;
    for (std::size_t i = 0; i < rocket->rokectShotPos.size(); ++i) {
        if (std::abs(rocket->rokectShotPos[i]->position().x - cellAt.x) <
            std::abs(rocket->rokectShotPos[column]->position().x - cellAt.x))
            column = i;
    }
    dv::GameObject* columnButton = nullptr;
    rocket->rocketArea->visit([&](dv::GameObject& object) {
        if (object.name() == "Column" + std::to_string(column)) columnButton = &object;
        return columnButton == nullptr;
    });
    ASSERT_NE(columnButton, nullptr);
    Tap(*columnButton);
    ASSERT_TRUE(RunUntil([] { return Cells().empty(); }, 4, "the rocket to collect the cell"));
    Step(3.5);

    EXPECT_EQ(game->turnCount, turn) << "the rocket cost a turn";
    EXPECT_FALSE(game->IsLock()) << "the next aim is open";
    EXPECT_EQ(PlayManager::Instance()->score, score);
    EXPECT_EQ(game->turnScore, ComboEffectText::kAllClearBonus) << "the bonus waits in this turn's points";
    EXPECT_EQ(ui->_ComboEffectText->textAllClear->text(), "+100");
    EXPECT_TRUE(Player::instance()->activeBall.empty());

    // The turn's own volley banks it.
    const int banked = PlayManager::Instance()->score;
    EmptyVolley();
    EXPECT_EQ(PlayManager::Instance()->score - banked, ComboEffectText::kAllClearBonus);
    EXPECT_TRUE(game->isAllClear) << "the turn ended in an all-clear";
}

// The streak runs through the real turn changes: the first all-clear pays 100, every one in the next
// turns 200, and a turn without one starts the streak again.
TEST_F(PlayFieldTest, TheAllClearStreakPaysOneHundredThenTwoHundredAndATurnWithoutOneEndsIt) {
    LoadVariant(PlaySceneVariant::Standard, 3);
    CtrGame* game = CtrGame::instance();
    dv::BannerAnimation& banner = *CtrUI::instance()->_ComboEffectText->animAllClear;
    struct TurnCase {
        bool clear;
        int bonus;
        const char* skin;
    };
    const TurnCase turns[] = {
        {true, 100, "None"}, {true, 200, "x2"}, {true, 200, "x2"}, {false, 0, ""}, {true, 100, "None"},
    };
    for (const TurnCase& t : turns) {
        SCOPED_TRACE("turn " + std::to_string(game->turnCount));
        KeepEnemyUp();
        if (!t.clear) {
            EmptyVolley();
            EXPECT_FALSE(game->isAllClear);
            continue;
        }
        Trim(4, 9);
        const int breaks = static_cast<int>(Numbered().size());
        const int banked = ClearTheFieldInAVolley();
        EXPECT_EQ(banner.skin(), t.skin);
        EXPECT_EQ(banked, ComboPoints(breaks) + t.bonus);
        EXPECT_TRUE(game->isAllClear);
        // Nothing of the bonus comes after the turn that earned it.
        Step(2.0);
        EXPECT_EQ(game->turnScore, 0);
    }
}

// The tenth break of a turn pays the lucky bonus, and when it also clears the field the all-clear is
// that turn's: the first of a streak, 100, banked with the turn even though its banner waits.
TEST_F(PlayFieldTest, AnAllClearOnTheTenthBreakIsPaidAsTheFirstOfAStreakInItsOwnTurn) {
    LoadVariant(PlaySceneVariant::Standard, 3);
    CtrGame* game = CtrGame::instance();
    CtrBlock* field = CtrBlock::instance();
    // Enough rows for ten numbered blocks (two to a place if need be: no ball reaches them).
    for (int i = 0; i < 10 && Numbered().size() < 10; ++i) field->SpwanBlock(1 + i % 5, game->turnCount);
    ASSERT_GE(Numbered().size(), 10u);
    Trim(10, 9);
    const int banked = ClearTheFieldInAVolley();
    EXPECT_EQ(banked, ComboPoints(10) + ComboEffectText::kAllClearBonus);
    EXPECT_EQ(CtrUI::instance()->_ComboEffectText->textAllClear->text(), "+100");
    Step(2.0);
    EXPECT_EQ(game->turnScore, 0) << "the bonus landed in the next turn";
    EXPECT_TRUE(game->isAllClear);
}

// A hit takes the player's damage off the block's number; the block breaks at zero, not before.
TEST_F(PlayFieldTest, AHitThatLeavesOnePointLeavesTheBlockStanding) {
    LoadVariant(PlaySceneVariant::Standard, 3);
    const int damage = CtrEnemy::instance()->playerDamage;
    ASSERT_GT(damage, 0);
    for (int row = 1; row <= 3; ++row) CtrBlock::instance()->SpwanBlock(row, 1);
    struct Case {
        int health;
        bool stands;
        int left;
    };
    const Case cases[] = {{damage + 1, true, 1}, {damage, false, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        std::vector<BlockBase*> blocks = Numbered();
        ASSERT_GE(blocks.size(), 2u) << "the field keeps another block, so no all-clear";
        BlockBase& block = *blocks.front();
        block.blockHealth = c.health;
        block.InDamage(dv::Collision2D{});
        engine->tick(0);
        EXPECT_EQ(!block.isDestory, c.stands);
        if (c.stands) {
            EXPECT_EQ(block.blockHealth, c.left);
            EXPECT_EQ(block.textHealht->text, std::to_string(c.left));
        }
    }
}

// The ball count under the launch point stays readable wherever the launch point is: a corner
// button never covers it, and it stays on the screen.
TEST_F(PlayFieldTest, TheBallCountIsNeverUnderACornerButton) {
    const std::pair<int, int> screens[] = {{540, 960}, {1080, 2400}};
    for (const auto& [width, height] : screens) {
        restartApp();
        SetUpPlay({}, false, width, height);
        LoadVariant(PlaySceneVariant::Standard, 3);
        Player* player = Player::instance();
        CtrUI* ui = CtrUI::instance();
        ASSERT_TRUE(player && ui && ui->textBallCount);
        for (float x : {-2.8f, -2.4f, -1.0f, 0.0f, 1.0f, 2.4f, 2.8f}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", launch x " +
                         std::to_string(x));
            // The rows never reach the bottom in this test.
            if (CtrBlock::instance()->blockGroups.size() >= 4) CtrBlock::instance()->DestroyContinueBlock();
            player->SetNextPositionX(x);
            EmptyVolley();
            const dv::TextMesh& label = *ui->textBallCount;
            const dv::Vec3 at = label.transform().position();
            const dv::Camera& camera = *dv::Camera::main();
            const dv::Vec2 half =
                label.Measure(static_cast<float>(height) / (2 * camera.orthographicSize)) * 0.5f;
            const dv::Vec2 a = OnScreen(at - dv::Vec3{half.x, half.y, 0});
            const dv::Vec2 b = OnScreen(at + dv::Vec3{half.x, half.y, 0});
            const dv::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                               std::abs(b.y - a.y)};
            EXPECT_GE(box.x, 0);
            EXPECT_LE(box.x + box.width, static_cast<float>(width));
            const dv::Rect rocket =
                static_cast<const dv::RectTransform&>(ui->_ButtonRocket->transform()).worldRect();
            const bool overlaps = box.x < rocket.x + rocket.width && rocket.x < box.x + box.width &&
                                  box.y < rocket.y + rocket.height && rocket.y < box.y + box.height;
            EXPECT_FALSE(overlaps) << "under the rocket button";
            EXPECT_LT(std::abs(at.x - x), 1.5f) << "far from its launch point";
        }
    }
}

// A record that selects a character outside the catalogue plays the first character on both sides of
// the field, says so once and is repaired.
TEST_F(PlayFieldTest, AnUnknownSelectedCharacterPlaysTheFirstOneAndRepairsTheRecord) {
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    ASSERT_TRUE(catalogue && !catalogue->stageDifficultDatas.empty());
    const BallSkinData& first = catalogue->stageDifficultDatas.front();
    for (int damaged : {static_cast<int>(catalogue->stageDifficultDatas.size()), -1, 9999}) {
        SCOPED_TRACE(damaged);
        GameData::SelectBallNum = damaged;
        dv::LogCapture log;
        LoadVariant(PlaySceneVariant::Standard, 3);
        Player* player = Player::instance();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->selectDragon) << "the launcher has its model";
        EXPECT_TRUE(player->selectBall);
        EXPECT_GE(player->ballMaxCount, first.BallCount);
        EXPECT_EQ(player->selectBall.get(), player->balls.front().get()) << "the first character's ball";
        EXPECT_EQ(GameData::SelectBallNum, 0) << "the record is repaired";
        int warnings = 0;
        for (const dv::LogEntry& entry : log.entries()) {
            warnings += entry.level == dv::LogLevel::Warning &&
                        entry.message.find(std::to_string(damaged)) != std::string::npos;
        }
        EXPECT_EQ(warnings, 1) << "warned once";
        EXPECT_EQ(log.count(dv::LogLevel::Error), 0);

        player->ShotBall();
        Step(0.3);
        EXPECT_FALSE(player->activeBall.empty()) << "the volley flies";
        CtrUI::instance()->Click_ReturnBall();
        ASSERT_TRUE(WaitForAim());
    }
}

}  // namespace
