#pragma once

#include "engine/core/Component.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/services/VersionDocument.hpp"

#include <memory>
#include <optional>
#include <string>

namespace dv {
class HttpRequest;
}

// The version check of a scene: fetches the version document once, reads it, and logs its verdict.
// It shows no panel and loads no scene; the title reads the same fetch (document, failure) to decide
// between going on and its update panels, so a start sends one request and reads it one way.
class VersionCheckLogic : public dv::Component {
  public:
    // Where the version document is; empty skips the check.
    std::string versionUrl;

    // The fetch gives up after this long without an answer.
    static constexpr double kFetchTimeoutSeconds = 5.0;

    void Start() override;
    void OnDestroy() override;

    // Starts the one fetch of the document (a second call changes nothing); fetched() turns true
    // once it has been read or has failed.
    void BeginFetch();
    bool fetched() const { return fetched_; }
    // Once fetched: the document with a readable newest version, or nothing.
    const std::optional<VersionDocument>& document() const { return document_; }
    // Once fetched without a document: why ("HTTP status 404", the transfer's error, the unreadable
    // value); empty when there was nothing to fetch (no address in this build).
    const std::string& failure() const { return failure_; }

    // Reads a fetched document into document() or failure().
    void ParseVersionInfo(const std::string& text);
    void HandleVersionCheck(const std::string& latestVersion, bool criticalUpdate);

  private:
    dv::Sequence FetchCo();
    dv::Sequence CheckCo();

    std::shared_ptr<dv::HttpRequest> request_;
    bool fetchStarted_ = false;
    bool fetched_ = false;
    std::optional<VersionDocument> document_;
    std::string failure_;
};
