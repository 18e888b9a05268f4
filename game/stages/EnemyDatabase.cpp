#include "game/stages/EnemyDatabase.hpp"

EnemyData EnemyDatabase::GetStageEnemy(int) const {
    return {};
}

EnemyData EnemyDatabase::GetStageBoss(int) const {
    return {};
}
