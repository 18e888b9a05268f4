#include "game/frame/FrameHooks.hpp"

#include "engine/core/Engine.hpp"

const FrameHooks& FrameHooks::Get() {
    // Outside a running engine there is nothing to call.
    static const FrameHooks none;
    if (!dv::Engine::exists()) return none;
    return dv::Engine::get().registry().value<FrameHooks>();
}
