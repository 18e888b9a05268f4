/*
 * Keeps prefabs in a process-wide table by name and builds scene objects from them. Both
 * Instantiate overloads make the transform, have the scene create the root, then run the prefab's
 * build function on it.
 */
#include "engine/core/Prefab.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <unordered_map>

namespace dv {

namespace {
std::unordered_map<std::string, PrefabRef>& registry() {
    static std::unordered_map<std::string, PrefabRef> r;
    return r;
}
}  // namespace

void Resources::Register(PrefabRef prefab) {
    if (!prefab) return;
    // A later prefab of the same name replaces the earlier one. std::move is only a cast, so the
    // name is read before the assignment empties the pointer.
    registry()[prefab->name] = std::move(prefab);
}

PrefabRef Resources::Load(std::string_view path) {
    auto it = registry().find(std::string(path));
    if (it == registry().end()) {
        Log::Warning("Resource not found: " + std::string(path));
        return nullptr;
    }
    return it->second;
}

void Resources::Clear() {
    registry().clear();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    auto& engine = Engine::get();
    // A parent decides the scene; the active scene is used only for a parentless root.
    Scene& scene = parent ? parent->gameObject().scene() : engine.activeScene();
    auto transform = prefab.makeTransform ? prefab.makeTransform() : std::make_unique<Transform>();
    ConstructionScope scope;
    GameObject* root = scene.CreateGameObjectWith(prefab.name + "(Clone)", std::move(transform), parent);
    if (prefab.build) prefab.build(*root);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, float rotationZ, Transform* parent) {
    auto& engine = Engine::get();
    Scene& scene = parent ? parent->gameObject().scene() : engine.activeScene();
    auto transform = prefab.makeTransform ? prefab.makeTransform() : std::make_unique<Transform>();
    ConstructionScope scope;
    GameObject* root = scene.CreateGameObjectWith(prefab.name + "(Clone)", std::move(transform), parent);
    if (prefab.build) prefab.build(*root);
    // Set after build, so these override its placement of the root, and before the scope closes,
    // so Awake already sees them.
    root->transform().setPosition(position);
    root->transform().setEulerZ(rotationZ);
    return root;
}

}  // namespace dv
