#pragma once

#include "engine/core/Object.hpp"
#include "game/frame/PanelBase.hpp"

#include <vector>

class MissionList;

namespace dv {
class GameObject;
}

// The mission panel's two pages: daily missions, claimable once a day, and campaign missions whose
// target grows by its base after every claim. Rows are refreshed when the panel opens and when a page
// is shown.
class MissionPanel : public PanelBase {
  public:
    std::vector<dv::Ref<MissionList>> dailyMissions;
    std::vector<dv::Ref<MissionList>> campaignMissions;
    dv::Ref<dv::GameObject> dailyMissionPanel;
    dv::Ref<dv::GameObject> campaignMissionPanel;

    void Open() override;
    void DailyMissionOpen();
    void CampaignMissionOpen();
    void DailyMissionSetUp();
    void CampaignMissionSetUp();
};
