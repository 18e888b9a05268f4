#pragma once

#include "engine/core/Object.hpp"
#include "game/frame/PanelBase.hpp"

class StageDifficultDataobject;

namespace dv {
class Text;
class Transform;
}  // namespace dv

// The stage list: six stages a page, every stage up to the best cleared one cleared, the next one
// open, the rest locked. Pages run from 0 to the page that holds the next stage to clear.
class PanelStageSelect : public PanelBase {
  public:
    static constexpr int kStagesPerPage = 6;

    // Its first six children carry the page's StageSelectButtons.
    dv::Ref<dv::Transform> ContentParent;
    // The stage table; the game's own one when the scene leaves it unset.
    const StageDifficultDataobject* data = nullptr;
    dv::Ref<dv::Text> pageCountText;
    int currentPage = 0;

    // Opens on the page of the next stage to clear. The home screen calls it before Open.
    void SetData() override;
    void SetupPage(int page);
    void GoToPreviousPage();
    void GoToNextPage();
    void SelectStage(int stageNo, bool isBoss);

    // The last page a player may turn to: the one holding the next stage to clear.
    static int LastPage();
};
