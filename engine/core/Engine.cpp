/*
 * Runs the frame loop and controls the life of scenes, objects and components. tick takes a frame
 * through input, fixed steps, Update, sequences, LateUpdate and render, then does the deferred
 * work: destroys, scene activation and list compaction. Components enter through onComponentAdded,
 * are woken by activate, wait in pendingStart_ for runStarts, and leave through forget. Handlers
 * may create or destroy components in mid-pass, so the passes walk by index or over Refs, and
 * forget nulls slots in behaviours_ and pendingStart_ instead of erasing them.
 */
#include "engine/core/Engine.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cassert>

namespace dv {

namespace {
// A load reports progress over this many frames before it can activate.
constexpr int kAsyncLoadFrames = 3;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

Engine::Engine()
    : persistent_(std::make_unique<Scene>(kPersistentSceneName)),
      active_(std::make_unique<Scene>("Untitled")) {
    assert(current_ == nullptr && "one Engine at a time");
    // Both scenes are constructed before this line, so their constructors cannot reach the engine
    // through get().
    current_ = this;
    persistent_->loaded_ = true;
    active_->loaded_ = true;
    Time::Reset();
    Input::Reset();
}

// Objects die before the systems and the registry are cleared, and current_ is reset last, so
// OnDisable and OnDestroy handlers can still use the engine and what it holds.
Engine::~Engine() {
    tearingDown_ = true;
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        forEachSystem([&](EngineSystem& system) { system.onSceneUnloading(*scene); });
        // A copy, because destroyNow releases each root from the scene while this loop runs.
        auto roots = scene->roots_;
        for (auto* root : roots) destroyNow(root);
    }
    active_.reset();
    persistent_.reset();
    systems_.clear();
    registry_.clear();
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no Engine is running");
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

// ---------------------------------------------------------------- frame

template <class F>
void Engine::forEachSystem(F&& f) {
    // By index: a hook may add a system (the first tween, the first physics body).
    for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

// The order of the calls is the contract that handlers and systems rely on. The step count may be
// zero, in which case the frame goes straight on to Update.
void Engine::tick(double realDelta) {
    int steps = Time::BeginFrame(realDelta);
    forEachSystem([&](EngineSystem& system) { system.onPollEvents(); });
    const auto& events = Input::BeginFrame();
    forEachSystem([&](EngineSystem& system) { system.onInput(events); });

    runStarts();
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        // The count is fixed before the pass, so components that join during it wait for the next
        // one. Indexing stays valid when the vector grows, and a component destroyed in mid-pass
        // leaves a null that the check below skips.
        std::size_t count = behaviours_.size();
        for (std::size_t k = 0; k < count; ++k) {
            Component* c = behaviours_[k];
            if (c && c->started_ && c->enabledCalled_ && !c->isPendingDestroy()) c->FixedUpdate();
        }
        forEachSystem([&](EngineSystem& system) { system.onFixedStep(Time::kFixedDeltaTime); });
        Time::EndFixedStep();
        // A step can ask for a frame to be shown before the next step. With 3 steps due and the
        // request made in the first (i = 0), 3 - 0 - 1 = 2 steps are postponed.
        if (Time::TakeFrameRequest()) {
            Time::PostponeSteps(steps - i - 1);
            break;
        }
    }
    // A request made outside a step asks for nothing.
    Time::TakeFrameRequest();

    // Runs again for components that the fixed steps created or enabled, so that their Start comes
    // before their first Update.
    runStarts();
    std::size_t count = behaviours_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Component* c = behaviours_[k];
        if (c && c->started_ && c->enabledCalled_ && !c->isPendingDestroy()) c->Update();
    }
    sequences_.ResumeReady();
    forEachSystem([&](EngineSystem& system) { system.onAfterSequences(); });
    count = behaviours_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Component* c = behaviours_[k];
        if (c && c->started_ && c->enabledCalled_ && !c->isPendingDestroy()) c->LateUpdate();
    }
    forEachSystem([&](EngineSystem& system) { system.onRender(); });

    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (Time::time() >= it->at) {
            // Without a delay this call only marks and queues the object, so delayedDestroys_ does
            // not change under the iterator and flushDestroys below finishes the job in the same
            // frame.
            Destroy(it->object.get());
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    flushDestroys();
    advanceSceneLoad();
    // Comes after the scene change so that the slots nulled by the unloaded objects count too, and
    // outside the passes over behaviours_, because it moves the indices.
    compactBehaviours();
    forEachSystem([&](EngineSystem& system) { system.onEndFrame(); });
}

void Engine::runFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) tick(dt);
}

