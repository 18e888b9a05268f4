/*
 * Runs the fetch in one sequence and the verdict in another that waits for it. BeginFetch starts
 * FetchCo, which hands the body to ParseVersionInfo, and CheckCo waits on fetched_ before it logs.
 * BeginFetch guards itself, so another caller may ask for the fetch before or after Start and
 * share its result.
 */
#include "game/services/VersionCheckLogic.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Http.hpp"
#include "game/frame/Data.hpp"

void VersionCheckLogic::Start() {
    StartSequence(CheckCo());
}

void VersionCheckLogic::OnDestroy() {
    // The worker would otherwise keep waiting on the network after the scene is gone.
    if (request_) request_->cancel();
}

void VersionCheckLogic::BeginFetch() {
    if (fetchStarted_) return;
    fetchStarted_ = true;
    if (versionUrl.empty()) {
        dv::Log::Info("No version document address in this build: the version check is skipped.");
        // Finished with neither a document nor a failure, so CheckCo ends without logging an
        // error.
        fetched_ = true;
        return;
    }
    // An inactive checker cannot wait on the network; the title must still go on.
    if (!StartSequence(FetchCo()).isRunning()) {
        failure_ = "the version check is inactive";
        fetched_ = true;
    }
}

dv::Sequence VersionCheckLogic::FetchCo() {
    request_ = dv::Http::Get(versionUrl, kFetchTimeoutSeconds);
    // The local copy, shared with the lambda, keeps the request alive for `result` below once
    // request_ is reset.
    const std::shared_ptr<dv::HttpRequest> request = request_;
    auto done = [request] { return request->isDone(); };
    co_await dv::WaitUntil(done);
    request_.reset();
    // Nothing below suspends, so document_ or failure_ is filled in before this sequence gives up
    // control.
    fetched_ = true;
    const dv::HttpResult& result = request->result();
    if (std::string error = VersionFetchError(result); !error.empty()) {
        failure_ = std::move(error);
        co_return;
    }
    ParseVersionInfo(result.body);
}

// Ends with exactly one of document_ and failure_ set, even when called again with another text,
// because each path clears what the other sets.
void VersionCheckLogic::ParseVersionInfo(const std::string& text) {
    dv::Log::Info("origin = " + text);
    VersionDocument document = VersionDocument::Read(text);
    // Without a readable newest version there is nothing to compare: the same as no document.
    if (!IsVersionString(document.latestVersion)) {
        failure_ = "latest_version \"" + document.latestVersion + "\" is not MAJOR.MINOR.PATCH";
        document_.reset();
        return;
    }
    failure_.clear();
    document_ = std::move(document);
}

dv::Sequence VersionCheckLogic::CheckCo() {
    BeginFetch();
    auto fetched = [this] { return fetched_; };
    co_await dv::WaitUntil(fetched);
    if (!document_) {
        if (!failure_.empty()) dv::Log::Error("Failed to fetch version information: " + failure_);
        co_return;
    }
    // A missing critical_update line counts as not critical, while a line with an unreadable value
    // ends the check without a verdict.
    bool critical = false;
    if (document_->criticalUpdate) {
        const std::optional<bool> flag = ReadVersionFlag(*document_->criticalUpdate);
        if (!flag) {
            dv::Log::Warning("Failed to fetch version information: critical_update \"" +
                             *document_->criticalUpdate + "\" is not true or false");
            co_return;
        }
        critical = *flag;
    }
    HandleVersionCheck(document_->latestVersion, critical);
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
