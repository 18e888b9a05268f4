#pragma once

#include "engine/anim/FloatingNumber.hpp"
#include "engine/core/Prefab.hpp"

#include <functional>
#include <optional>
#include <string>

namespace dv {

class Transform;

// The floating-number effect: a number shown at a world point that rises and fades out.
//
//   FloatingNumbers::Spawn(*criticalNumberPrefab, hitPoint, "24", std::nullopt, 1.2f);
class FloatingNumbers {
  public:
    // A copy of the template at the point, flying at once; it destroys itself at the end of its life.
    static FloatingNumber* Spawn(const Prefab& templ, Vec3 worldPosition, std::string text,
                                 std::optional<Color> colour = std::nullopt, float scale = 1,
                                 Transform* parent = nullptr);
    // Flies an object the caller made (a pooled copy); `onFinished` gets it back at the end instead of
    // it being destroyed. The object gets a FloatingNumber if it has none, and is activated.
    static FloatingNumber* Launch(GameObject& object, Vec3 worldPosition, std::string text,
                                  std::optional<Color> colour, float scale,
                                  std::function<void(GameObject&)> onFinished);
};

}  // namespace dv
