/*
 * Raises the play manager's popup flag and tweens the popup in; closing lowers the flag and
 * destroys the object with no closing tween.
 */
#include "game/frame/PopupBase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/PlayManager.hpp"

namespace {
constexpr float kOpenTime = 0.15f;
}

void PopupBase::Open() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->isPopupOn = true;
    // Both tweens start from the current alpha and scale, so the popup must begin below 1 to show
    // any motion.
    if (canvasGroup) dv::DOFade(*canvasGroup, 1.0f, kOpenTime).SetEase(dv::Ease::OutCubic);
    if (popup) dv::DOScale(*popup, 1.0f, kOpenTime).SetEase(dv::Ease::OutCubic);
}

void PopupBase::Close() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->isPopupOn = false;
    dv::Destroy(&gameObject());
}
