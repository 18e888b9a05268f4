#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

#include <mutex>
#include <string>

// Test support shared by every Singleton<T>: each T that has been used registers how to forget its
// statics, so a test that starts a fresh engine can start from "never created" for all of them.
class SingletonRegistry {
  public:
    static void ResetAllForTests();
    static void add(void (*reset)());
};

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
template <class T>
class Singleton : public dv::Component {
  public:
    static T* Instance();

    // Forgets the instance and reopens the door; for tests that start a fresh engine.
    static void ResetForTests() {
        _instance.reset();
        applicationIsQuitting = false;
    }

  protected:
    void OnDestroy() override {
        registerForTests();
        applicationIsQuitting = true;
    }

  private:
    static void registerForTests() {
        static const bool registered = (SingletonRegistry::add(&Singleton::ResetForTests), true);
        (void)registered;
    }

    static inline dv::Ref<T> _instance;
    // Recursive: creating T runs T's Awake inside the lookup, and a manager whose creation reaches
    // for its own Instance() (the overlay it builds reads the manager back) must get the object being
    // created, not a deadlock.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    registerForTests();
    if (applicationIsQuitting) {
        dv::Log::Warning(std::string("[Singleton] Instance '") + T::kTypeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
        _instance = dv::FindObjectOfType<T>();
        if (dv::FindObjectsOfType<T>().size() > 1) {
            dv::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
        } else if (!_instance) {
            dv::GameObject* singleton = dv::GameObject::Create(std::string("(Singleton) ") + T::kTypeName);
            T* created = singleton->AddComponent<T>();
            // The component's Awake may already have found and stored it; either way it is this one.
            _instance = created;
            dv::DontDestroyOnLoad(*singleton);
        }
    }
    return _instance.get();
}
