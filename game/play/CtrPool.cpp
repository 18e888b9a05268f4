/*
 * Creates one pool per template when the scene object awakes, and finds the registered holder
 * through SceneRegistry on each call.
 */
#include "game/play/CtrPool.hpp"

#include "engine/core/Engine.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"

CtrPool* CtrPool::instance() {
    return SceneRegistry::Find<CtrPool>();
}

void CtrPool::Awake() {
    // Only the rocket is capped: one rocket on the field at a time.
    PoolManager::CreatePool(pBlockGroups, 20, false, 0);
    PoolManager::CreatePool(pComboEffect, 20, false, 0);
    PoolManager::CreatePool(pBlockDefault, 40, false, 0);
    PoolManager::CreatePool(pBlockAddBall, 14, false, 0);
    PoolManager::CreatePool(pFxBlockHit, 20, false, 0);
    PoolManager::CreatePool(pFxBlockBoom, 10, false, 0);
    PoolManager::CreatePool(pFxBallGet, 6, false, 0);
    // Passes true with a limit of 1, where the other pools pass false and 0.
    PoolManager::CreatePool(pRoket, 1, true, 1);
}
