#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace dv {

// What a scene or the engine keeps by type for the code that looks things up: at most one answer per
// type (a component, or an interface a component implements), held weakly (it reads null once its
// component is destroyed), and values owned outright, made on first use.
// A registry lives exactly as long as its holder (Scene::registry(), Engine::registry()), so nothing
// kept here outlives the scene or engine it belongs to, and a fresh engine starts from nothing.
//
// A lookup is an index into a vector: each type gets its slot number the first time any registry
// is asked about it. The slot numbers are process-wide, the contents are not.
class Registry {
  public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() { clear(); }

    // Makes `component` the one answer for T; a later add replaces it.
    template <class T>
    void add(T& component) {
        add<T>(component, component);
    }
    // The same for an interface T that `owner` implements: found while the owner lives.
    template <class T>
    void add(T& answer, Component& owner) {
        slot(components_, slotOf<T>()) = Entry{Ref<Component>(&owner), &answer};
    }
    // Forgets T's entry, but only while it is `answer` (a newer one stays).
    template <class T>
    void remove(const T& answer) {
        const std::size_t i = slotOf<T>();
        if (i < components_.size() && components_[i].answer == &answer) components_[i] = Entry{};
    }
    // The registered T, or null when none was registered or its owner has been destroyed.
    template <class T>
    T* find() const {
        const std::size_t i = slotOf<T>();
        if (i >= components_.size() || !components_[i].owner) return nullptr;
        return static_cast<T*>(components_[i].answer);
    }

    // The registry's own T, default-constructed on first use and destroyed with the registry.
    template <class T>
    T& value() {
        auto& held = slot(values_, slotOf<T>());
        if (!held) held = std::make_unique<Held<T>>();
        return static_cast<Held<T>&>(*held).value;
    }
    // Null until value<T>() made it.
    template <class T>
    T* findValue() const {
        const std::size_t i = slotOf<T>();
        if (i >= values_.size() || !values_[i]) return nullptr;
        return &static_cast<Held<T>&>(*values_[i]).value;
    }

    // Values go last slot first.
    void clear() {
        components_.clear();
        while (!values_.empty()) values_.pop_back();
    }

  private:
    struct HeldBase {
        virtual ~HeldBase() = default;
    };
    template <class T>
    struct Held final : HeldBase {
        T value{};
    };

    static std::size_t nextSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    template <class V>
    static auto& slot(std::vector<V>& list, std::size_t i) {
        if (i >= list.size()) list.resize(i + 1);
        return list[i];
    }

    struct Entry {
        Ref<Component> owner;
        void* answer = nullptr;
    };

    std::vector<Entry> components_;
    std::vector<std::unique_ptr<HeldBase>> values_;
};

}  // namespace dv
