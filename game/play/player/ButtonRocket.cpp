#include "game/play/player/ButtonRocket.hpp"

float ButtonRocket::ReloadCount() const {
    return reloadCount;
}

void ButtonRocket::setReloadCount(float) {}

float ButtonRocket::ReloadMaxCount() const {
    return reloadMaxCount;
}

void ButtonRocket::setReloadMaxCount(float) {}

void ButtonRocket::SetFillAmount() {}

void ButtonRocket::Reload() {}

void ButtonRocket::CheckRocketCoolTime() {}

void ButtonRocket::Click_Rocket() {}

void ButtonRocket::Cancel() {}

void ButtonRocket::Click_Rocket_Area(int) {}
