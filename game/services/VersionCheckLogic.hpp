#pragma once

#include "engine/core/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <memory>
#include <string>

namespace dv {
class HttpRequest;
}

// A quieter version check for any scene object that carries it: fetches the same document as the
// title and only logs what it finds. It shows no panel and loads no scene.
class VersionCheckLogic : public dv::Component {
  public:
    // Where the version document is; empty skips the check.
    std::string versionUrl;

    void Start() override;
    void OnDestroy() override;

    void ParseVersionInfo(const std::string& text);
    void HandleVersionCheck(const std::string& latestVersion, bool criticalUpdate);

  private:
    dv::Sequence CheckCo();

    std::shared_ptr<dv::HttpRequest> request_;
};
