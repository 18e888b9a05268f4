#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"

#include <string>
#include <vector>

class LoadingAnim;
class VersionCheckLogic;

namespace dv {
class GameObject;
}  // namespace dv

// The title scene: the spinner turns, the daily counters roll over, the scene's version check fetches
// the version document, and the app goes on to the home scene (the tutorial home on the very first run) or
// waits on one of the three update panels.
class CtrTitle : public CtrBase {
  public:
    dv::Ref<LoadingAnim> loadingAnim;
    // A newer version exists (1 to 7 steps ahead): update or go on.
    dv::Ref<dv::GameObject> DefaultUpdatePanel;
    // Far behind (8 steps or more): a stronger prompt, still with the choice to go on.
    dv::Ref<dv::GameObject> MustUpdatePanel;
    // This version is on the document's must-update list: the store is the only way on.
    dv::Ref<dv::GameObject> ForceUpdatePanel;
    // The scene's version check: its one fetch of the document is what the title decides on. Without
    // one the title goes on.
    dv::Ref<VersionCheckLogic> versionCheck;
    // A difference of this many version steps or more asks more firmly.
    static constexpr int kMustUpdateDifference = 8;

    void Start() override;

    // Goes on past the title. Public for the panels' "go on" buttons.
    void LoadNext();
    // The first run owns the first dragon and starts with the tutorial.
    void FirstRun();
    // Waits for the version check's fetch, then decides on what it read.
    dv::Sequence CheckForUpdates();
    void HandleVersionCheck(const std::string& latestVersion,
                            const std::vector<std::string>& updateNeedVersions);
    // The document's version number minus the app's: positive when the document is newer, zero when
    // they match, negative when this build is newer than the document. Both must be version strings.
    static int IsVersionDifference(const std::string& appVersion, const std::string& serverVersion);
    // Only for version strings (see IsVersionString); anything else gives -1.
    static int ConvertVersionStringToNumber(const std::string& version);
    void ShowCriticalUpdateMessage();
    void ShowUpdatePrompt();
    void ShowUpdatePromptPoweful();
    // The update panels' button: opens the store page and stays on the title.
    void AppUpdate();

  private:
    dv::Sequence StartCo();
};
