/*
 * Binds the frame's hook table, held in the engine's registry, to the game's concrete screens and
 * managers. The functions capture nothing and look up what they need at call time, so they can be
 * installed before those objects exist. Where a singleton or the overlay template is missing, the
 * call does nothing or returns null.
 */
#include "game/ScreenHooks.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/frame/FrameHooks.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/LoadingAnimation.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/Localpush.hpp"

void InstallScreenHooks(dv::Engine& engine) {
    FrameHooks& hooks = engine.registry().value<FrameHooks>();
    hooks.createCommonUI = [](dv::Transform& parent) -> dv::Ref<CommonUI> {
        dv::PrefabRef prefab = dv::Resources::Load(kCommonUITemplate);
        if (!prefab) return nullptr;
        dv::GameObject* overlay = dv::Instantiate(*prefab, dv::Vec3{0, 0, 0}, 0.0f);
        dv::Ref<CommonUI> commonUI = overlay->GetComponent<CommonUI>();
        // The overlay draws in screen space, so there is no render camera to hand it.
        overlay->transform().SetParent(&parent, false);
        return commonUI;
    };
    hooks.showLoadingCover = [] {
        if (LoadingAnimation* loading = LoadingAnimation::Instance()) loading->LoadScene();
    };
    hooks.spendPlay = [] {
        if (LimitManager* limit = LimitManager::Instance()) limit->TryPlayGame();
    };
    hooks.addNotifications = [](dv::GameObject& manager) {
        // Calling the hook again on the same manager adds no second Localpush.
        if (!manager.GetComponent<Localpush>()) manager.AddComponent<Localpush>();
    };
    hooks.showToast = [](const std::string& text, float seconds) {
        PlayManager* playManager = PlayManager::Instance();
        // Text sent before the manager has its overlay is dropped, not queued.
        if (playManager && playManager->commonUI) playManager->commonUI->SetToast(text, seconds);
    };
}
