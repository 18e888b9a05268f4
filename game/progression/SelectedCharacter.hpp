#pragma once

#include <cstddef>

// The catalogue position of the character the player record has selected, for a catalogue of `count`
// characters. A choice outside the catalogue (a damaged record, a character taken out) plays the first
// character: it is logged as a warning and the record is repaired, so the warning comes once and every
// part of the run agrees on who plays. -1 when the catalogue is empty.
int SelectedCharacterIndex(std::size_t count);
