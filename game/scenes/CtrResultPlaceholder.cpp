/*
 * Loads homeScene through PlayManager on a press; without one, nothing happens.
 */
#include "game/scenes/CtrResultPlaceholder.hpp"

#include "game/frame/PlayManager.hpp"

void CtrResultPlaceholder::Click_Home() {
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(homeScene, false);
}
