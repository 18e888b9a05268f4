#include "game/play/ui/ComboEffect.hpp"

void ComboEffect::SetCombo() {}
