#include "game/play/player/SetTriggerPos.hpp"

void SetTriggerPos::Start() {}
