#pragma once

#include "engine/platform/GameService.hpp"

namespace dv {

// The desktop stand-in: never signed in; a sign-in fails on the next frame (from a sequence of a hidden
// object in the persistent scene). Without a running engine there is no next frame, so the failure is
// answered at once and logged.
class GameServiceStandIn : public GameServiceBackend {
  public:
    static GameServiceStandIn& Instance();

    bool IsSignedIn() const override { return false; }
    void SignIn(std::function<void(bool success)> done) override;
    void ShowLeaderboard() override;
};

}  // namespace dv
