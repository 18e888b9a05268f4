#include "game/play/ui/PopupPause.hpp"

void PopupPause::UIReset() {}

void PopupPause::Open() {}

void PopupPause::Close() {}

void PopupPause::Click_Home() {}

void PopupPause::Click_Again() {}

void PopupPause::Click_Music_Left_Arrow() {}

void PopupPause::Click_Music_Right_Arrow() {}

void PopupPause::SetMusicOnOff(bool) {}

void PopupPause::SetSoundButton(bool) {}
