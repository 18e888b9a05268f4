#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace dv {

class Object;

// Shared between an object and every Ref to it; `object` is cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

// Base of everything the scene runtime owns (game objects and components).
// Copying is deleted: an object lives in one place and is reached elsewhere through Ref<T>.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    // Unique for the process; never reused.
    std::uint64_t instanceId() const { return id_; }

    // Marked for destruction at the end of this frame; still readable until then.
    bool isPendingDestroy() const { return pendingDestroy_; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  protected:
    // Only the runtime flips this; game code calls dv::Destroy.
    void markPendingDestroy() { pendingDestroy_ = true; }
    friend class Scene;
    friend class GameObject;
    friend class Component;

  private:
    std::string name_;
    std::uint64_t id_;
    bool pendingDestroy_ = false;
    std::shared_ptr<LifeToken> life_;
};

// A weak handle to an object: reads empty once the object is destroyed.
// Cheap to copy; compare against nullptr the way the game tests "a destroyed object".
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` read naturally
    Ref(T* target) {        // NOLINT: implicit from a live pointer, like an engine reference field
        if (target) {
            life_ = static_cast<const Object*>(target)->lifeToken();
            ptr_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

}  // namespace dv
