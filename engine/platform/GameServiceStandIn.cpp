/*
 * Answers game service calls on a machine that has no such service. A sign-in with a callback is
 * passed to a sequence on a lazily created host component, which reports failure a frame later;
 * with no engine the callback runs inside the call.
 */
#include "engine/platform/GameServiceStandIn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace dv {
namespace {

class GameServiceStandInHost : public Component {
  public:
    // The callback is taken by value, so the coroutine keeps its own copy across the wait.
    static Sequence AnswerNextFrame(std::function<void(bool)> done) {
        co_await NextFrame();
        done(false);
    }
};

GameServiceStandInHost* Host() {
    // Kept between calls, so later sign-ins reuse the host while the reference holds.
    static Ref<GameServiceStandInHost> host;
    if (host) return host.get();
    if (!Engine::exists()) return nullptr;
    GameObject* go = Engine::get().persistentScene().CreateGameObject("GameServiceStandIn");
    host = go->AddComponent<GameServiceStandInHost>();
    return host.get();
}

}  // namespace

GameServiceStandIn& GameServiceStandIn::Instance() {
    static GameServiceStandIn instance;
    return instance;
}

void GameServiceStandIn::SignIn(std::function<void(bool success)> done) {
    Log::Info("Game service stand-in: sign-in is not available on this machine");
    if (!done) return;
    if (GameServiceStandInHost* host = Host()) {
        host->StartSequence(GameServiceStandInHost::AnswerNextFrame(std::move(done)));
    } else {
        Log::Warning("Game service stand-in: no engine is running; the sign-in fails at once");
        done(false);
    }
}

void GameServiceStandIn::ShowLeaderboard() {
    Log::Info("Game service stand-in: no leaderboard, the player is not signed in");
}

}  // namespace dv
