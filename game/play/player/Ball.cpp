#include "game/play/player/Ball.hpp"

void Ball::SetData(int) {}

void Ball::MoveBall() {}

void Ball::ReturnBall() {}

void Ball::Reset() {}

void Ball::OnCollisionEnter2D(const dv::Collision2D&) {}

void Ball::OnTriggerEnter2D(dv::Collider2D&) {}

void Ball::OnTriggerStay2D(dv::Collider2D&) {}
