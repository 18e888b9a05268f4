/*
 * Reaches the hit collider's rigidbody and transform through `collider`, and answers null when the
 * cast hit nothing.
 */
#include "engine/physics/RaycastHit2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace dv {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace dv
