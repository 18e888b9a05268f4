/*
 * Runs the end of a cleared stage. Open stops the field, brings the popup in with the turn reached
 * and starts the score count as a sequence; Click_Continue then leaves for the result scene, the
 * tutorial having its own.
 */
#include "game/stages/PopUpClear.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/ScoreCountUp.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/stages/StageField.hpp"

#include <string>

void PopUpClear::Open() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundList::sound_continue_sfx_default);
    if (iconAds) iconAds->SetActive(false);
    StageField* field = StageField::instance();
    if (field) field->MarkGameOver();

    // Without a field in the scene the popup still opens and shows turn 0.
    ShowScorePopup(gameObject(), canvasGroup, popupBg, textTurn, textScore,
                   field ? field->GetNowTurnCount() : 0);
    StartSequence(ScoreCo());
}

void PopUpClear::Click_Continue() {
    if (PlayManager* manager = PlayManager::Instance())
        manager->LoadScene(IsTuto ? Data::scene_tutoResult : Data::scene_result, false);
}

void PopUpClear::UIReset() {
    if (canvasGroup) canvasGroup->setAlpha(0);
    // The button and panel are scaled to nothing but stay active, so a later scale tween can bring
    // them in.
    if (btnNoThanks) btnNoThanks->transform().setLocalScale({0, 0, 0});
    if (popupBg) popupBg->transform().setLocalScale({0, 0, 0});
}

void PopUpClear::Close() {
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    // A fade still running on the group would fight the new one over the same alpha.
    dv::DOKill(*canvasGroup);
    dv::Ref<PopUpClear> self(this);
    // The object is switched off only when the fade ends, and only if it still exists by then.
    dv::DOFade(*canvasGroup, 1.0f, kFadeSeconds).SetEase(dv::Ease::OutCubic).OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

dv::Sequence PopUpClear::ScoreCo() {
    co_await ScoreCountUp(*this, textScore, btnNoThanks);
}