void Engine::runSeconds(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame. A quotient of 59.9999 gives 60, where plain
    // truncation would lose a frame.
    int frames = static_cast<int>(seconds / dt + 0.5);
    runFrames(frames, dt);
}

template <class F>
static void ForEachActive(std::vector<Component*>& list, F&& f) {
    // A handler may create components; they join after this pass.
    std::vector<Ref<Component>> targets;
    targets.reserve(list.size());
    for (Component* c : list) {
        if (c) targets.emplace_back(c);
    }
    // An earlier handler may have destroyed or disabled a later target, so each one is checked
    // again just before its call.
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && !c->isPendingDestroy()) f(*c);
    }
}

// Walks the update list only, which is why HearsUpdates counts the application handlers as well.
void Engine::sendApplicationFocus(bool hasFocus) {
    ForEachActive(behaviours_, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::sendApplicationPause(bool pauseStatus) {
    ForEachActive(behaviours_, [&](Component& c) { c.OnApplicationPause(pauseStatus); });
}

void Engine::sendApplicationQuit() {
    ForEachActive(behaviours_, [&](Component& c) { c.OnApplicationQuit(); });
}

void Engine::runStarts() {
    // Start may create more components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component disabled before its Start is passed over but stays in the list, since the
        // cleanup below drops only null and started entries. It starts once it is enabled again.
        if (!c || c->started_ || !c->enabledCalled_ || c->isPendingDestroy()) continue;
        // Set before the call, so disabling and enabling the component inside Start does not queue
        // it a second time.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return !c || c->started_; }),
                        pendingStart_.end());
}

// ---------------------------------------------------------------- lifecycle

void Engine::onComponentAdded(Component* component) {
    // Keyed by the concrete class, so each list holds a single class. collect depends on this when
    // it tests only the front of a list.
    byType_[std::type_index(component->componentType()->info())].push_back(component);
    component->registered_ = true;
    ++liveComponents_;
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(component);
    } else {
        activate(component);
    }
}

void Engine::endConstruction() {
    // Scopes nest: closing an inner one takes the depth from 2 to 1 and wakes nothing, and only
    // the step from 1 to 0 releases the batch.
    if (--constructionDepth_ > 0) return;
    // Wake in creation order; Awake may create more (they join the end of the list).
    std::vector<Ref<Component>> batch;
    batch.reserve(pendingAwake_.size());
    for (Component* c : pendingAwake_) batch.emplace_back(c);
    // Emptied before the first Awake, so a construction scope opened inside an Awake collects and
    // wakes just its own components.
    pendingAwake_.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (Component* c = batch[i].get()) activate(c);
    }
}

// Brings a component as far along its lifecycle as its state allows, and may be called repeatedly:
// awoken_ and enabledCalled_ keep Awake and OnEnable from running twice. A component on an
// inactive object is left untouched until a later call.
void Engine::activate(Component* c) {
    if (constructionDepth_ > 0 && !c->awoken_) return;  // waits for the end of the batch
    if (c->isPendingDestroy() || !c->gameObject_->activeInHierarchy()) return;
    Ref<Component> alive(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        // Only components with a per-frame or application handler join the update list: a field of
        // moving bodies brings thousands (bodies, shapes, sprites) that have none.
        if (c->hearsUpdates_ && !componentCast<Transform>(c)) {
            // Remembers the slot so that forget can clear it without a search. It must be the size
            // before the push.
            c->behaviourIndex_ = behaviours_.size();
            behaviours_.push_back(c);
        }
        c->Awake();
        if (!alive || c->isPendingDestroy()) return;
    }
    // Tested afresh because Awake may have disabled the component, deactivated its object, or
    // already caused OnEnable to run through a nested call.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        // Set before the handler, so that disabling the component inside OnEnable still gets its
        // matching OnDisable.
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!alive) return;
        // A component disabled and enabled again before its first Start is still queued, and the
        // search keeps it from being listed twice.
        if (!c->started_ && std::find(pendingStart_.begin(), pendingStart_.end(), c) == pendingStart_.end()) {
            pendingStart_.push_back(c);
        }
    }
}

