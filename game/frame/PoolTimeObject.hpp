#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

// A copy waiting for its timed give-back, and how long it waits. The copy is held weakly: whoever
// destroys it in the meantime leaves the pending give-back nothing to touch.
struct PoolTimeObject {
    dv::Ref<dv::GameObject> instance;
    float time = 0;
};
