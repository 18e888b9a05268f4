#include "game/play/block/BlockBase.hpp"

void BlockBase::SetData(int, bool) {}

void BlockBase::InDamage(const dv::Collision2D&) {}

void BlockBase::Destory() {}

void BlockBase::Reset() {}

void BlockBase::HitFx() {}

void BlockBase::OnCollisionEnter2D(const dv::Collision2D&) {}
