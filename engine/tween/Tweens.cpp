/*
 * Forwards the static tween calls to the one TweenSystem held by the running engine. Start goes
 * through System, which creates that system on demand. Kills and queries go through Find instead,
 * and answer 0 or false when it yields null.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace dv {

TweenSystem& Tweens::System() {
    Engine& engine = Engine::get();
    if (auto* system = engine.system<TweenSystem>()) return *system;
    return *engine.addSystem(std::make_unique<TweenSystem>());
}

TweenSystem* Tweens::Find() {
    // The exists test comes first so that Engine::get is reached only while there is an engine.
    return Engine::exists() ? Engine::get().system<TweenSystem>() : nullptr;
}

TweenHandle Tweens::Start(TweenSpec def) {
    // Checked here because System calls Engine::get without testing for an engine.
    if (!Engine::exists()) {
        Log::Error("Tween refused: no engine is running");
        return {};
    }
    return System().Start(std::move(def));
}

int Tweens::Kill(const void* target, bool complete) {
    TweenSystem* system = Find();
    return system ? system->Kill(target, complete) : 0;
}

int Tweens::KillById(std::string_view id, bool complete) {
    TweenSystem* system = Find();
    return system ? system->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = Find();
    return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const void* target) {
    TweenSystem* system = Find();
    return system && system->IsTweening(target);
}

int Tweens::ActiveCount() {
    TweenSystem* system = Find();
    return system ? system->activeCount() : 0;
}

}  // namespace dv
