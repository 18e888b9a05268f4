#pragma once

#include "engine/core/Prefab.hpp"

class PopupBuy;

namespace dv {
class Transform;
}

// The templates of the shared overlay, loaded by name: "CommonUI" (made by PlayManager),
// "Popup/Popup_Exit" (the home screen's back key) and "LoadingAnimation" (the scene-change cover
// that the splash scene places). Registering again replaces them.
void RegisterOverlayTemplates();

// The template names.
inline constexpr const char* kCommonUITemplate = "CommonUI";
inline constexpr const char* kPopupExitTemplate = "Popup/Popup_Exit";
inline constexpr const char* kLoadingAnimationTemplate = "LoadingAnimation";

// Canvas orders: the overlay sits over every scene's UI, the exit popup over the overlay's bar, and
// the loading cover over everything.
inline constexpr int kCommonUISortingOrder = 100;
inline constexpr int kPopupExitSortingOrder = 150;
inline constexpr int kLoadingCoverSortingOrder = 1000;

// The home screen's buy confirmation, laid out full-screen under `parent` (a canvas), closed and
// empty. The caller fills the picture arrays (spriteCoin, spriteIcon) and runs UIReset.
PopupBuy* MakePopupBuy(dv::Transform& parent);
