/*
 * Drives the title scene: it waits for the running scene load to finish, fetches the version
 * document, then either moves on or shows one of three update panels. StartCo leads into
 * CheckForUpdates, which passes a fetched document to HandleVersionCheck. A missing check, a
 * failed fetch or an unreadable version goes to LoadNext, so version trouble does not hold the
 * player at the title. LoadNext picks the tutorial home on a first run and the normal home
 * otherwise.
 */
#include "game/services/CtrTitle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Url.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/services/VersionCheckLogic.hpp"
#include "game/services/VersionDocument.hpp"

#include <algorithm>

namespace {

void Show(const dv::Ref<dv::GameObject>& panel) {
    if (panel) panel->SetActive(true);
}

}  // namespace

void CtrTitle::Start() {
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Hide();
    StartSequence(StartCo());
    CtrBase::Start();
}

dv::Sequence CtrTitle::StartCo() {
    if (loadingAnim) loadingAnim->SetLoading(true);
    GameData::CheckDailyDate();
    // The load that brought the title in finishes a frame or two after the title's first frame, and
    // a scene change asked for before then would be refused.
    auto loading = [] {
        // Without a PlayManager this reads as not loading, so the wait ends instead of lasting for
        // good.
        PlayManager* playManager = PlayManager::Instance();
        return playManager && playManager->isLoadScene;
    };
    co_await dv::WaitWhile(loading);
    co_await CheckForUpdates();
}

dv::Sequence CtrTitle::CheckForUpdates() {
    if (!versionCheck) {
        dv::Log::Warning("The title has no version check: it goes on without one.");
        LoadNext();
        co_return;
    }
    const dv::Ref<VersionCheckLogic> check = versionCheck;
    check->BeginFetch();
    // Gone with the scene means no answer: go on as after a failed fetch.
    auto fetched = [check] { return !check || check->fetched(); };
    co_await dv::WaitUntil(fetched);
    // The wait also ends when the check has gone, and everything below reads through it.
    if (!check) {
        LoadNext();
        co_return;
    }
    if (!check->document()) {
        if (!check->failure().empty())
            dv::Log::Warning("Failed to fetch version information: " + check->failure());
        LoadNext();
        co_return;
    }
    // A reference into the check's own document; no co_await follows, so it is used before this
    // sequence can be suspended again.
    const VersionDocument& document = *check->document();
    HandleVersionCheck(document.latestVersion, document.updateNeedVersions);
}

void CtrTitle::HandleVersionCheck(const std::string& latestVersion,
                                  const std::vector<std::string>& updateNeedVersions) {
    dv::Log::Info("version = " + latestVersion);
    for (const std::string& version : updateNeedVersions) dv::Log::Info("nedd version = " + version);
    dv::Log::Info("current version = " + Data::version);
    // Tested before the subtraction because an unreadable version converts to -1, which would pass
    // for a very old build and could bring up a panel.
    if (!IsVersionString(latestVersion) || !IsVersionString(Data::version)) {
        dv::Log::Warning("Version check skipped: \"" + latestVersion + "\" or this build's \"" +
                         Data::version + "\" is not MAJOR.MINOR.PATCH");
        LoadNext();
        return;
    }

    // Positive when the document names a newer version than this build, zero when they match.
    const int difference = IsVersionDifference(Data::version, latestVersion);
    // A build newer than the document (a release ahead of its document) has nothing to update to.
    if (difference <= 0) {
        LoadNext();
        return;
    }
    // Being on the list outranks the size of the gap, so a listed build gets the critical panel
    // even when it is barely behind. The list is consulted only for builds older than the latest.
    // No branch here calls LoadNext, so the title stays up with its panel.
    if (std::ranges::find(updateNeedVersions, Data::version) != updateNeedVersions.end()) {
        ShowCriticalUpdateMessage();
    } else if (difference < kMustUpdateDifference) {
        // A gap of exactly kMustUpdateDifference already falls to the stronger prompt.
        ShowUpdatePrompt();
    } else {
        ShowUpdatePromptPoweful();
    }
}

int CtrTitle::IsVersionDifference(const std::string& appVersion, const std::string& serverVersion) {
    return ConvertVersionStringToNumber(serverVersion) - ConvertVersionStringToNumber(appVersion);
}

int CtrTitle::ConvertVersionStringToNumber(const std::string& version) {
    // The -1 stands for text that VersionNumber cannot read.
    return VersionNumber(version).value_or(-1);
}

void CtrTitle::ShowCriticalUpdateMessage() {
    dv::Log::Info("Critical Update Required: Please update to continue playing.");
    Show(ForceUpdatePanel);
}

void CtrTitle::ShowUpdatePrompt() {
    dv::Log::Info("Update Available: A new version is available. Please update.");
    Show(DefaultUpdatePanel);
}

void CtrTitle::ShowUpdatePromptPoweful() {
    dv::Log::Info("Update Available: A new version is available. Please update.");
    Show(MustUpdatePanel);
}

void CtrTitle::AppUpdate() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    dv::Url::Open(Data::url_app);
}

void CtrTitle::LoadNext() {
    // Both the normal path and the fallbacks come through here, so a first run reaches the
    // tutorial even when the version check fails.
    if (!GameData::notFirstTimeRun) {
        FirstRun();
        return;
    }
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(Data::scene_home, false);
}

void CtrTitle::FirstRun() {
    // Set before the scene change, so a later LoadNext takes the normal home. Ball 0 is granted in
    // the same step, which gives a new player one to start with.
    GameData::notFirstTimeRun = true;
    GameData::setBallOwned(0, true);
    if (PlayManager* playManager = PlayManager::Instance())
        playManager->LoadScene(Data::scene_home_Tuto, false);
}
