#include "game/services/CtrTitle.hpp"

#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/LoadingAnim.hpp"

namespace {
// The title shows this long before it goes on, so the player sees it on every start.
constexpr double kTitleSeconds = 1.0;
}  // namespace

void CtrTitle::Start() {
    StartSequence(StartCo());
    CtrBase::Start();
}

dv::Sequence CtrTitle::StartCo() {
    if (loadingAnim) loadingAnim->SetLoading(true);
    GameData::CheckDailyDate();
    co_await dv::Wait(kTitleSeconds);
    LoadNext();
}

void CtrTitle::LoadNext() {
    if (!GameData::notFirstTimeRun) {
        FirstRun();
        return;
    }
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(Data::scene_home, false);
}

void CtrTitle::FirstRun() {
    GameData::notFirstTimeRun = true;
    GameData::setBallOwned(0, true);
    if (PlayManager* playManager = PlayManager::Instance())
        playManager->LoadScene(Data::scene_home_Tuto, false);
}
