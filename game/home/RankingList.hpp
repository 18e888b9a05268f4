#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"

#include <array>
#include <string>

namespace dv {
class Image;
class Text;
}  // namespace dv

// One row of the ranking board: a medal for the first three places (when they have scored), else the
// rank; the flag, the name, the score and the turn.
class RankingList : public dv::Component {
  public:
    std::array<dv::Ref<dv::Image>, 3> medal;
    dv::Ref<dv::Text> textRank;
    dv::Ref<dv::Text> textName;
    dv::Ref<dv::Text> textScore;
    dv::Ref<dv::Text> textTurn;
    dv::Ref<dv::Image> imageFlag;
    // The board's "flag_default", shown when the row is given no flag.
    const dv::Sprite* defaultFlag = nullptr;

    void SetList(int rank, const dv::Sprite* flag, const std::string& name, int score, int turn);
};
