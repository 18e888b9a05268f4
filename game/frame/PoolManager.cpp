/*
 * Finds the pool for a template or a copy in the active scene's list and passes the request on to
 * it. A template is matched by its pointer, a copy by searching the in-use lists of the pools.
 * CreatePool does not insert the new pair itself: the pool's StartUp calls back into Add, which
 * does. Lookups from outside first drop the entries of destroyed pools, so no request reaches a
 * pool that is going away.
 */
#include "game/frame/PoolManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/frame/Pool.hpp"

#include <algorithm>
#include <string>

namespace {

// The scene registry's slot for the map.
struct ScenePools {
    PoolManager::Registry pools;
};

}  // namespace

PoolManager::Registry& PoolManager::Pools() {
    return dv::Engine::get().activeScene().registry().value<ScenePools>().pools;
}

void PoolManager::OnDestroy() {
    // Looks in this object's own scene, which need not be the active one by now, and uses
    // findValue so that teardown does not create a map just to clear it.
    if (auto* held = gameObject().scene().registry().findValue<ScenePools>()) held->pools.clear();
}

const PoolManager::Registry& PoolManager::registry() {
    ForgetDestroyedPools();
    return Pools();
}

void PoolManager::CreatePool(const dv::PrefabRef& prefab, int preLoad, bool limit, int maxCount) {
    if (!prefab) {
        dv::Log::Error("Pool Manager can't create a Pool without a prefab.");
        return;
    }
    ForgetDestroyedPools();
    // The existing pool keeps its settings; the new `preLoad` and cap are not merged into it.
    if (FindPool(prefab.get())) {
        dv::Log::Error("Pool Manager already contains Pool for prefab: " + prefab->name);
        return;
    }
    dv::GameObject* holder = dv::GameObject::Create("Pool " + prefab->name);
    // Attaching runs the pool's start-up once with no template; it waits for the fields below.
    Pool* pool = holder->AddComponent<Pool>();
    pool->prefab = prefab;
    pool->preLoad = preLoad;
    pool->limit = limit;
    pool->maxCount = maxCount;
    pool->StartUp();
}

dv::GameObject* PoolManager::Spawn(const dv::PrefabRef& prefab, dv::Vec3 position, float rotation) {
    if (!prefab) {
        dv::Log::Error("Pool Manager can't spawn without a prefab.");
        return nullptr;
    }
    ForgetDestroyedPools();
    if (!FindPool(prefab.get())) {
        dv::Log::Info("Prefab not found in existing pool: " + prefab->name + " New Pool has been created.");
        // A pool made on demand preloads nothing and has no cap, so its first copy is instantiated
        // by the Spawn below.
        CreatePool(prefab, 0, false, 0);
    }
    // Looked up afresh because CreatePool returns nothing; the entry exists only if the pool
    // registered itself through Add.
    Pool* pool = FindPool(prefab.get());
    return pool ? pool->Spawn(position, rotation) : nullptr;
}

void PoolManager::Despawn(dv::GameObject* instance, float time) {
    Pool* pool = GetPool(instance);
    // GetPool has already logged the error, for null, for a foreign object and for a copy given
    // back before.
    if (!pool) return;
    if (time > 0) {
        pool->Despawn(instance, time);
    } else {
        pool->Despawn(instance);
    }
}

Pool* PoolManager::GetPool(dv::GameObject* instance) {
    ForgetDestroyedPools();
    if (instance) {
        for (auto& [prefab, pool] : Pools()) {
            const auto& inUse = pool->active;
            // Walks the copies in use pool by pool, so the cost grows with how many are out.
            if (std::any_of(inUse.begin(), inUse.end(), [&](const auto& copy) { return copy == instance; })) {
                return pool.get();
            }
        }
    }
    dv::Log::Error("PoolManager couldn't find Pool for instance: " + (instance ? instance->name() : "null"));
    return nullptr;
}

void PoolManager::Add(Pool* pool) {
    if (!pool) return;
    ForgetDestroyedPools();
    if (!pool->prefab) {
        dv::Log::Error("Prefab of pool: " + pool->gameObject().name() +
                       " is empty! Can't add pool to Pools Dictionary.");
        return;
    }
    // Keeps one entry per template: the first pool registered goes on answering for it.
    if (FindPool(pool->prefab.get())) {
        dv::Log::Error("Pool with prefab " + pool->prefab->name +
                       " has already been added to Pools Dictionary.");
        return;
    }
    Pools().emplace_back(pool->prefab, pool);
}

void PoolManager::DestroyAllInactive(bool limitToPreLoad) {
    ForgetDestroyedPools();
    for (auto& [prefab, pool] : Pools()) pool->DestroyUnused(limitToPreLoad);
}

Pool* PoolManager::FindPool(const dv::Prefab* prefab) {
    for (auto& [key, pool] : Pools()) {
        // Compares identity, not names: two templates with the same name get separate pools.
        if (key.get() == prefab && pool) return pool.get();
    }
    return nullptr;
}

void PoolManager::ForgetDestroyedPools() {
    std::erase_if(Pools(),
                  [](const auto& entry) { return !entry.second || entry.second->isPendingDestroy(); });
}
