#include "game/services/VersionCheckLogic.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Http.hpp"
#include "game/frame/Data.hpp"
#include "game/services/CtrTitle.hpp"
#include "game/services/VersionDocument.hpp"

void VersionCheckLogic::Start() {
    StartSequence(CheckCo());
}

void VersionCheckLogic::OnDestroy() {
    if (request_) request_->cancel();
}

dv::Sequence VersionCheckLogic::CheckCo() {
    if (versionUrl.empty()) {
        dv::Log::Info("No version document address in this build: the version check is skipped.");
        co_return;
    }
    request_ = dv::Http::Get(versionUrl, CtrTitle::kFetchTimeoutSeconds);
    const std::shared_ptr<dv::HttpRequest> request = request_;
    auto done = [request] { return request->isDone(); };
    co_await dv::WaitUntil(done);
    request_.reset();

    const dv::HttpResult& result = request->result();
    if (const std::string error = VersionFetchError(result); !error.empty()) {
        dv::Log::Error("Failed to fetch version information: " + error);
        co_return;
    }
    ParseVersionInfo(result.body);
}

void VersionCheckLogic::ParseVersionInfo(const std::string& text) {
    dv::Log::Info("origin = " + text);
    const VersionDocument document = VersionDocument::Read(text);
    if (!IsVersionString(document.latestVersion)) {
        dv::Log::Warning("Failed to fetch version information: latest_version \"" + document.latestVersion +
                         "\" is not MAJOR.MINOR.PATCH");
        return;
    }
    bool critical = false;
    if (document.criticalUpdate) {
        const std::optional<bool> flag = ReadVersionFlag(*document.criticalUpdate);
        if (!flag) {
            dv::Log::Warning("Failed to fetch version information: critical_update \"" +
                             *document.criticalUpdate + "\" is not true or false");
            return;
        }
        critical = *flag;
    }
    HandleVersionCheck(document.latestVersion, critical);
}

void VersionCheckLogic::HandleVersionCheck(const std::string& latestVersion, bool criticalUpdate) {
    dv::Log::Info("version = " + latestVersion + "   updateNeed = " + (criticalUpdate ? "True" : "False"));
    dv::Log::Info("current version = " + Data::version);
    if (latestVersion == Data::version) return;
    if (criticalUpdate) {
        dv::Log::Info("Critical Update Required: Please update to continue playing.");
    } else {
        dv::Log::Info("Update Available: A new version is available. Please update.");
    }
}
