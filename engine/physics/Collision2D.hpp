#pragma once

#include "engine/core/Math.hpp"

namespace dv {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    // Points out of the other collider's surface, towards the object that hears the contact
    // (a ball landing on a floor hears (0, 1)).
    Vec2 normal;
};

// What OnCollisionEnter2D hears, seen from the object that receives it. The pointers are valid for the
// call only; keep a Ref to anything that must outlive it.
struct Collision2D {
    Collider2D* collider = nullptr;         // the other object's collider
    Collider2D* otherCollider = nullptr;    // this object's collider
    Rigidbody2D* rigidbody = nullptr;       // the other's body, null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // this object's body
    // The other's velocity minus this one's, as the bodies met (before the bounce was solved).
    Vec2 relativeVelocity;
    ContactPoint2D contact;  // the first point of the contact's manifold
    int contactCount = 1;

    const ContactPoint2D& GetContact(int) const { return contact; }
    GameObject& gameObject() const;  // the other object
    Transform& transform() const;
};

}  // namespace dv
