#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/home/RankingData.hpp"

#include <string>
#include <vector>

class RankingList;

namespace dv {
class CanvasGroup;
class Transform;
}  // namespace dv

// The ranking board: the player's own row (rank 999) over up to 100 ranked rows read from the ranking
// document in the app's read-only data folder. A spinner turns while the document is read; a document
// that cannot be had or read leaves the player's row alone, with a warning in the log.
class PanelRanking : public PanelBase {
  public:
    static constexpr const char* kDocumentName = "/SampleRankingData.json";
    static constexpr int kRowCount = 100;
    static constexpr int kMyRank = 999;
    // The player's row shows this flag, whatever the device's language.
    static constexpr const char* kMyFlag = "kr";
    static constexpr const char* kDefaultFlag = "flag_default";
    static constexpr double kRequestSeconds = 10;

    dv::Ref<RankingList> myRankingList;
    dv::Ref<dv::Transform> content;
    dv::PrefabRef pRankingList;
    std::vector<dv::Ref<RankingList>> rankingLists;
    std::vector<RankingData> rankingDatas;
    dv::Ref<dv::CanvasGroup> canvasGroupLoading;
    dv::Ref<dv::Transform> loading;
    // A flag picture under the name the board looks it up by.
    struct Flag {
        std::string name;
        const dv::Sprite* sprite = nullptr;
    };
    // Each named by a lower-case country code, and one "flag_default".
    std::vector<Flag> flagSprites;
    bool isRankingDataLoad = false;
    std::string streamingPath;

    PanelRanking();

    void UIReset() override;
    void ShowRanking();
    void Loading(bool value);
    // The flag whose sprite name is `code` in lower case; null when none is.
    const dv::Sprite* GetLangFlag(const std::string& code) const;

  private:
    dv::Sequence LoadRankingScoreCo();
    dv::Sequence GeteDataCo();
    dv::Sequence GetRankingDataCo();
    // Takes the document's text into rankingDatas, or empties them with a warning.
    void ReadDocument(bool ok, const std::string& text, const std::string& fault);
    void MakeRows();
};