// Pairs each OnDisable with an earlier OnEnable: without one, nothing happens. The flag is cleared
// first, so a nested call from the handler returns at once.
void Engine::deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->StopAllSequences();
    c->OnDisable();
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(GameObject* object, double delaySeconds) {
    if (!object || object->isPendingDestroy()) return;
    if (delaySeconds > 0) {
        // The object is not marked yet, so it keeps running and can be found until its time comes.
        // If it dies earlier, the Ref reads empty and tick drops the entry.
        delayedDestroys_.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
        return;
    }
    // Marks at once, so updates and lookups skip these objects for the rest of the frame, while
    // the memory stays valid until flushDestroys. Only the given object is queued, because
    // destroyNow goes through the children itself.
    object->visit([](GameObject& go) {
        go.markPendingDestroy();
        for (auto& c : go.components_) c->markPendingDestroy();
        return true;
    });
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->isPendingDestroy()) return;
    // An object needs its transform to the end: destroyNow reads the children from it and detaches
    // through it.
    if (componentCast<Transform>(component)) {
        Log::Warning("Destroying a Transform is not allowed; destroy its GameObject: " + component->name());
        return;
    }
    component->markPendingDestroy();
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    destroyNow(object);
}

void Engine::flushDestroys() {
    // OnDestroy handlers may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each queue is moved out before it is walked, so handlers add to an empty one and the
        // outer loop picks up the additions. Refs to things that died in the meantime read empty
        // and are skipped.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get()) destroyComponentNow(c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (GameObject* go = ref.get()) destroyNow(go);
        }
    }
}

// Must run before a component is freed, because the engine's lists hold raw pointers.
void Engine::forget(Component* c) {
    if (c->registered_) {
        auto& list = byType_[std::type_index(c->componentType()->info())];
        // Filling the gap with the last entry avoids shifting the list, at the price of its order.
        auto pos = std::find(list.begin(), list.end(), c);
        if (pos != list.end()) {
            *pos = list.back();
            list.pop_back();
        }
        c->registered_ = false;
        --liveComponents_;
    }
    // A component that never joined the update list has the largest size_t as its index and fails
    // the first test.
    if (c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c) {
        behaviours_[c->behaviourIndex_] = nullptr;
        c->behaviourIndex_ = static_cast<std::size_t>(-1);
        ++nullBehaviours_;
    }
    // Nulled and not erased, since runStarts may be walking this list by index. pendingAwake_ can
    // be erased from, because endConstruction walks a batch of its own.
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    auto awake = std::find(pendingAwake_.begin(), pendingAwake_.end(), c);
    if (awake != pendingAwake_.end()) pendingAwake_.erase(awake);
}

void Engine::destroyComponentNow(Component* c) {
    deactivate(c);
    if (c->awoken_) c->OnDestroy();
    // Stops again what OnDisable or OnDestroy may have started after deactivate stopped the
    // sequences.
    c->StopAllSequences();
    forget(c);
    c->lifeToken()->object = nullptr;
    auto& list = c->gameObject_->components_;
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (pos != list.end()) c->gameObject_->eraseComponent(static_cast<std::size_t>(pos - list.begin()));
}

// Takes down the subtree depth first. Within one object, the OnDisable calls of the components
// come before the first OnDestroy, and nothing is forgotten until the last OnDestroy has returned,
// so sibling components stay reachable from the handlers.
void Engine::destroyNow(GameObject* object) {
    object->visit([](GameObject& go) {
        go.markPendingDestroy();
        return true;
    });
    // Children first, in reverse, so that each one sees its parent still alive.
    auto& children = object->transform().children_;
    while (!children.empty()) destroyNow(&children.back()->gameObject());

    auto& comps = object->components_;
    for (std::size_t i = comps.size(); i-- > 0;) {
        Component* c = comps[i].get();
        c->markPendingDestroy();
        deactivate(c);
    }
    for (std::size_t i = comps.size(); i-- > 0;) {
        // A handler may have shortened the component list, so the index is checked against the
        // current size.
        if (i >= comps.size()) continue;
        if (comps[i]->awoken_) comps[i]->OnDestroy();
    }
    for (auto& c : comps) {
        c->StopAllSequences();
        forget(c.get());
        c->lifeToken()->object = nullptr;
    }
    object->lifeToken()->object = nullptr;
    Scene& scene = *object->scene_;
    // Takes the object out of its parent's children_, which is what lets the parent's loop over
    // its children come to an end.
    object->transform().detachFromParent();
    // Ownership passes from the scene to this local, and the reset frees the object once no engine
    // list points at its components.
    auto owned = scene.release(*object);
    owned.reset();
}

