#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

// A loaded scene: owns its objects. The persistent scene holds what DontDestroyOnLoad moved there.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    template <class TTransform = Transform>
    GameObject* CreateGameObject(std::string_view name, Transform* parent = nullptr) {
        return adopt(std::make_unique<GameObject>(name, std::make_unique<TTransform>(), *this), parent);
    }
    GameObject* CreateGameObjectWith(std::string_view name, std::unique_ptr<Transform> transform,
                                     Transform* parent = nullptr) {
        return adopt(std::make_unique<GameObject>(name, std::move(transform), *this), parent);
    }

    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    // What this scene's builder registered for lookups; emptied when the scene unloads.
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    std::size_t objectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend class Transform;

    GameObject* adopt(std::unique_ptr<GameObject> object, Transform* parent);
    // Moves an object and its descendants into `other` (DontDestroyOnLoad).
    void moveTo(GameObject& root, Scene& other);
    std::unique_ptr<GameObject> release(GameObject& object);
    void addRoot(GameObject* go);
    void removeRoot(GameObject* go);

    std::string name_;
    bool loaded_ = false;
    // Declared first of the contents: cleared after the objects it points at are gone.
    Registry registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace dv
