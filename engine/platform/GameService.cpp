#include "engine/platform/GameService.hpp"

#include "engine/platform/GameServiceStandIn.hpp"

namespace dv {
namespace {

std::shared_ptr<GameServiceBackend>& InstalledBackend() {
    static std::shared_ptr<GameServiceBackend> backend;
    return backend;
}

}  // namespace

bool GameService::IsSignedIn() {
    return Backend().IsSignedIn();
}
void GameService::SignIn(std::function<void(bool success)> done) {
    Backend().SignIn(std::move(done));
}
void GameService::ShowLeaderboard() {
    Backend().ShowLeaderboard();
}

GameServiceBackend& GameService::Backend() {
    // A reference from here stays good only while that backend remains installed or owned
    // elsewhere.
    auto& installed = InstalledBackend();
    if (installed) return *installed;
    return GameServiceStandIn::Instance();
}

void GameService::SetBackend(std::shared_ptr<GameServiceBackend> backend) {
    InstalledBackend() = std::move(backend);
}

}  // namespace dv
