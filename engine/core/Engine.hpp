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
    virtual void onPollEvents() {}
    // After this frame's input events were applied (Input::BeginFrame), before any fixed step.
    virtual void onInput(const std::vector<Input::Event>&) {}
    // After every component's FixedUpdate: the physics step and its contact handlers.
    virtual void onFixedStep(float) {}
    // After Update and the timed sequences: tweens.
    virtual void onAfterSequences() {}
    // After LateUpdate.
    virtual void onRender() {}
    // After the deferred destroys of the frame.
    virtual void onEndFrame() {}
    // A scene is about to be unloaded (its objects are still alive).
    virtual void onSceneUnloading(Scene&) {}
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

    static Engine& get();
    static bool exists();

    // --- the frame ---
    // input -> fixed steps (FixedUpdate, physics) -> Update -> sequences -> tweens -> LateUpdate
    // -> render -> deferred destroys -> scene activation.
    void tick(double realDelta);
    // Test and headless helper: `frames` frames of `dt` each.
    void runFrames(int frames, double dt = 1.0 / 60.0);
    void runSeconds(double seconds, double dt = 1.0 / 60.0);

    void requestQuit() { quitRequested_ = true; }
    // Tell every active component about the app's focus, background state or coming quit.
    void sendApplicationFocus(bool hasFocus);
    void sendApplicationPause(bool pauseStatus);
    void sendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

    // --- systems ---
    template <class T>
    T* addSystem(std::unique_ptr<T> system) {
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
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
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
    void beginConstruction() { ++constructionDepth_; }
    void endConstruction();

    // Every live component of exactly this type, or of a type derived from it (that type's list
    // first, then the lists of the classes that convert to it).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(typeid(T), includeInactive, &converts<T>, [&](Component* c) {
            out.push_back(componentCast<T>(c));
            return true;
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        // The first of exactly this type ends the walk; base types are only scanned when none is live.
        collect(typeid(T), includeInactive, &converts<T>, [&](Component* c) {
            found = componentCast<T>(c);
            return false;
        });
        return found;
    }
    GameObject* findGameObject(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // What lives as long as this engine and no longer (managers, the state carried between scenes).
    Registry& registry() { return registry_; }

    SequenceRunner& sequences() { return sequences_; }
    std::size_t liveComponentCount() const { return liveComponents_; }

    // --- used by GameObject and Component ---
    void onComponentAdded(Component* component);
    void activate(Component* component);
    void deactivate(Component* component);

  private:
    template <class F>
    void forEachSystem(F&& f);
    template <class T>
    static bool converts(Component* c) {
        return componentCast<T>(c) != nullptr;
    }
    // Calls f for each usable component of `type`, then of each other class for which `converts`
    // answers yes (asked once per class), until f answers false.
    void collect(const std::type_info& type, bool includeInactive, bool (*converts)(Component*),
                 const std::function<bool(Component*)>& f) const;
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
        Engine::get().registerScene(std::move(name), std::move(builder));
    }
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name) {
        return Engine::get().LoadScene(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::get().LoadSceneAsync(name);
    }
    static Scene& GetActiveScene() { return Engine::get().activeScene(); }
};

inline void DontDestroyOnLoad(GameObject& object) {
    Engine::get().DontDestroyOnLoad(object);
}
inline void Destroy(GameObject* object, double delaySeconds = 0) {
    Engine::get().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
    Engine::get().Destroy(component);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::get().FindObjectsOfType<T>(includeInactive);
}

// Builds objects with their lifecycle held back until the scope ends (a builder's wiring is in place
// before any Awake runs).
class ConstructionScope {
  public:
    ConstructionScope() { Engine::get().beginConstruction(); }
    ~ConstructionScope() { Engine::get().endConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace dv
