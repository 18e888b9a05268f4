#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dv {

// A template: a named factory that fills a fresh root object. Pools key on the Prefab's identity.
struct Prefab {
    std::string name;
    // Fills the root (already named "<name>(Clone)"): add components, children, wire fields.
    std::function<void(GameObject& root)> build;
    // Makes the root's transform; plain Transform unless the template is a UI one.
    std::function<std::unique_ptr<Transform>()> makeTransform;

    template <class TTransform = Transform>
    static std::shared_ptr<Prefab> Make(std::string name, std::function<void(GameObject&)> build) {
        auto p = std::make_shared<Prefab>();
        p->name = std::move(name);
        p->build = std::move(build);
        p->makeTransform = [] { return std::make_unique<TTransform>(); };
        return p;
    }
};

using PrefabRef = std::shared_ptr<const Prefab>;

// Templates loaded by path ("CommonUI", "Popup/Popup_Exit"), the way resources are loaded by name.
class Resources {
  public:
    static void Register(PrefabRef prefab);
    static PrefabRef Load(std::string_view path);
    static void Clear();
};

// Runs the template under a construction scope: Awake and OnEnable follow once it is built.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, float rotationZ, Transform* parent = nullptr);

}  // namespace dv
