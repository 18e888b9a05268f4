#pragma once

#include "engine/core/Input.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/sequence/SequenceRunner.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace dv {

class Engine;
struct Prefab;

// A subsystem that takes part in the frame (physics, tweens, rendering, the UI event system...).
// Each hook is called at its place in the frame, in the order the systems were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Before input is applied: the window layer pumps its events into Input here.
    virtual void OnPollEvents() {}
    // After this frame's input events were applied (Input::BeginFrame), before any fixed step.
    virtual void OnInput(const std::vector<Input::Event>&) {}
    // After every component's FixedUpdate: the physics step and its contact handlers.
    virtual void OnFixedStep(float) {}
    // After Update and the timed sequences: tweens.
    virtual void OnAfterSequences() {}
    // After LateUpdate.
    virtual void OnRender() {}
    // After the deferred destroys of the frame.
    virtual void OnEndFrame() {}
    // A scene is about to be unloaded (its objects are still alive).
    virtual void OnSceneUnloading(Scene&) {}
};

// Progress of a scene load that runs over several frames.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;  // 0..0.9 while loading, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // no scene of that name
};

using SceneBuilder = std::function<void(Scene&)>;

// The runtime: scenes, the component registry, the frame loop. One per process (tests make one per
// test); the static facades (Time, SceneManager, Instantiate, Destroy...) reach the running one.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- the frame ---
    // input -> fixed steps (FixedUpdate, physics) -> Update -> sequences -> tweens -> LateUpdate
    // -> render -> deferred destroys -> scene activation.
    void Tick(double realDelta);
    // Test and headless helper: `frames` frames of `dt` each.
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    void RunSeconds(double seconds, double dt = 1.0 / 60.0);

    void RequestQuit() { quitRequested_ = true; }
    // Tell every active component about the app's focus, background state or coming quit.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool pauseStatus);
    void SendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

    // --- systems ---
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(system));
        ++systemsVersion_;
        return raw;
    }
    // Asked for on every tween and contact: the answer is remembered per type until this engine adds a
    // system or another engine asks.
    template <class T>
    T* system() const {
        struct Remembered {
            std::uint64_t engine = 0, version = 0;
            T* system = nullptr;
        };
        static Remembered remembered;
        if (remembered.engine == serial_ && remembered.version == systemsVersion_) return remembered.system;
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        T* found = it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
        remembered = {serial_, systemsVersion_, found};
        return found;
    }

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Replaces the active scene at the end of this frame.
    std::shared_ptr<AsyncOperation> LoadScene(std::string_view name);
    // Loads over a few frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);
    bool isLoadingScene() const { return pendingLoad_ != nullptr; }

    // --- objects ---
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component);
    // Now, not at the end of the frame; for teardown and tools.
    void DestroyImmediate(GameObject* object);

    // Awake/OnEnable of components created inside a builder wait until the outermost batch ends.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // Every live component of exactly this type, or of a type derived from it (registry first,
    // then a scan for base types).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(std::type_index(typeid(T)), includeInactive, isA<T>, [&](Component* c, bool exact) {
            if (auto* t = exact ? static_cast<T*>(c) : dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        // The first of exactly this type ends the walk; base types are only scanned when none is live.
        collect(std::type_index(typeid(T)), includeInactive, isA<T>, [&](Component* c, bool exact) {
            found = exact ? static_cast<T*>(c) : dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    GameObject* FindGameObject(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // What lives as long as this engine and no longer (managers, the state carried between scenes).
    Registry& registry() { return registry_; }

    SequenceRunner& sequences() { return sequences_; }
    std::size_t liveComponentCount() const { return liveComponents_; }

    // --- used by GameObject and Component ---
    void onComponentAdded(Component* component, std::type_index type);
    void activate(Component* component);
    void deactivate(Component* component);

  private:
    template <class F>
    void forEachSystem(F&& f);
    // Calls f(component, isExactlyThatType) for each usable component until f answers false.
    // Whether a component is a T (or derives from it): asked once per pair of types, see collect.
    template <class T>
    static bool isA(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    void collect(std::type_index type, bool includeInactive, bool (*isType)(Component*),
                 const std::function<bool(Component*, bool)>& f) const;
    void runStarts();
    void flushDestroys();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* component);
    void forget(Component* component);
    void advanceSceneLoad();
    void activateScene(const std::string& name);
    void compactBehaviours();

    static inline Engine* current_ = nullptr;
    static inline std::uint64_t nextSerial_ = 1;
    const std::uint64_t serial_ = nextSerial_++;  // tells engines apart even at the same address
    std::uint64_t systemsVersion_ = 0;

    // Before the scenes: its values outlast every object's OnDestroy at teardown.
    Registry registry_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    int pendingLoadFrames_ = 0;

    // Components in Awake order; destroyed ones leave a null until compaction.
    std::vector<Component*> behaviours_;
    std::size_t nullBehaviours_ = 0;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    // For a looked-up type, which other attached types derive from it: every component in one of
    // byType_'s lists has exactly that list's type, so one answer holds for the whole list.
    mutable std::unordered_map<std::type_index, std::unordered_map<std::type_index, bool>> derives_;
    std::unordered_map<const Component*, std::type_index> typeOf_;
    std::size_t liveComponents_ = 0;

    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    int constructionDepth_ = 0;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    SequenceRunner sequences_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// --- Unity-like facades over the running engine ---
class SceneManager {
  public:
    static void Register(std::string name, SceneBuilder builder) {
        Engine::Get().RegisterScene(std::move(name), std::move(builder));
    }
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name) {
        return Engine::Get().LoadScene(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::Get().LoadSceneAsync(name);
    }
    static Scene& GetActiveScene() { return Engine::Get().activeScene(); }
};

inline void DontDestroyOnLoad(GameObject& object) {
    Engine::Get().DontDestroyOnLoad(object);
}
inline void Destroy(GameObject* object, double delaySeconds = 0) {
    Engine::Get().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
    Engine::Get().Destroy(component);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}

// Builds objects with their lifecycle held back until the scope ends (a builder's wiring is in place
// before any Awake runs).
class ConstructionScope {
  public:
    ConstructionScope() { Engine::Get().BeginConstruction(); }
    ~ConstructionScope() { Engine::Get().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace dv
