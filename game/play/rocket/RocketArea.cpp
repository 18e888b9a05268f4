#include "game/play/rocket/RocketArea.hpp"

void RocketArea::OnEnable() {}

dv::Sequence RocketArea::ArrowCo() {
    co_return;
}
