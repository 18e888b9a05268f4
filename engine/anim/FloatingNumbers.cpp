/*
 * Puts a FloatingNumber on an object and starts its flight; Spawn only adds the copying of a
 * prefab and then goes through Launch, so both ways share one setup.
 */
#include "engine/anim/FloatingNumbers.hpp"

#include "engine/core/GameObject.hpp"

namespace dv {

FloatingNumber* FloatingNumbers::Spawn(const Prefab& templ, Vec3 worldPosition, std::string text,
                                       std::optional<Color> colour, float scale, Transform* parent) {
    GameObject* copy = Instantiate(templ, worldPosition, 0, parent);
    if (!copy) return nullptr;
    return Launch(*copy, worldPosition, std::move(text), colour, scale, nullptr);
}

FloatingNumber* FloatingNumbers::Launch(GameObject& object, Vec3 worldPosition, std::string text,
                                        std::optional<Color> colour, float scale,
                                        std::function<void(GameObject&)> onFinished) {
    auto* number = object.GetComponent<FloatingNumber>();
    if (!number) number = object.AddComponent<FloatingNumber>();
    // A pooled object can arrive inactive; it is switched on once the component is in place and
    // before the flight starts.
    if (!object.activeSelf()) object.SetActive(true);
    number->Launch(worldPosition, std::move(text), colour, scale, std::move(onFinished));
    return number;
}

}  // namespace dv
