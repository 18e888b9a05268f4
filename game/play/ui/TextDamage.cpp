#include "game/play/ui/TextDamage.hpp"

void TextDamage::Damage(int, bool, int) {}

void TextDamage::OffTextEffect() {}

void TextDamage::Awake() {}
