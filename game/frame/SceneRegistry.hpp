#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

// How the game's static lookups find things. Nothing is cached in a static: a controller's
// `instance()` reads the registry of the scene that owns it, and state that must outlive a scene
// (the run settings carried from the menus into play, the managers) lives in the engine's registry.
// Both die with their scene or engine, so a test that makes a fresh engine starts from nothing.
//
// A scene builder registers each controller it creates, once its fields are wired; the controller's
// `instance()` reads it back; anything made later at run time registers where it is made:
//
//     auto* ui = scene.CreateGameObject("CtrUI")->AddComponent<CtrUI>();
//     SceneRegistry::Register(*ui);                                 // in the builder
//     CtrUI* CtrUI::instance() { return SceneRegistry::Find<CtrUI>(); }
//
// An unregistered controller is not found: register it where it is created, not at the lookup. A
// subclass (a test's stand-in) registers as the type it is looked up by: Register<CtrUI>(*stub). An
// interface another folder looks up is registered with its component: Register<StageField>(*game,
// *game); a controller found under several types says so in a Register of its own (CtrGame::Register).
namespace SceneRegistry {

// Makes `controller` the one T of the scene its object belongs to (the last registered wins).
template <class T>
T& Register(T& controller) {
    controller.gameObject().scene().registry().template add<T>(controller);
    return controller;
}

// Makes `answer`, an interface that `owner` implements, the one T of the owner's scene.
template <class T>
T& Register(T& answer, dv::Component& owner) {
    owner.gameObject().scene().registry().template add<T>(answer, owner);
    return answer;
}

// Forgets `controller` when it is still T's entry; a controller that leaves before its scene does.
template <class T>
void Unregister(const T& controller) {
    controller.gameObject().scene().registry().template remove<T>(controller);
}

// The T registered in the active scene, else in the persistent one; null when there is none, it was
// destroyed, or no engine runs.
template <class T>
T* Find() {
    if (!dv::Engine::exists()) return nullptr;
    dv::Engine& engine = dv::Engine::get();
    if (T* found = engine.activeScene().registry().template find<T>()) return found;
    return engine.persistentScene().registry().template find<T>();
}

// State of type T that lives as long as the running engine, made on first use.
template <class T>
T& EngineState() {
    return dv::Engine::get().registry().template value<T>();
}

}  // namespace SceneRegistry
