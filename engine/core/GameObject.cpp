/*
 * Runs an object's component list, tag, layer, active flag and place among its scene's roots. The
 * constructor puts the transform first in components_; attach appends and eraseComponent removes,
 * both keeping contactMask_ lined up with the indices. SetActive and onParentChanged compare the
 * state in the hierarchy before and after a change, and only a real difference reaches
 * propagateActive, which hands the components to the Engine. Activation and broadcasts gather
 * their objects through visit first and act on them afterwards.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

namespace {
std::uint64_t layerChangeCount = 0;

// Every tag text met so far, by number; "Untagged", every object's first tag, is 0. Only grows: a
// number stays valid for the process, across engines and scenes.
std::vector<std::string>& TagTexts() {
    static std::vector<std::string> texts{"Untagged"};
    return texts;
}
}  // namespace

// The number is the text's position in the list, so asking about an unseen tag also registers it:
// the first new one gets 1, the next 2. The search is linear, so keep the number rather than
// asking again on a hot path.
GameObject::TagId GameObject::tagIdOf(std::string_view tag) {
    std::vector<std::string>& texts = TagTexts();
    auto it = std::find(texts.begin(), texts.end(), tag);
    if (it == texts.end()) it = texts.insert(texts.end(), std::string(tag));
    return static_cast<TagId>(it - texts.begin());
}

void GameObject::setTag(std::string_view tag) {
    tag_ = tag;
    // CompareTag reads the text and hasTag the number, so both must change together.
    tagId_ = tagIdOf(tag);
}

// The transform must not be null. It is wired by hand rather than through attach, so the Engine
// gets no onComponentAdded for it and its contact bit stays 0.
GameObject::GameObject(std::string_view name, std::unique_ptr<Transform> transform, Scene& scene)
    : scene_(&scene) {
    setName(name);
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->type_ = &ComponentType::ofDynamic(typeid(*transform));
    transform->setName(name);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The transform goes last: other components' destructors may still read it.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type, bool hearsContacts) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    raw->setName(name());
    // The size before push_back is the new component's index, so the bit must be set first. From
    // index 64 on there is no bit, and mayHearContacts answers true instead.
    if (hearsContacts && components_.size() < 64) contactMask_ |= std::uint64_t{1} << components_.size();
    components_.push_back(std::move(component));
    // Told last, once the component has its owner, type, name and place in the list.
    if (Engine::exists()) Engine::get().onComponentAdded(raw);
}

void GameObject::eraseComponent(std::size_t index) {
    if (index >= components_.size()) return;
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index >= 64) return;
    // The bits above the removed one move down one place; the component that moved into the last
    // place the mask covers may hear contacts, as far as the mask can tell.
    const std::uint64_t below = (std::uint64_t{1} << index) - 1;
    // Removing index 1 from mask 1101 (binary): below is 0001, the kept part 0001, the shifted
    // part 0110, giving 0111. Old components 2 and 3 now answer at 1 and 2.
    contactMask_ = (contactMask_ & below) | ((contactMask_ >> 1) & ~below);
    if (components_.size() >= 64) contactMask_ |= std::uint64_t{1} << 63;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go;) {
        if (!go->activeSelf_) return false;
        Transform* p = go->transform_->parent();
        go = p ? &p->gameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag is stored and it counts once the parent wakes.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) propagateActive(now);
}

// By now the new parent is in place, so the caller has to take the old state before reparenting.
void GameObject::onParentChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (wasActiveInHierarchy != now) propagateActive(now);
}

void GameObject::propagateActive(bool nowActive) {
    if (!Engine::exists()) return;
    auto& engine = Engine::get();
    // Enabling walks parents before children; disabling too, matching the order objects were enabled in.
    std::vector<GameObject*> subtree;
    visit([&](GameObject& go) {
        if (&go != this && !go.activeSelf_) return true;  // an inactive child keeps its subtree asleep
        subtree.push_back(&go);
        return true;
    });
    for (GameObject* go : subtree) {
        // The walk still goes below an inactive child, so its active-flagged children are in the
        // list; this check drops them when enabling.
        if (nowActive && !go->activeInHierarchy()) continue;
        // The index and size are read afresh each turn, because a component added during
        // activation may reallocate the vector.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (nowActive) {
                engine.activate(c);
            } else {
                engine.deactivate(c);
            }
        }
    }
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer out of range for " + name() + ": " + std::to_string(layer));
        return;
    }
    // Setting the same layer again doesn't count, which spares the physics a needless check of its
    // colliders.
    if (layer_ != layer) ++layerChangeCount;
    layer_ = layer;
}

std::uint64_t GameObject::layerChanges() {
    return layerChangeCount;
}

void GameObject::SendMessage(const Message& message) {
    // Copy: a handler may add components.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        // An earlier handler may have destroyed this target, so each is checked just before its
        // call.
        if (!c || c->isPendingDestroy()) continue;
        switch (message.handler()) {
            case Message::Handler::OnSpawn:
                c->OnSpawn();
                break;
            case Message::Handler::OnDespawn:
                c->OnDespawn();
                break;
            case Message::Handler::OnMessage:
                c->OnMessage(message.name());
                break;
        }
    }
}

void GameObject::BroadcastMessage(const Message& message) {
    std::vector<Ref<GameObject>> all;
    visit([&](GameObject& go) {
        all.emplace_back(&go);
        return true;
    });
    // Objects created by a handler during the broadcast are not in the list and don't get the
    // message.
    for (auto& ref : all) {
        if (ref) ref->SendMessage(message);
    }
}

// False means the visitor stopped the whole walk; a skipped inactive object answers true, so its
// siblings are still visited. Only flags from the starting object down are tested, not its
// ancestors'.
bool GameObject::visitImpl(const std::function<bool(GameObject&)>& f, bool includeInactive) const {
    auto* self = const_cast<GameObject*>(this);
    if (!includeInactive && !activeSelf_) return true;
    if (!f(*self)) return false;
    // Index loop: the visitor may not reparent, but it may read children freely.
    for (std::size_t i = 0; i < transform_->children().size(); ++i) {
        if (!transform_->children()[i]->gameObject().visitImpl(f, includeInactive)) return false;
    }
    return true;
}

GameObject* GameObject::Find(std::string_view name) {
    return Engine::get().findGameObject(name);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::get().FindGameObjectsWithTag(tag);
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::get().activeScene();
    return scene.CreateGameObject(name, parent);
}

// For an object that is not a root this answers the number of roots, not -1.
int GameObject::rootIndex() const {
    auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(int index) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // The index counts places after removal: moving A to 2 in A, B, C leaves B, C, then gives B,
    // C, A. Larger values also land last.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace dv
