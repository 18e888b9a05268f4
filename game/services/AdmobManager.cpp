#include "game/services/AdmobManager.hpp"

AdmobManager* AdmobManager::Instance() {
    return _instance.get();
}

void AdmobManager::AdOn(Callback, int) {}

void AdmobManager::LoadRewardedAd(const std::string&) {}

void AdmobManager::ShowRewardedAd() {}

void AdmobManager::RegisterEventHandlers(dv::RewardedAd&) {}

void AdmobManager::Awake() {}
