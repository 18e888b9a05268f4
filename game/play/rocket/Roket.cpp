/*
 * Launches a pooled rocket, times its flight and hands each contact to the object it met. SetRoket
 * has to be called for every launch, since it clears the flag left by the last flight and starts a
 * new timer. Hits do not end the flight.
 */
#include "game/play/rocket/Roket.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/play/block/BlockBall.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/stages/EnemyHitPoint.hpp"

void Roket::SetRoket() {
    if (!rb) rb = GetComponent<dv::Rigidbody2D>();
    isDestory = false;
    // An impulse changes the speed by 18 divided by the mass at once, so a body of mass 2 gains 9
    // units per second.
    if (rb) rb->AddForce(transform().up() * kImpulse, dv::ForceMode2D::Impulse);
    StartSequence(CheckTimerCo());
}

dv::Sequence Roket::CheckTimerCo() {
    co_await dv::Wait(kLifeSeconds);
    if (isDestory) co_return;
    isDestory = true;
    PoolManager::Despawn(&gameObject());
}

void Roket::OnTriggerEnter2D(dv::Collider2D& other) {
    // One contact may answer to more than one test: each is checked on its own.
    dv::GameObject& hit = other.gameObject();
    if (hit.CompareTag("Block")) {
        if (auto* block = hit.GetComponent<BlockBase>()) {
            block->Destory();
            GameData::NumberOfDestroBlockBySkill += 1;
        }
    }
    if (hit.CompareTag("AddBall")) {
        if (auto* cell = hit.GetComponent<BlockBall>()) cell->AddBall();
    }
    if (hit.CompareTag("TopTrigger")) {
        if (auto* enemy = hit.GetComponent<EnemyHitPoint>()) enemy->SkillCollision(transform().position());
    }
}
