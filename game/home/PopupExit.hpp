#pragma once

#include "game/frame/PopupBase.hpp"

// "Quit the game?", made by the home screen's back key. OK quits once, however often it is pressed;
// the back key or Cancel closes it.
class PopupExit : public PopupBase {
  public:
    bool isQuit = false;

    void Click_Okay();

    // Fades in when it appears.
    void Start() override;
    void Update() override;
};
