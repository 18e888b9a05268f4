#include "game/play/block/BlockBall.hpp"

void BlockBall::Reset() {}

void BlockBall::SetData(int, bool) {}

void BlockBall::AddBall() {}

void BlockBall::OnEnable() {}

void BlockBall::OnTriggerEnter2D(dv::Collider2D&) {}
