#include "game/play/ui/ComboEffectText.hpp"

void ComboEffectText::UIReset() {}

void ComboEffectText::AllClear() {}

void ComboEffectText::Lucky() {}

dv::Sequence ComboEffectText::AllClearCo() {
    co_return;
}

dv::Sequence ComboEffectText::LuckyCo() {
    co_return;
}
