/*
 * Maps the player's progress onto pages of six buttons. SetData picks the page, SetupPage relabels
 * the same buttons for it, and the arrows move currentPage between 0 and LastPage before setting
 * up again. A clicked button comes back through SelectStage, which hands the stage table to the
 * free function that starts the run.
 */
#include "game/stages/PanelStageSelect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/stages/SelectStage.hpp"
#include "game/stages/StageDifficultDataobject.hpp"
#include "game/stages/StageSelectButton.hpp"

#include <algorithm>
#include <string>

int PanelStageSelect::LastPage() {
    // With a best stage of 6 this is page 1, because stage 7 is the first one there. A negative
    // best counts as 0.
    return std::max(0, static_cast<int>(GameData::BestStage)) / kStagesPerPage;
}

void PanelStageSelect::SetData() {
    PanelBase::SetData();
    currentPage = LastPage();
    SetupPage(currentPage);
}

void PanelStageSelect::SetupPage(int page) {
    const int best = GameData::BestStage;
    if (pageCountText) pageCountText->setText(std::to_string(std::min(page, LastPage())));
    if (!ContentParent) return;
    for (int k = 0; k < kStagesPerPage && k < ContentParent->childCount(); ++k) {
        auto* button = ContentParent->GetChild(k)->gameObject().GetComponent<StageSelectButton>();
        if (!button) continue;
        // Page 1, k = 0 gives stage 7; with a best of 6, n - 1 equals it and the stage is open.
        const int n = page * kStagesPerPage + k + 1;
        const int state = n - 1 < best    ? StageSelectButton::kCleared
                          : n - 1 == best ? StageSelectButton::kOpen
                                          : StageSelectButton::kLocked;
        button->SetStageButton(n, state, this);
    }
}

void PanelStageSelect::GoToPreviousPage() {
    if (currentPage > 0) {
        currentPage -= 1;
        SetupPage(currentPage);
        UiKit::PlayEffect(SoundList::sound_common_sfx_swipe);
    } else {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
    }
}

void PanelStageSelect::GoToNextPage() {
    if (currentPage < LastPage()) {
        currentPage += 1;
        UiKit::PlayEffect(SoundList::sound_common_sfx_swipe);
        SetupPage(currentPage);
    } else {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
    }
}

void PanelStageSelect::SelectStage(int stageNo, bool isBoss) {
    const StageDifficultDataobject* table = data ? data : StageDifficultDataobject::Asset();
    // With no table at all the run still starts, with a turn amount and start health of 0.
    static const StageDifficultDataobject kEmpty;
    ::SelectStage(table ? *table : kEmpty, stageNo, isBoss);
}
