/*
 * Takes a new nickname in a popup that rises while its field is edited. Update closes it on Escape
 * or spots the frame on which the field gains focus; EndEditing filters the text and lowers the
 * frame; ClickOK closes only after the name is accepted and my page's info is refreshed.
 */
#include "game/home/PopupInputName.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/NickName.hpp"

namespace {
constexpr float kLiftedY = 150;
constexpr float kLiftTime = 0.25f;
}  // namespace

void PopupInputName::Start() {
    Open();
}

void PopupInputName::ClickOK() {
    if (!textNickInput || !NickName::Submit(textNickInput->text())) return;
    if (CtrHome* home = CtrHome::Current()) home->SetMyInfoMyPage();
    Close();
}

void PopupInputName::StartEditing() {
    if (textNickInput && textNickInput->placeholder)
        textNickInput->placeholder->transform().SetAsFirstSibling();
    if (!popup) return;
    // Stopping the frame's tweens also stops its opening scale: finish that at once.
    dv::DOKill(*popup);
    popup->setLocalScale({1, 1, 1});
    dv::DOAnchorPosY(*popup, kLiftedY, kLiftTime).SetEase(dv::Ease::InOutFlash);
}

void PopupInputName::ValueChanged() {
    if (textNickInput) textNickInput->setText(NickName::Filter(textNickInput->text()));
}

void PopupInputName::EndEditing() {
    ValueChanged();
    if (!popup) return;
    dv::DOKill(*popup);
    // The kill can cut the opening scale short here too, so full size is set again.
    popup->setLocalScale({1, 1, 1});
    dv::DOAnchorPosY(*popup, 0.0f, kLiftTime).SetEase(dv::Ease::InOutFlash);
}

void PopupInputName::Update() {
    // The back key is the popup's cancel.
    if (dv::Input::GetKeyDown(dv::KeyCode::Escape)) {
        Close();
        // Leaving here keeps a closing popup from being lifted by a focus change in the same
        // frame.
        return;
    }
    const bool focused = textNickInput && textNickInput->isFocused();
    if (focused && !wasFocused_) StartEditing();
    wasFocused_ = focused;
}