void Engine::compactBehaviours() {
    // Waits until there are 64 nulls or a quarter of the list is null. With 10 nulls, a list of
    // 100 is left alone (40 < 100) and a list of 40 is compacted.
    if (nullBehaviours_ < 64 && nullBehaviours_ * 4 < behaviours_.size()) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // forget finds a component by its stored slot, so the slots must follow the move.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
    nullBehaviours_ = 0;
}

// ---------------------------------------------------------------- lookups

void Engine::collect(const std::type_info& type, bool includeInactive, bool (*converts)(Component*),
                     const std::function<bool(Component*)>& f) const {
    auto usable = [&](Component* c) {
        return c && !c->isPendingDestroy() && (includeInactive || c->gameObject_->activeInHierarchy());
    };
    const std::type_index wanted(type);
    auto exact = byType_.find(wanted);
    if (exact != byType_.end()) {
        // Walks the live list itself, so f must not create or destroy components.
        for (Component* c : exact->second) {
            if (usable(c) && !f(c)) return;
        }
    }
    // Base types: every list holds one concrete class, so one ask decides the whole list.
    for (const auto& [t, list] : byType_) {
        // The front entry stands for its whole class, even when it is inactive itself. The map is
        // unordered, so the order among derived classes is unspecified.
        if (t == wanted || list.empty() || !converts(list.front())) continue;
        for (Component* c : list) {
            if (usable(c) && !f(c)) return;
        }
    }
}

GameObject* Engine::findGameObject(std::string_view name) const {
    // The active scene comes first, so its object wins over a persistent one of the same name.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (auto& go : scene->objects_) {
            if (go->name() == name && !go->isPendingDestroy() && go->activeInHierarchy()) return go.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (auto& go : scene->objects_) {
            if (go->tag() == tag && !go->isPendingDestroy() && go->activeInHierarchy())
                out.push_back(go.get());
        }
    }
    return out;
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return builders_.count(std::string(name)) > 0;
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<AsyncOperation> Engine::LoadScene(std::string_view name) {
    auto op = LoadSceneAsync(name);
    // Starts the counter at its limit, so advanceSceneLoad skips the waiting frames and activates
    // on its next call, unless the caller has cleared allowSceneActivation.
    if (!op->failed) pendingLoadFrames_ = kAsyncLoadFrames;  // activates at the end of this frame
    return op;
}

// Returns an operation even for an unknown name. Failure shows as failed and isDone both set, so a
// caller that polls isDone does not wait forever.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!hasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    if (pendingLoad_) {
        // The newer request wins, like a second load on the engines we follow replacing the first.
        Log::Warning("Scene load of '" + pendingLoad_->sceneName + "' replaced by '" + op->sceneName + "'");
        pendingLoad_->failed = true;
        pendingLoad_->isDone = true;
    }
    pendingLoad_ = op;
    pendingLoadFrames_ = 0;
    return op;
}

void Engine::advanceSceneLoad() {
    if (!pendingLoad_) return;
    auto op = pendingLoad_;
    // An asynchronous load counts from 0: three calls report 0.3, 0.6 and 0.9, and the fourth goes
    // on to activation.
    if (pendingLoadFrames_ < kAsyncLoadFrames) {
        ++pendingLoadFrames_;
        op->progress = 0.9f * static_cast<float>(pendingLoadFrames_) / kAsyncLoadFrames;
        return;
    }
    op->progress = 0.9f;
    // Stays pending at 0.9 and is asked again each frame until activation is allowed.
    if (!op->allowSceneActivation) return;
    // Cleared before activation, so a load requested by an OnDestroy, a builder or an Awake
    // becomes the next pending one and does not mark this one as replaced.
    pendingLoad_.reset();
    activateScene(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void Engine::activateScene(const std::string& name) {
    forEachSystem([&](EngineSystem& system) { system.onSceneUnloading(*active_); });
    auto roots = active_->roots_;
    for (auto* root : roots) destroyNow(root);
    // Finishes the destroys that the OnDestroy handlers queued while the old scene still exists.
    flushDestroys();
    active_ = std::make_unique<Scene>(name);
    {
        // The scope closes before loaded_ is set, so the new objects awake after the builder has
        // returned, with active_ already the new scene and loaded_ still false.
        ConstructionScope scope;
        builders_[name](*active_);
    }
    active_->loaded_ = true;
    Log::Info("Scene loaded: " + name);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name());
        return;
    }
    if (&root->scene() == persistent_.get()) return;
    // activateScene destroys only the roots of the active scene, so an object moved here outlives
    // scene changes.
    root->scene().moveTo(*root, *persistent_);
}

}  // namespace dv
