#pragma once

#include "engine/core/ComponentType.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace dv {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEventData;

// A behaviour attached to a GameObject. Override only the handlers you need.
//
// Lifecycle (the one order every handler may rely on):
//  1. Awake      once, when the component first exists on an object that is active in the hierarchy.
//                Components added to an inactive object wait until it becomes active. Inside a scene
//                builder or a prefab factory, Awake waits until the builder returns, so wired fields
//                are in place; then objects awake in creation order (parents before children).
//  2. OnEnable   right after Awake, and each time the component or its object is enabled again.
//  3. Start      once, before the component's first Update (at the start of the next frame pass).
//  4. each frame: FixedUpdate (0..n times, every 1/60 s of scaled time, each followed by the physics
//                step and its contact handlers), Update, timed sequences, tweens, LateUpdate, render.
//  5. OnDisable  when the component is disabled, its object deactivated, or before OnDestroy.
//                Every timed sequence of the component stops here.
//  6. OnDestroy  at the end of the frame in which it was destroyed (children before parents),
//                only for components that had awoken. Refs read empty right after it.
// Whether components of type T override any handler the engine calls on every component of its update
// list: FixedUpdate, Update, LateUpdate and the application events. True when it cannot tell (a
// handler declared out of reach or overloaded), so a component is never left off by mistake.
template <class T>
constexpr bool HearsUpdates();

// Whether components of type T override a contact handler (OnCollisionEnter2D, OnTriggerEnter2D,
// OnTriggerStay2D, OnTriggerExit2D). True when it cannot tell.
template <class T>
constexpr bool HearsContacts();

class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The concrete class, recorded when the component was attached (null before that).
    const ComponentType* componentType() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // --- handlers; each is called by the runtime at the point the lifecycle above names ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called after the physics step that found the contact.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // Pointer handlers, delivered by the UI event system to the topmost element under the pointer.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Pooled copies hear these when handed out and given back.
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
    // Any other named message sent with GameObject::SendMessage / BroadcastMessage (see Message).
    virtual void OnMessage(std::string_view) {}
    // The app lost or regained focus, went to the background or came back, or is about to quit.
    // Active components hear these, in Awake order.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    virtual void OnApplicationQuit() {}

    // --- timed sequences owned by this component ---
    // Runs the routine at once up to its first wait. Refused (logged) when the component is not active.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    int runningSequenceCount() const;

    // Calls the component's own method after `seconds` of scaled time.
    template <class T>
    void Invoke(void (T::*method)(), double seconds) {
        T* self = static_cast<T*>(this);
        startInvoke(
            InvokeKey(method), [self, method] { (self->*method)(); }, seconds);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        cancelInvoke(InvokeKey(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return isInvoking(InvokeKey(method));
    }
    void CancelInvoke();  // all of them

    // Defined in GameObject.hpp (include it to use this).
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class SequenceRunner;
    friend class Engine;

    template <class M>
    static std::string InvokeKey(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    void startInvoke(std::string key, std::function<void()> call, double seconds);
    void cancelInvoke(const std::string& key);
    bool isInvoking(const std::string& key) const;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool registered_ = false;  // counted in the engine's lists by type
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;                                 // OnEnable ran and OnDisable has not yet
    std::size_t behaviourIndex_ = static_cast<std::size_t>(-1);  // slot in the engine's update list
    // Overrides a handler the engine calls down its update list (see HearsUpdates); a component that
    // does not stays off the list, so a frame's passes never touch it.
    bool hearsUpdates_ = true;
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    std::vector<std::pair<std::string, SequenceHandle>> invokes_;
};

// Taking `&T::Handler` gives a pointer to a member of the class that last declared it: Component itself
// unless T (or a base between) overrides it.
template <class T>
constexpr bool HearsUpdates() {
    if constexpr (requires {
                      &T::FixedUpdate;
                      &T::Update;
                      &T::LateUpdate;
                      &T::OnApplicationFocus;
                      &T::OnApplicationPause;
                      &T::OnApplicationQuit;
                  }) {
        return !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)> ||
               !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)> ||
               !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)> ||
               !std::is_same_v<decltype(&T::OnApplicationFocus), decltype(&Component::OnApplicationFocus)> ||
               !std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Component::OnApplicationPause)> ||
               !std::is_same_v<decltype(&T::OnApplicationQuit), decltype(&Component::OnApplicationQuit)>;
    } else {
        return true;
    }
}

template <class T>
constexpr bool HearsContacts() {
    if constexpr (requires {
                      &T::OnCollisionEnter2D;
                      &T::OnTriggerEnter2D;
                      &T::OnTriggerStay2D;
                      &T::OnTriggerExit2D;
                  }) {
        return !std::is_same_v<decltype(&T::OnCollisionEnter2D), decltype(&Component::OnCollisionEnter2D)> ||
               !std::is_same_v<decltype(&T::OnTriggerEnter2D), decltype(&Component::OnTriggerEnter2D)> ||
               !std::is_same_v<decltype(&T::OnTriggerStay2D), decltype(&Component::OnTriggerStay2D)> ||
               !std::is_same_v<decltype(&T::OnTriggerExit2D), decltype(&Component::OnTriggerExit2D)>;
    } else {
        return true;
    }
}

// The component as a T (a class it is or derives from, or an interface it implements), or null.
// Typed by the record made at attach: no dynamic_cast after the first ask per class.
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    const ComponentType* type = c->componentType();
    if (!type) return dynamic_cast<T*>(c);  // not attached yet: nothing recorded
    if constexpr (std::is_base_of_v<Component, T>) {
        if (type == &ComponentType::of<std::remove_cv_t<T>>()) return static_cast<T*>(c);
    }
    CastTable& table = castTableFor<std::remove_cv_t<T>>();
    std::ptrdiff_t offset = table.offset(type->index());
    if (offset == CastTable::kUnknown) offset = table.learn(type->index(), c, dynamic_cast<T*>(c));
    if (offset == CastTable::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace dv
