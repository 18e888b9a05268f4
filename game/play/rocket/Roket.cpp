#include "game/play/rocket/Roket.hpp"

void Roket::SetRoket() {}

dv::Sequence Roket::CheckTimerCo() {
    co_return;
}

void Roket::OnTriggerEnter2D(dv::Collider2D&) {}
