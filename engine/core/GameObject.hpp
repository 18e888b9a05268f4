#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Message.hpp"
#include "engine/core/Object.hpp"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class Component;
class Transform;
class Scene;

// A named thing in a scene: one Transform plus the components it owns. Name, tag, layer and the active
// flag live here. Create objects through Scene::CreateGameObject, GameObject::Create or Instantiate.
class GameObject : public Object {
  public:
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; its Awake and OnEnable follow the lifecycle documented on Component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->hearsUpdates_ = HearsUpdates<T>();
        attach(std::move(owned), ComponentType::of<T>(), HearsContacts<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->isPendingDestroy()) continue;
            if (T* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->isPendingDestroy()) continue;
            if (T* t = componentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(
            [&](GameObject& go) {
                if (!found) found = go.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(
            [&](GameObject& go) {
                for (T* t : go.GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether components()[index] may override a contact handler: the physics hands a contact only
    // to those, without reading the others (a ball's body, shape and sprite hear none).
    bool mayHearContacts(std::size_t index) const { return index >= 64 || (contactMask_ >> index & 1u); }
    // The first index from `from` on that may hear contacts; 64 when none of the first 64 does (every
    // later one may).
    std::size_t nextMayHearContacts(std::size_t from) const {
        if (from >= 64) return from;
        const std::uint64_t rest = contactMask_ >> from;
        return rest ? from + static_cast<std::size_t>(std::countr_zero(rest)) : 64;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // A tag as a number: the same for the same text everywhere in the process. Comparing by it
    // reads no more of the object than the contact delivery does (a handler that asks every hit).
    using TagId = std::uint32_t;
    static TagId tagIdOf(std::string_view tag);
    bool hasTag(TagId tag) const { return tagId_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Counts layer changes of every object: the physics checks its colliders' layers only after one.
    static std::uint64_t layerChanges();

    // Calls the message's handler on this object's components (OnSpawn, OnDespawn, or OnMessage).
    void SendMessage(const Message& message);
    // The same on this object and all its children, active or not.
    void BroadcastMessage(const Message& message);

    // --- lookups across the loaded scenes ---
    // First active object with this name.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // A new empty object in the parent's scene, or in the active scene when there is no parent.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);

    // Walks this object and its descendants depth-first; stop by returning false.
    template <class F>
    void visit(F&& f, bool includeInactive = true) const;

    // --- used by the runtime ---
    GameObject(std::string_view name, std::unique_ptr<Transform> transform, Scene& scene);
    void onParentChanged(bool wasActiveInHierarchy);
    int rootIndex() const;
    void setRootIndex(int index);

  private:
    friend class Scene;
    friend class Engine;
    void attach(std::unique_ptr<Component> component, const ComponentType& type, bool hearsContacts = true);
    // Removes components_[index], keeping contactMask_ in step.
    void eraseComponent(std::size_t index);
    void propagateActive(bool nowActive);
    bool visitImpl(const std::function<bool(GameObject&)>& f, bool includeInactive) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t contactMask_ = 0;  // bit i: components_[i] may hear contacts (the first 64 only)
    TagId tagId_ = 0;                // tagIdOf(tag_); beside the mask, which every contact reads
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    std::size_t sceneIndex_ = 0;  // slot in the scene's object list
};

}  // namespace dv

#include "engine/core/Transform.hpp"

#include <functional>

namespace dv {

template <class F>
void GameObject::visit(F&& f, bool includeInactive) const {
    visitImpl(std::function<bool(GameObject&)>(std::forward<F>(f)), includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->template GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().template GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace dv
