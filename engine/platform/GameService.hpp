#pragma once

#include <functional>
#include <memory>

namespace dv {

// What a platform game service (sign-in, leaderboards) implements.
class GameServiceBackend {
  public:
    virtual ~GameServiceBackend() = default;
    virtual bool IsSignedIn() const = 0;
    // `done(success)` comes on a later frame, never inside the call.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboard() = 0;
};

// The platform game service. On this machine there is none: the stand-in (GameServiceStandIn.hpp)
// answers "not signed in" and fails every sign-in.
class GameService {
  public:
    static bool IsSignedIn();
    static void SignIn(std::function<void(bool success)> done);
    // The platform's leaderboard screen; does nothing without a signed-in player.
    static void ShowLeaderboard();

    static GameServiceBackend& Backend();
    // Null sets the stand-in back.
    static void SetBackend(std::shared_ptr<GameServiceBackend> backend);
};

}  // namespace dv
