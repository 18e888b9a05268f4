#include "game/play/player/GuideLine.hpp"

void GuideLine::GuidelineOn() {}

void GuideLine::GuidelineOff() {}

void GuideLine::Awake() {}

void GuideLine::FixedUpdate() {}
