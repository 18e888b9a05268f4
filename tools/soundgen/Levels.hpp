#pragma once

#include "Wave.hpp"

namespace soundgen {

// How loud a clip should sit next to the others. Frequent sounds (a ball tick, a block pop) are
// kept lower so that a burst of them stays clear of full scale when they overlap.
enum class Level { Ui, Jingle, Frequent, Music };

struct LevelStats {
    double peak = 0.0;
    double rms = 0.0;
    // The loudest 50 ms: what the ear notices in a short effect.
    double loudest = 0.0;
};

LevelStats Measure(const Wave& w);
// Scales the clip to its level's loudness without letting its peak pass the level's ceiling, and
// fades the first and last couple of milliseconds so that nothing starts or ends on a click.
void Normalise(Wave& w, Level level);

}  // namespace soundgen
