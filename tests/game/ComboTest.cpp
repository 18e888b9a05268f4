/*
 * Breaks blocks and clears the field on a loaded play HUD, then checks the results: score, combo
 * badges, camera shake, banners and sounds. The combo count, the turn's score and the banners are
 * shared state that lives on between actions, so the tests let time run to finish an effect and
 * end the turn explicitly where turns matter. Many effects are timed, so checks tend to come in
 * pairs, one soon after the action and one when its effect has run out. Sounds are read from the
 * warning log, so the constructor must empty the clip cache and redirect the asset folder before
 * anything plays.
 */
#include "game/PlayHudFixture.hpp"

#include "engine/anim/BannerAnimation.hpp"
#include "engine/audio/AudioClips.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/ui/AllClear.hpp"
#include "game/play/ui/ComboEffect.hpp"
#include "game/play/ui/ComboEffectText.hpp"
#include "game/play/ui/TextDamage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Sounds are told apart by name: with an empty sound folder, every clip played for the first time
// leaves one warning that names it.
class ComboTest : public PlayHudTest {
  protected:
    ComboTest() {
        previousAssets = dv::Paths::AssetDir();
        // The folder is redirected and the cache emptied before the HUD loads. A clip still cached
        // from an earlier test would play without the warning that Played looks for.
        dv::Paths::SetAssetDir(prefsDir / "no-assets");
        dv::AudioClips::Clear();
        LoadHud();
    }
    ~ComboTest() override {
        // Clearing the cache here keeps the clips that failed to load from staying behind for
        // later tests, which use the real folder again.
        dv::AudioClips::Clear();
        dv::Paths::SetAssetDir(previousAssets);
    }

    // A clip warns only on its first play, so asking about the same sound a second time needs both
    // AudioClips::Clear and log.clear beforehand.
    bool Played(const std::string& clip) const { return log.contains(dv::LogLevel::Warning, clip); }
    // Finds the badge prefab's pool in the registry and returns its number of active copies. -1
    // means that there is no such pool, as distinct from 0, when all copies are back.
    int BadgesOut() const {
        for (const auto& [prefab, pool] : PoolManager::registry()) {
            if (prefab == badge && pool) return static_cast<int>(pool->active.size());
        }
        return -1;
    }

    std::filesystem::path previousAssets;
    dv::LogCapture log;
    dv::GameObject* lastBadge = nullptr;
};

TEST_F(ComboTest, TwelveBlocksInOneTurnEarnNineHundredFifty) {
    for (int i = 0; i < 12; ++i) BreakBlock();
    // A payout of 10 times the combo gives 10 + 20 + ... + 100 = 550 for the first ten blocks. The
    // last two stay at combo 10 and add 100 each, which makes 750.
    EXPECT_EQ(game->comboCount, 10) << "the combo stops at 10";
    EXPECT_EQ(game->turnScore, 750) << "550 for the first ten, 100 each after";
    Step(0.1);
    EXPECT_EQ(game->turnScore, 950) << "and the lucky 200 a frame later";
    EXPECT_EQ(playManager().countLuckyBonus, 1) << "blocks after the tenth pay no second lucky bonus";
    // The long wait would expose a second lucky bonus that arrived late.
    Step(1.6);
    EXPECT_EQ(game->turnScore, 950);
}

TEST_F(ComboTest, EachBadgeShowsItsComboAndSettlesFromKPlusAHalf) {
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // This local hides the fixture's member of the same name, which is the prefab that
        // BadgesOut looks up.
        ComboEffect* badge = BreakBlock();
        ASSERT_NE(badge, nullptr);
        // The sprite list counts from 0, so combo 1 shows spriteCombo[0] and combo 10 shows
        // spriteCombo[9].
        EXPECT_EQ(badge->imageCombo->sprite, hud.ui->spriteCombo[k - 1]);
        EXPECT_EQ(badge->imageCombo_overay->sprite, hud.ui->spriteCombo[k - 1]);
        // Read before any time passes, as the badge starts shrinking at once: combo 1 starts at
        // 1.5 and combo 10 at 10.5, and both are at 1 after 0.17 s.
        EXPECT_FLOAT_EQ(badge->transform().localScale().x, k + 0.5f);
        Step(0.17);
        EXPECT_FLOAT_EQ(badge->transform().localScale().x, 1.0f);
    }
    ASSERT_EQ(hud.ui->spriteCombo.size(), 10u);
    for (const dv::Sprite* sprite : hud.ui->spriteCombo) ASSERT_NE(sprite, nullptr);
    EXPECT_GT(hud.ui->spriteCombo[9]->worldSize().x, hud.ui->spriteCombo[0]->worldSize().x)
        << "higher combos have bigger badges";
}

