#include "game/home/LoadingAnimation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/home/LoadingCover.hpp"

void LoadingAnimation::Awake() {
    if (_instance && _instance.get() != this) {
        dv::Destroy(&gameObject());
        return;
    }
    _instance = this;
    dv::DontDestroyOnLoad(gameObject());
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
