#pragma once

#include "engine/render/Sprite.hpp"

#include <string>
#include <vector>

// The ten combo badges "combo_1".."combo_10": a burst that grows, gains points and warms in colour
// with the combo, the number in bold white with a dark outline. One world unit across at combo 1,
// up to 1.35 at combo 10. Registering again does nothing; a badge asked for after the atlas was built
// is painted on first use.
void RegisterComboBadgeArt();

std::string ComboBadgeName(int combo);
// Element k - 1 is the badge of combo k: what the HUD's spriteCombo holds.
std::vector<const dv::Sprite*> ComboBadgeSprites();
