/*
 * Fills one row of the ranking board from plain values and then shows it. Each call sets both the
 * shown and the hidden parts, so a row can be filled again without keeping its earlier medal, flag
 * or dashes.
 */
#include "game/home/RankingList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Utility.hpp"

void RankingList::SetList(int rank, const dv::Sprite* flag, const std::string& name, int score, int turn) {
    for (const auto& m : medal) {
        if (m) m->gameObject().SetActive(false);
    }
    // Rank 2 with 500 points lights medal[1] and hides the number; rank 2 with 0 points shows "-"
    // instead.
    if (rank >= 1 && rank <= 3 && score > 0) {
        if (textRank) textRank->gameObject().SetActive(false);
        if (const auto& m = medal[static_cast<std::size_t>(rank - 1)]) m->gameObject().SetActive(true);
    } else if (textRank) {
        textRank->gameObject().SetActive(true);
        textRank->setText(rank != 0 && score != 0 ? std::to_string(rank) : "-");
    }
    if (imageFlag) imageFlag->sprite = flag ? flag : defaultFlag;
    if (textName) textName->setText(name);
    if (score != 0) {
        if (textScore) textScore->setText(Utility::ChangeThousandsSeparator(score));
        if (textTurn) textTurn->setText(std::to_string(turn));
    } else {
        if (textScore) textScore->setText("-");
        if (textTurn) textTurn->setText("-");
    }
    gameObject().SetActive(true);
}
