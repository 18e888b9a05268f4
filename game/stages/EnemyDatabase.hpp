#pragma once

#include "game/stages/EnemyData.hpp"

#include <vector>

// The authored lists of the ordinary enemies and the bosses.
class EnemyDatabase {
  public:
    std::vector<EnemyData> EnemyDatas;
    std::vector<EnemyData> BossDatas;

    EnemyData GetStageEnemy(int stageLv) const;
    EnemyData GetStageBoss(int stageLv) const;
};
