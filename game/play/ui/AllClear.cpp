#include "game/play/ui/AllClear.hpp"

void AllClear::UIReset() {}

void AllClear::Show() {}

void AllClear::Hide() {}

dv::Sequence AllClear::ShowCo() {
    co_return;
}
