#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace dv {

class Component;
class Transform;

// Puts animation poses on one object: its transform, and the colours of the sprite renderers, text
// meshes and UI graphics on it and under it. It keeps the rest pose the poses are measured from.
//
// Whatever else writes the transform or a colour between two poses (a script placing the character
// for its victory, a fade tween) becomes the new rest pose: the animation plays on top of the script's
// value instead of fighting it. Because the rest values are kept and written back untouched, an object
// returns exactly to its rest pose when a pose of no change is applied.
class PoseDriver {
  public:
    // Motion units for an element under a canvas (canvas units per motion unit).
    static constexpr float kUiMotionUnit = 100;

    // Takes the object's current pose as the rest pose. `motionUnit` 0 picks 1 for a world object and
    // kUiMotionUnit for a UI one.
    void Bind(Transform& transform, float motionUnit = 0);
    // Forgets the object; nothing is written any more.
    void Unbind();
    bool bound() const;
    float motionUnit() const { return unit_; }

    // Looks for renderers and graphics again (children added since Bind); known ones keep their rest.
    void RefreshTargets();
    void Apply(const AnimationPose& pose);
    // Writes the rest pose back.
    void Restore() { Apply(AnimationPose{}); }

    Vec3 restPosition() const { return restPosition_; }
    Vec3 restScale() const { return restScale_; }
    float restRotation() const { return restRotation_; }
    int colourTargetCount() const { return static_cast<int>(colours_.size()); }

  private:
    enum class Kind { SpriteRenderer, TextMesh, TextMeshOutline, Graphic, TextOutline };
    struct ColourTarget {
        Ref<Component> target;
        Kind kind;
        Color rest;
        Color written;
    };

    void adoptExternalTransform();
    static Color Read(const ColourTarget& target);
    static void Write(ColourTarget& target, Color colour);
    static Color Posed(const ColourTarget& target, const AnimationPose& pose);

    Ref<Transform> transform_;
    float unit_ = 1;
    Vec3 restPosition_{};
    Vec3 restScale_{1, 1, 1};
    float restRotation_ = 0;
    Vec3 writtenPosition_{};
    Vec3 writtenScale_{1, 1, 1};
    float writtenRotation_ = 0;
    std::vector<ColourTarget> colours_;
    // The last pose changed colours: the targets hold posed colours, not their rest ones.
    bool coloursPosed_ = false;
};

}  // namespace dv
