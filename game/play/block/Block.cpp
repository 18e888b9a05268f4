#include "game/play/block/Block.hpp"

void Block::Reset() {}

void Block::SetData(int, bool) {}

void Block::InDamage(const dv::Collision2D&) {}

void Block::HitFx() {}

void Block::OnEnable() {}
