#pragma once

#include "engine/core/Engine.hpp"

// The static `instance` of the play scene's controllers: the one component of type T in the loaded
// scenes, cached, and searched for again once the cached one has been destroyed.
template <class T>
T* SceneInstance(dv::Ref<T>& cache) {
    if (!cache) cache = dv::FindObjectOfType<T>();
    return cache.get();
}