TEST_F(ComboTest, ABadgeFadesAndGoesBackToItsPoolAfterItsFade) {
    ComboEffect* badge = BreakBlock();
    // The badge is switched off and returned to its pool, not destroyed, so this pointer can still
    // be read after the fade.
    lastBadge = &badge->gameObject();
    EXPECT_EQ(BadgesOut(), 1);
    Step(1.0);
    EXPECT_LT(badge->imageCombo_overay->color.a, 0.05f);
    EXPECT_GT(badge->imageCombo->color.a, 0.05f) << "the badge holds 0.15 s longer than its glow";
    Step(0.25);
    EXPECT_FALSE(lastBadge->activeSelf());
    EXPECT_EQ(BadgesOut(), 0);
    // Every idle copy in turn, the faded one included, comes back fully opaque.
    for (int i = 0; i < 5; ++i) {
        ComboEffect* again = BreakBlock();
        EXPECT_FLOAT_EQ(again->imageCombo->color.a, 1.0f);
        EXPECT_FLOAT_EQ(again->imageCombo_overay->color.a, 1.0f);
    }
}

TEST_F(ComboTest, TheCameraShakesHarderTheHigherTheCombo) {
    TiltCamera& tilt = *hud.tiltCamera;
    // A copy taken before the first shake, so every round is compared with the same resting place
    // and any drift from combo to combo would show.
    const dv::Vec3 rest = tilt.initialPosition;
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        BreakBlock();
        EXPECT_FLOAT_EQ(tilt.shakePower, 0.02f * k);
        EXPECT_TRUE(tilt.isShaking);
        float farthest = 0;
        // Keeps the largest offset of eight frames: at least one must leave the resting place, and
        // none may go farther than the shake power, for example 0.1 at combo 5. Depth must not
        // change at all.
        for (int frame = 0; frame < 8; ++frame) {
            engine->runFrames(1);
            const dv::Vec3 at = tilt.transform().localPosition();
            EXPECT_FLOAT_EQ(at.z, rest.z);
            farthest = std::max(farthest, dv::Vec2::Distance(at.xy(), rest.xy()));
        }
        EXPECT_LE(farthest, 0.02f * k + 1e-5f);
        EXPECT_GT(farthest, 0.0f);
        Step(0.2);
        EXPECT_FALSE(tilt.isShaking);
        EXPECT_EQ(tilt.transform().localPosition(), rest) << "back at rest after 0.2 s";
    }
}

TEST_F(ComboTest, EachComboGradePlaysItsBreakSound) {
    struct Grade {
        int combo;
        const char* clip;
    };
    for (Grade g : {Grade{1, "sound_play_sfx_block1_destory"}, Grade{2, "sound_play_sfx_block2_destory"},
                    Grade{5, "sound_play_sfx_block3_destory"}, Grade{7, "sound_play_sfx_block4_destory"},
                    Grade{9, "sound_play_sfx_block5_destory"}}) {
        SCOPED_TRACE(g.combo);
        dv::AudioClips::Clear();
        log.clear();
        // The next break raises the count by one, so it is set one short: 6 here makes the break
        // count as combo 7.
        game->comboCount = g.combo - 1;
        BreakBlock();
        EXPECT_TRUE(Played(g.clip));
        // Of the combos tried, 1 and 9 must ring the top clip and 2, 5 and 7 must not. For 9 it is
        // also the grade's own clip.
        const bool grade5Too = g.combo == 1 || g.combo >= 8;  // the first break rings the top grade too
        EXPECT_EQ(Played("sound_play_sfx_block5_destory"), grade5Too);
    }
}

