#include "game/play/player/Player.hpp"

#include "game/frame/SceneInstance.hpp"

Player* Player::instance() {
    return SceneInstance(_instance);
}

void Player::SetData() {}

void Player::ShotBall() {}

void Player::SetNextPositionX(float) {}

void Player::ReturnBall() {}

dv::Sequence Player::ContinuePlayerCo() {
    co_return;
}

dv::Sequence Player::ShotBallCo() {
    co_return;
}

dv::Sequence Player::CheckBallCo() {
    co_return;
}

dv::Sequence Player::ReturnBallCo() {
    co_return;
}

dv::Sequence Player::ReadyCo() {
    co_return;
}
