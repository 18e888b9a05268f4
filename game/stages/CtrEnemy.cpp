#include "game/stages/CtrEnemy.hpp"

#include "game/frame/SceneInstance.hpp"

CtrEnemy* CtrEnemy::instance() {
    return SceneInstance(_instance);
}

void CtrEnemy::CriticalSetup() {}

void CtrEnemy::RegistData() {}

void CtrEnemy::Setup() {}

void CtrEnemy::Hit(dv::Vec3, bool) {}

void CtrEnemy::Attack() {}

void CtrEnemy::SaveData() {}

float CtrEnemy::GetEnemyHealthPercent() const {
    return 0;
}

bool CtrEnemy::GetIsSpecialTurn() const {
    return specialAttack;
}

dv::GameObject* CtrEnemy::GetEnemy() const {
    return nullptr;
}

void CtrEnemy::BossTuroialEnd() {}

bool CtrEnemy::IsCriticalHit() {
    return false;
}

void CtrEnemy::Shuffle(std::vector<int>&) {}

void CtrEnemy::Awake() {}

void CtrEnemy::Start() {}