TEST_F(ComboTest, TheAllClearStreakPaysDoubleFromTheSecondTurnOn) {
    dv::BannerAnimation& banner = *hud.banners->animAllClear;
    // First all-clear: plain banner, 100.
    hud.ui->AllClear();
    EXPECT_EQ(banner.skin(), "None");
    engine->runFrames(1);
    EXPECT_EQ(game->turnScore, 100);
    EXPECT_EQ(hud.banners->textAllClear->text(), "+100");
    // Gives the banner time to finish, so the next all-clear does not start while this one is
    // showing.
    Step(2.0);
    EXPECT_FALSE(banner.gameObject().activeSelf());

    NextTurnReady();
    hud.ui->AllClear();
    EXPECT_EQ(banner.skin(), "x2");
    EXPECT_TRUE(Played("sound_play_sfx_allclearbonus2"));
    engine->runFrames(1);
    // The turn's score starts again from zero with each turn, so this is the doubled 100 alone and
    // not 100 + 200.
    EXPECT_EQ(game->turnScore, 200);
    EXPECT_EQ(hud.banners->textAllClear->text(), "+200");
    Step(2.0);

    NextTurnReady();
    hud.ui->AllClear();
    EXPECT_EQ(banner.skin(), "x2");
    // The third turn in the streak pays the same 200 as the second but rings a different clip.
    EXPECT_TRUE(Played("sound_play_sfx_allclearbonus1"));
    engine->runFrames(1);
    EXPECT_EQ(game->turnScore, 200);
    Step(2.0);

    // A turn without one ends the streak; the next streak counts from one again.
    NextTurnReady();
    // Two turn ends in a row: the first closes the turn that had the all-clear, the second is the
    // empty turn that breaks the streak.
    NextTurnReady();
    hud.ui->AllClear();
    EXPECT_EQ(banner.skin(), "None");
    engine->runFrames(1);
    EXPECT_EQ(game->turnScore, 100);
    Step(2.0);

    NextTurnReady();
    // This clip already warned in the first streak, so without clearing both the cache and the log
    // the check below would pass on the old entry.
    dv::AudioClips::Clear();
    log.clear();
    hud.ui->AllClear();
    EXPECT_EQ(banner.skin(), "x2");
    EXPECT_TRUE(Played("sound_play_sfx_allclearbonus2")) << "the second of the new streak";
}

// The banner waits for the lucky one; the bonus is the turn's at once, so a turn change meanwhile
// cannot carry it off.
TEST_F(ComboTest, AnAllClearOnTheTenthBlockShowsAfterTheLuckyBannerButPaysAtOnce) {
    for (int i = 0; i < 10; ++i) BreakBlock();
    hud.ui->AllClear();
    EXPECT_EQ(game->turnScore, 550 + 100) << "the all-clear is paid as the field is cleared";
    Step(0.1);
    EXPECT_EQ(game->turnScore, 550 + 100 + 200) << "the lucky bonus a frame later";
    EXPECT_TRUE(hud.banners->isLucky);
    Step(1.3);
    // 1.4 s have passed since the lucky banner began. By 1.6 s it has ended and the all-clear
    // banner takes its place.
    EXPECT_FALSE(hud.banners->textAllClear->gameObject().activeSelf()) << "the banner waits";
    Step(0.2);
    EXPECT_FALSE(hud.banners->isLucky);
    EXPECT_TRUE(hud.banners->textAllClear->gameObject().activeSelf());
    EXPECT_EQ(hud.banners->textAllClear->text(), "+100");
    // Still 550 + 100 + 200: showing the delayed banner must not pay the bonus a second time.
    EXPECT_EQ(game->turnScore, 850);
    EXPECT_TRUE(hud.tiltCamera->isShaking);
    // The tenth block's own shake, of power 0.2, ended long ago. This weaker one belongs to the
    // all-clear and comes with its banner, not with its payment.
    EXPECT_FLOAT_EQ(hud.tiltCamera->shakePower, 0.1f);
}

