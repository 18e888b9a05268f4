/*
 * Drives nickname entry from the field's focus to a submitted name. Update notices the frame on
 * which the field gains focus and raises the panel; EndEditing filters the text and brings the
 * panel back down; ClickOK submits the name, refreshes the player info on the home screen and
 * destroys the panel.
 */
#include "game/home/PanelNickName.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/NickName.hpp"

namespace {
constexpr float kLiftedY = 150;
constexpr float kLiftTime = 0.25f;
}  // namespace

void PanelNickName::ClickOK() {
    // A refused name ends here and leaves the panel open.
    if (!textNickInput || !NickName::Submit(textNickInput->text())) return;
    if (CtrHome* home = CtrHome::Current()) {
        if (home->_MyInfo) home->_MyInfo->SetMyInfo();
    }
    dv::Destroy(&gameObject());
}

void PanelNickName::StartEditing() {
    if (!myPanel) return;
    // Drops a lowering still under way, so that two tweens do not pull the panel's height in
    // opposite directions.
    dv::DOKill(*myPanel);
    dv::DOAnchorPosY(*myPanel, kLiftedY, kLiftTime).SetEase(dv::Ease::InOutFlash);
}

void PanelNickName::ValueChanged() {
    if (textNickInput) textNickInput->setText(NickName::Filter(textNickInput->text()));
}

void PanelNickName::EndEditing() {
    ValueChanged();
    if (!myPanel) return;
    dv::DOKill(*myPanel);
    dv::DOAnchorPosY(*myPanel, 0.0f, kLiftTime).SetEase(dv::Ease::InOutFlash);
}

void PanelNickName::ClosePanel() {
    gameObject().SetActive(false);
    dv::Destroy(&gameObject());
}

void PanelNickName::Update() {
    const bool focused = textNickInput && textNickInput->isFocused();
    if (focused && !wasFocused_) StartEditing();
    wasFocused_ = focused;
}
