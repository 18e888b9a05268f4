/*
 * Shows one stage as cleared, open or locked and passes its click to the panel. The panel calls
 * SetStageButton again for each page, so both branches set every mark and nothing is left over
 * from the stage shown before. The stored number, boss mark and lock then decide what a press
 * sounds like and what a click starts.
 */
#include "game/stages/StageSelectButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/stages/PanelStageSelect.hpp"

#include <string>

namespace {
void Show(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void StageSelectButton::Awake() {
    ButtonBase::Awake();
    dv::Ref<StageSelectButton> self(this);
    onClick.AddListener([self] {
        // The listener checks its reference first, in case the button is gone when the click
        // arrives.
        if (self) self->ClickOn();
    });
}

void StageSelectButton::SetStageButton(int number, int clearState, PanelStageSelect* selectPanel) {
    panelStageSelect = selectPanel;
    stageLv = number;
    if (StageNumberText) StageNumberText->setText(std::to_string(number));
    if (!backgroundSprites.empty()) {
        // The faces repeat by stage number: with eight sprites, stage 9 gets sprite 1. An empty
        // list keeps the present MainSprite.
        MainSprite = backgroundSprites[static_cast<std::size_t>(number) % backgroundSprites.size()];
    }
    isBoss = BossStage::IsBossStage(number);
    Show(BossIcon, isBoss);
    Show(DefaultImage, !isBoss);
    if (clearState == kLocked) {
        if (MainImage) MainImage->sprite = LockSprite;
        Show(OpenImage, false);
        Show(ClearImage, false);
        Show(TextObject, false);
        // These two were set from isBoss just above, so a locked stage has to hide them again.
        Show(BossIcon, false);
        Show(DefaultImage, false);
        Show(LockImage, true);
        isLock = true;
        return;
    }
    if (MainImage) MainImage->sprite = MainSprite;
    Show(OpenImage, true);
    Show(TextObject, true);
    Show(ClearImage, clearState == kCleared);
    Show(LockImage, false);
    isLock = false;
}

void StageSelectButton::OnPointerDown(const dv::PointerEventData& data) {
    ButtonBase::OnPointerDown(data);
    UiKit::PlayEffect(isLock ? SoundList::sound_common_btn_close : SoundList::sound_common_btn_in);
}

void StageSelectButton::ClickOn() {
    // A locked button still takes presses and plays its sound; the click is dropped here.
    if (isLock || !panelStageSelect) return;
    panelStageSelect->SelectStage(stageLv, isBoss);
}
