/*
 * Shows one mission page at a time and refills its rows from the player record, starting on the
 * daily page at each opening.
 */
#include "game/progression/MissionPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/progression/MissionList.hpp"

void MissionPanel::Open() {
    PanelBase::Open();
    // Must come before the rows are filled: they copy their counters once, so a day change handled
    // later would leave yesterday's numbers on screen.
    GameData::CheckDailyDate();
    DailyMissionOpen();
    CampaignMissionSetUp();
}

void MissionPanel::DailyMissionOpen() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    if (dailyMissionPanel) dailyMissionPanel->SetActive(true);
    if (campaignMissionPanel) campaignMissionPanel->SetActive(false);
    DailyMissionSetUp();
}

void MissionPanel::CampaignMissionOpen() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    if (campaignMissionPanel) campaignMissionPanel->SetActive(true);
    if (dailyMissionPanel) dailyMissionPanel->SetActive(false);
    CampaignMissionSetUp();
}

void MissionPanel::DailyMissionSetUp() {
    for (const auto& row : dailyMissions) {
        if (row) row->SetMission(row->FixedMission);
    }
}

void MissionPanel::CampaignMissionSetUp() {
    for (const auto& row : campaignMissions) {
        if (row) row->SetCampaignMission();
    }
}
