/*
 * Connects a scene controller to the managers; each step is skipped when its manager has no
 * instance.
 */
#include "game/frame/CtrBase.hpp"

#include "game/frame/GameManager.hpp"
#include "game/frame/PlayManager.hpp"

void CtrBase::Awake() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->currentBase(this);
}

void CtrBase::Start() {
    if (GameManager* gameManager = GameManager::Instance()) gameManager->SetSystem();
}
