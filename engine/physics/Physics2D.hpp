#pragma once

#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit2D.hpp"

#include <cstdint>
#include <vector>

namespace dv {

class Collider2D;

// Queries and settings of the running engine's physics world.
class Physics2D {
  public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kIgnoreRaycastLayer = 2;
    // What a cast sees when no mask is given: every layer except "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    // An endless cast stops here. The field is a few dozen units across; a longer segment would only
    // cost precision in the hit fraction.
    static constexpr float kMaxCastDistance = 1000.0f;
    static constexpr float kInfinity = 1e30f;

    // The closest collider along the ray, triggers included, among objects whose layer is in the mask.
    // A ray that starts inside a shape does not report that shape. Refuses (logged) a zero or
    // non-finite direction.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);
    // A collider containing the point (triggers included), or null.
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    // A collider touching the circle (triggers included), or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius,
                                     std::uint32_t layerMask = kDefaultRaycastLayers);

    // The collision matrix: pairs of layers that pass through each other. Existing contacts between
    // the two layers end at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Moves every body to its transform now, without stepping (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace dv
