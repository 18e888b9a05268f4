/*
 * Owns game objects and tracks which of them have no parent. Each object stores its index in the
 * owning list, so releasing it needs no search there; adopting, releasing and moving must keep
 * that index, the root list and the scene pointer in step.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>

namespace dv {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // The parent link is already set, so the move touches neither scene's root list.
        if (&parent->gameObject().scene() != this) {
            // Children live in their parent's scene.
            moveTo(*raw, parent->gameObject().scene());
        }
    } else {
        addRoot(raw);
    }
    return raw;
}

void Scene::addRoot(GameObject* go) {
    roots_.push_back(go);
}

void Scene::removeRoot(GameObject* go) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    std::size_t index = object.sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap and takes over its index, so list order is not kept: releasing
    // index 1 of 4 moves index 3 there.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    if (!object.transform().parent()) removeRoot(&object);
    return owned;
}

void Scene::moveTo(GameObject& root, Scene& other) {
    if (&other == this) return;
    // Gathered first, so the traversal ends before ownership changes.
    std::vector<GameObject*> all;
    root.visit([&](GameObject& go) {
        all.push_back(&go);
        return true;
    });
    for (GameObject* go : all) {
        auto owned = release(*go);
        go->scene_ = &other;
        go->sceneIndex_ = other.objects_.size();
        other.objects_.push_back(std::move(owned));
    }
    if (!root.transform().parent()) other.addRoot(&root);
}

}  // namespace dv