TEST_F(ComboTest, TheBannersPopInAndAreGoneWhenTheyEnd) {
    ComboEffectText& banners = *hud.banners;
    // The all-clear banner is scaled through its label's parent, so the pop is measured there and
    // not on the text itself.
    dv::Transform& pop = *banners.textAllClear->transform().parent();
    EXPECT_FLOAT_EQ(pop.localScale().x, 0) << "the HUD hides them when it starts";
    EXPECT_FLOAT_EQ(banners.imageLucky->transform().localScale().x, 0);

    hud.ui->LuckyBonus();
    Step(0.3);
    EXPECT_TRUE(banners.imageLucky->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(banners.imageLucky->transform().localScale().x, 1);
    // The lucky banner is expected to ring the clip named allclearbonus0, so clip names are no
    // guide to which banner plays them.
    EXPECT_TRUE(Played("sound_play_sfx_allclearbonus0"));
    EXPECT_TRUE(Played("sound_gameover_sfx_cameraflash"));
    Step(1.3);
    EXPECT_FALSE(banners.isLucky);
    EXPECT_FALSE(banners.imageLucky->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(banners.imageLucky->alpha(), 1) << "ready to show again";

    hud.ui->AllClear();
    Step(0.3);
    EXPECT_FLOAT_EQ(pop.localScale().x, 1);
    EXPECT_TRUE(Played("sound_play_sfx_lucky"));
    Step(1.6);
    EXPECT_FALSE(banners.animAllClear->gameObject().activeSelf());
    EXPECT_FALSE(banners.textAllClear->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(pop.localScale().x, 0);
    EXPECT_FLOAT_EQ(banners.textAllClear->color().a, 1);
}

TEST_F(ComboTest, AnAllClearCallsTheBallsHomeAndASecondRecallDoesNothing) {
    auto* player = dv::SceneManager::GetActiveScene().CreateGameObject("Player")->AddComponent<Player>();
    // Registered before the all-clear, so that the recall can reach this player.
    SceneRegistry::Register(*player);
    // A volley under way: nothing of it has left the launcher yet.
    player->ShotBall();
    hud.ui->AllClear();
    EXPECT_TRUE(player->isReturnBall);
    EXPECT_TRUE(Played("sound_play_common_sfx_ballcollect"));
    EXPECT_FLOAT_EQ(hud.ui->btnReturnBall->transform().localScale().x, 0) << "the recall hides its button";

    // The clip has already warned once, so its absence after the second recall proves something
    // only with an empty cache and log.
    dv::AudioClips::Clear();
    log.clear();
    hud.ui->Click_ReturnBall();
    EXPECT_FALSE(Played("sound_play_common_sfx_ballcollect"));
}

// The spare damage label, on a small HUD object of its own.
TEST_F(ComboTest, ADamageLabelPopsRisesAndHidesItself) {
    dv::Transform& root = *hud.root;
    dv::GameObject* object =
        root.gameObject().scene().CreateGameObject<dv::RectTransform>("TextDamage", &root);
    object->AddComponent<dv::CanvasGroup>();
    for (const char* name : {"Damage", "Critical", "Magic"}) {
        root.gameObject()
            .scene()
            .CreateGameObject<dv::RectTransform>(name, &object->transform())
            ->AddComponent<dv::Text>();
    }
    // Added after the canvas group and the three texts are in place: the test sets none of the
    // label's references itself, and the frame below lets the component start.
    auto* label = object->AddComponent<TextDamage>();
    engine->runFrames(1);

    // The true flag selects the critical label; the later call with false and 3 selects the magic
    // one. The label not in use must be hidden.
    label->Damage(1234, true, 0);
    EXPECT_EQ(label->textDamageCri->text(), "1234");
    EXPECT_TRUE(label->textDamageCri->gameObject().activeSelf());
    EXPECT_FALSE(label->textDamage->gameObject().activeSelf());
    const float startY = object->transform().localPosition().y;
    Step(0.35);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, startY + TextDamage::kRise);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
    Step(0.4);
    EXPECT_FALSE(object->activeSelf());

    label->Damage(77, false, 3);
    // The first number ended by hiding the object, so the second call has to switch it on again
    // and bring its alpha back to 1.
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label->textDamageMagic->text(), "77");
    EXPECT_TRUE(label->textDamageMagic->gameObject().activeSelf());
    EXPECT_FALSE(label->textDamageCri->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(label->canvasGroup->alpha(), 1);
}

}  // namespace
