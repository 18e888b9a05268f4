/*
 * Reaches the other object's game object and transform through `collider`, which must not be null.
 */
#include "engine/physics/Collision2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace dv {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

}  // namespace dv
