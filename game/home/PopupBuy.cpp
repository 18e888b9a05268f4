/*
 * Shows a purchase confirmation and manages the listeners of its OK button. UIReset returns the
 * popup to its hidden state and makes its own closing listener the first on the button, so it has
 * to run before a buyer adds an action. SetGem or SetIcon then fills in the picture and calls
 * Open, which fades and scales the popup in.
 */
#include "game/home/PopupBuy.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Utility.hpp"

#include <string>

namespace {

// A picture the authors did not provide is a mistake of the screen that asked; it shows nothing.
const dv::Sprite* Pick(const std::vector<const dv::Sprite*>& sprites, int index, const char* what) {
    // With three pictures, indexes 0 to 2 return one, while -1 and 3 are logged and give null.
    if (index >= 0 && index < static_cast<int>(sprites.size()))
        return sprites[static_cast<std::size_t>(index)];
    dv::Log::Error(std::string("PopupBuy: no ") + what + " picture " + std::to_string(index));
    return nullptr;
}

}  // namespace

void PopupBuy::UIReset() {
    if (buttonOK) {
        // Clearing the list drops the last buyer's action; otherwise a cancelled purchase would
        // still run on the next OK.
        buttonOK->onClick.RemoveAllListeners();
        dv::Ref<PopupBuy> self(this);
        buttonOK->onClick.AddListener([self] {
            if (self) self->UIReset();
        });
    }
    if (canvasGroup) {
        dv::Tweens::Kill(canvasGroup.get());
        canvasGroup->setAlpha(0);
    }
    if (popup) {
        dv::Tweens::Kill(popup.get());
        popup->setLocalScale({0, 0, 1});
    }
    gameObject().SetActive(false);
    // Both kinds of content are hidden here, as SetGem and SetIcon switch on only their own.
    if (ballSkinGroup) ballSkinGroup->SetActive(false);
    if (imageIcon) imageIcon->gameObject().SetActive(false);
    if (coinGroup) coinGroup->SetActive(false);
}

void PopupBuy::SetGem(int index, int value) {
    if (coinGroup) coinGroup->SetActive(true);
    if (imageCoin) {
        imageCoin->sprite = Pick(spriteCoin, index, "coin pack");
        // Without a picture the image is disabled rather than drawn empty.
        imageCoin->setEnabled(imageCoin->sprite != nullptr);
    }
    if (textValue) textValue->setText(Utility::ChangeThousandsSeparator(value));
    Open();
}

void PopupBuy::SetIcon(int index) {
    if (imageIcon) {
        imageIcon->gameObject().SetActive(true);
        imageIcon->sprite = Pick(spriteIcon, index, "icon");
        imageIcon->setEnabled(imageIcon->sprite != nullptr);
        if (imageIcon->sprite) imageIcon->SetNativeSize();
    }
    Open();
}

void PopupBuy::Open() {
    gameObject().SetActive(true);
    if (canvasGroup) {
        dv::Tweens::Kill(canvasGroup.get());
        dv::DOFade(*canvasGroup, 1.0f, 0.2f).SetEase(dv::Ease::OutSine);
    }
    if (popup) {
        dv::Tweens::Kill(popup.get());
        dv::DOScale(*popup, 1.0f, 0.2f).SetEase(dv::Ease::OutBack);
    }
}

void PopupBuy::Click_Cancel() {
    UIReset();
}
