/*
 * Runs the all-clear and lucky banners and adds their bonuses to the turn's score. Each entry
 * point sets its flags, activates the objects and starts a sequence that pays, plays the sounds
 * and tweens, waits a fixed time and then puts everything back for the next showing. The two
 * sequences meet in isLucky: while it is set, an all-clear has already been paid but its banner
 * holds back. The streak is read from the game's own isAllClear, not from the flag of the same
 * name that is set here.
 */
#include "game/play/ui/ComboEffectText.hpp"

#include "engine/anim/BannerAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/TiltCamera.hpp"

#include <string>

namespace {

constexpr float kAllClearShake = 0.1f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kAllClearHoldSeconds = 1.5f;
constexpr float kAllClearSeconds = 1.8f;
constexpr float kLuckyHoldSeconds = 1.25f;
constexpr float kLuckySeconds = 1.5f;

// The previous turn ended in an all-clear: the streak pays double.
bool StreakRunning() {
    CtrGame* game = CtrGame::instance();
    return game && game->isAllClear;
}

// The power lives on the camera and is shared with the combo badges' shake, so the latest caller's
// value is the one left there. It is set before the sequence starts.
void Shake(float power) {
    CtrGame* game = CtrGame::instance();
    if (!game || !game->tiltCamera) return;
    TiltCamera* camera = game->tiltCamera.get();
    camera->shakePower = power;
    // Run by the camera, so the shake always ends even if the banner is hidden meanwhile.
    camera->StartSequence(camera->ShakingCo());
}

void SetScale(dv::Transform* transform, float scale) {
    if (transform) transform->setLocalScale({scale, scale, scale});
}

}  // namespace

// Scales both banners to nothing without deactivating them. For the all-clear it is the text's
// parent that shrinks, as that is the part the sequence pops in.
void ComboEffectText::UIReset() {
    if (textAllClear) SetScale(textAllClear->transform().parent(), 0);
    if (imageLucky) SetScale(&imageLucky->transform(), 0);
}

void ComboEffectText::AllClear() {
    // Counted before the sound is chosen, so 2 below means the second all-clear in a row.
    allClearCount += 1;
    isAllClear = true;
    gameObject().SetActive(true);
    if (animAllClear) {
        animAllClear->gameObject().SetActive(true);
        if (!StreakRunning()) {
            animAllClear->SetSkin(kSkinNone);
        } else {
            // A streak adds a sound of its own: one for a count of exactly 2, the other for any
            // other count.
            UiKit::PlayEffect(allClearCount == 2 ? SoundList::sound_play_sfx_allclearbonus2
                                                 : SoundList::sound_play_sfx_allclearbonus1);
            animAllClear->SetSkin(kSkinDouble);
        }
        animAllClear->SetSlotsToSetupPose();
    }
    StartSequence(AllClearCo());
}

dv::Sequence ComboEffectText::AllClearCo() {
    if (CtrUI* ui = CtrUI::instance()) ui->Click_ReturnBall();
    // The bonus is the turn's that cleared the field. Paid now, before the banner waits its turn: the
    // recall may have ended the turn by the time the lucky banner is done, and the streak with it.
    const int bonus = StreakRunning() ? kAllClearStreakBonus : kAllClearBonus;
    // The amount stays in a local across the waits, so the text later shows exactly what was paid,
    // such as +200 in a streak.
    if (CtrGame* game = CtrGame::instance()) game->turnScore += bonus;
    // The lucky banner goes first.
    while (isLucky) co_await dv::NextFrame();
    Shake(kAllClearShake);

    UiKit::PlayEffect(SoundList::sound_play_sfx_lucky);
    if (textAllClear) {
        dv::Text& text = *textAllClear;
        text.gameObject().SetActive(true);
        // A fade left from an earlier banner would pull the alpha down again, so it is stopped
        // before the text is made opaque.
        dv::DOKill(text);
        text.setColor(text.color().withAlpha(1));
        text.setText(Utility::Prefixed("+", Utility::ChangeThousandsSeparator(bonus)));
    }
    if (animAllClear) animAllClear->PlayAnimation(kAnimation, false);
    if (textAllClear && textAllClear->transform().parent()) {
        dv::Transform& pop = *textAllClear->transform().parent();
        // The callback runs after the pop has ended, when the text may be gone, so it holds its
        // own reference and tests it.
        dv::Ref<dv::Text> text = textAllClear;
        dv::DOKill(pop);
        SetScale(&pop, 0);
        dv::DOScale(pop, 1.0f, kPopSeconds).SetEase(dv::Ease::OutBack).OnComplete([text] {
            if (text)
                dv::DOFade(*text, 0, kFadeSeconds).SetEase(dv::Ease::OutCubic).SetDelay(kAllClearHoldSeconds);
        });
    }

    co_await dv::Wait(kAllClearSeconds);
    if (animAllClear) animAllClear->gameObject().SetActive(false);
    if (textAllClear) {
        dv::Text& text = *textAllClear;
        // The fade may still be running; the next banner must start opaque.
        dv::DOKill(text);
        text.gameObject().SetActive(false);
        text.setColor(text.color().withAlpha(1));
        SetScale(text.transform().parent(), 0);
    }
}

void ComboEffectText::Lucky() {
    // Raised before the sequence starts, so an all-clear that reaches its check from now on waits
    // for this banner.
    isLucky = true;
    gameObject().SetActive(true);
    if (animLucky) animLucky->gameObject().SetActive(true);
    StartSequence(LuckyCo());
}

dv::Sequence ComboEffectText::LuckyCo() {
    co_await dv::NextFrame();
    if (CtrGame* game = CtrGame::instance()) game->turnScore += kLuckyBonus;
    UiKit::PlayEffect(SoundList::sound_play_sfx_allclearbonus0);
    if (fxShot) fxShot->Play();
    if (PlayManager* playManager = PlayManager::Instance()) playManager->CameraSound();

    if (imageLucky) {
        dv::CanvasGroup& group = *imageLucky;
        dv::Ref<dv::CanvasGroup> groupRef = imageLucky;
        // The fade runs on the group and the pop on its transform. They are separate tween
        // targets, so each has to be stopped.
        dv::DOKill(group);
        dv::DOKill(group.transform());
        group.setAlpha(1);
        SetScale(&group.transform(), 0);
        group.gameObject().SetActive(true);
        dv::DOScale(group.transform(), 1.0f, kPopSeconds).SetEase(dv::Ease::OutBack).OnComplete([groupRef] {
            if (groupRef)
                dv::DOFade(*groupRef, 0, kFadeSeconds)
                    .SetEase(dv::Ease::OutCubic)
                    .SetDelay(kLuckyHoldSeconds);
        });
    }
    if (animLucky) animLucky->PlayAnimation(kAnimation, false);

    co_await dv::Wait(kLuckySeconds);
    // Lets a waiting all-clear go on. This sequence has no further wait, so the lucky banner is
    // hidden in the same step.
    isLucky = false;
    if (animLucky) animLucky->gameObject().SetActive(false);
    if (imageLucky) {
        // The fade starts at 1.45 seconds and would outlast the 1.5 second wait, so it is stopped
        // before the alpha is restored.
        dv::DOKill(*imageLucky);
        imageLucky->gameObject().SetActive(false);
        imageLucky->setAlpha(1);
    }
}
