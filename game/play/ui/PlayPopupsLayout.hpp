#pragma once

class ButtonBase;
class PopUpClear;
class PopupContinue;
class PopupPause;

namespace dv {
class GameObject;
class Transform;
}  // namespace dv

// The play scene's popups in the game's look, built under a canvas (1080 wide) by the play scene
// builders, which then wire them into the HUD and the turn loop. Each comes back hidden and reset,
// as the HUD expects to find it.

// The game-over popup. `continueButton` is the turn loop's ContinuButton (CtrGame::ContinuButton).
struct PopupContinueLayout {
    PopupContinue* popup = nullptr;
    dv::GameObject* continueButton = nullptr;
};
PopupContinueLayout MakePopupContinue(dv::Transform& canvas);

// The ad-continue offer that the game-over popup's continue button opens (CtrUI::_PopupAdContinue)
// and its watch button (CtrUI::_PopupAdContinueButton), which asks the turn loop for the continue.
// Build it after the game-over popup, so that it draws over it.
struct AdContinueLayout {
    dv::GameObject* panel = nullptr;
    dv::GameObject* button = nullptr;
};
AdContinueLayout MakeAdContinuePanel(dv::Transform& canvas, PopupContinue& popupContinue);

// The pause popup with its two volume bars and the music choice (CtrUI::_PopupPause).
PopupPause* MakePopupPause(dv::Transform& canvas);

// The stage clear popup (CtrUI::_PopupClear); `isTuto` for the tutorial's play scene.
PopUpClear* MakePopUpClear(dv::Transform& canvas, bool isTuto);
