#include "game/stages/PopUpClear.hpp"

void PopUpClear::Open() {}

void PopUpClear::Click_Continue() {}

void PopUpClear::UIReset() {}

void PopUpClear::Close() {}

dv::Sequence PopUpClear::ScoreCo() {
    co_return;
}
