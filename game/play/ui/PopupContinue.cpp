#include "game/play/ui/PopupContinue.hpp"

void PopupContinue::UIReset() {}

void PopupContinue::Open() {}

void PopupContinue::Close() {}

void PopupContinue::Click_Again() {}

void PopupContinue::Click_NoThanks() {}

void PopupContinue::Click_Home() {}

dv::Sequence PopupContinue::ScoreCo() {
    co_return;
}
