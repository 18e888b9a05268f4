#include "game/home/LoadingAnimation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/home/LoadingCover.hpp"

LoadingAnimation* LoadingAnimation::Instance() {
    return SceneRegistry::Find<LoadingAnimation>();
}

void LoadingAnimation::Awake() {
    if (LoadingAnimation* first = Instance(); first && first != this) {
        dv::Destroy(&gameObject());
        return;
    }
    dv::DontDestroyOnLoad(gameObject());
    // Registered where it now lives, so the cover is found in every scene after this one.
    SceneRegistry::Register(*this);
    if (LoadingOn) LoadingOn->SetActive(true);
    Invoke(&LoadingAnimation::LoadingOnEnd, kOpeningSeconds);
}

void LoadingAnimation::LoadingOnEnd() {
    if (LoadingOn) LoadingOn->SetActive(false);
}

void LoadingAnimation::LoadScene() {
    if (!LoadingOff) return;
    if (!LoadingOff->activeSelf()) {
        LoadingOff->SetActive(true);
        return;
    }
    // Still clearing from the last change: close again from where it stands.
    if (auto* cover = LoadingOff->GetComponent<LoadingCover>()) cover->Play();
}
