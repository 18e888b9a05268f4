#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

#include <mutex>
#include <string>

// Base of the game's managers: the one component of type T, found in the loaded scenes or created on
// first use, kept across scene loads and handed out by Instance(). T derives from Singleton<T> and
// names itself for the logs and its object:
//
//     class PlayManager : public Singleton<PlayManager> {
//     public:
//         static constexpr const char* kTypeName = "PlayManager";
//     };
//
// Destroying the instance (which happens when the app quits) closes the door for good: from then on
// Instance() warns and answers null rather than bring a manager back to life during teardown.
// A T that overrides OnDestroy calls Singleton<T>::OnDestroy().
//
// The instance and the closed door are the running engine's (its registry), not statics: a new
// engine starts with neither.
template <class T>
class Singleton : public dv::Component {
  public:
    static T* Instance();

  protected:
    void OnDestroy() override {
        if (dv::Engine::exists()) dv::Engine::get().registry().value<Door>().applicationIsQuitting = true;
    }

  private:
    // Kept in the engine's registry beside the instance itself.
    struct Door {
        bool applicationIsQuitting = false;
    };

    // Recursive: creating T runs T's Awake inside the lookup, and a manager whose creation reaches
    // for its own Instance() (the overlay it builds reads the manager back) must get the object being
    // created, not a deadlock.
    static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    if (!dv::Engine::exists()) return nullptr;
    dv::Registry& registry = dv::Engine::get().registry();
    if (registry.value<Door>().applicationIsQuitting) {
        dv::Log::Warning(std::string("[Singleton] Instance '") + T::kTypeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* known = registry.find<T>()) return known;
    T* found = dv::FindObjectOfType<T>();
    if (found) registry.add<T>(*found);
    if (dv::FindObjectsOfType<T>().size() > 1) {
        dv::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning the scene might fix it.");
    } else if (!found) {
        dv::GameObject* singleton = dv::GameObject::Create(std::string("(Singleton) ") + T::kTypeName);
        T* created = singleton->AddComponent<T>();
        // The component's Awake may already have found and stored it; either way it is this one.
        registry.add<T>(*created);
        dv::DontDestroyOnLoad(*singleton);
    }
    return registry.find<T>();
}
