/*
 * Zeroes the six run counters of PlayManager when the scene wakes and loads nextScene when the run
 * is finished; without a PlayManager both steps do nothing.
 */
#include "game/scenes/CtrPlayPlaceholder.hpp"

#include "game/frame/PlayManager.hpp"

void CtrPlayPlaceholder::Awake() {
    PlayManager* playManager = PlayManager::Instance();
    if (!playManager) return;
    playManager->countPlay = 0;
    playManager->countBreakeBrick = 0;
    playManager->countAllClear = 0;
    playManager->countLuckyBonus = 0;
    playManager->countHighestCombo = 0;
    playManager->score = 0;
}

void CtrPlayPlaceholder::Click_Finish() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(nextScene, false);
}
