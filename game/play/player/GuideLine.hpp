#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

#include <cstdint>
#include <vector>

namespace dv {
class LineRenderer;
class Transform;
}  // namespace dv

// The aim guide at the launch point: casts a ray along the aim every physics step, reflects it once
// off the first wall and draws the path with a dot at the bounce.
//
// Its first child holds what is drawn (the lines and dots), so that hiding the guide keeps the path
// computing underneath. The field must be laid out with x = 0 at its centre: which side wall the
// second ray may hit is chosen by the side of the bounce.
class GuideLine : public dv::Component {
  public:
    // The wall objects' layers, and the name of the top wall's object.
    static constexpr const char* kLayerLeft = "RayTriggerL";
    static constexpr const char* kLayerRight = "RayTriggerR";
    static constexpr const char* kLayerTop = "RayTriggerT";
    static constexpr const char* kTopName = "TriggerReal T";
    // A top wall with this tag lets the second ray hit the top again.
    static constexpr const char* kBlockTag = "Block";

    // The full path, up to three points.
    dv::Ref<dv::LineRenderer> lr0;
    // The first leg, fading along its length.
    dv::Ref<dv::LineRenderer> lr1;
    // Switched off for good on creation; lr2 still receives the second leg.
    dv::Ref<dv::LineRenderer> lr2;
    dv::Ref<dv::LineRenderer> lr3;
    // Total length of the guided path, in world units.
    float distance = 10;
    // Wall layers the rays may hit.
    std::uint32_t _mask0 = 0;
    std::uint32_t _mask1 = 0;
    std::uint32_t _mask2 = 0;
    std::uint32_t _mask3 = 0;
    // The mask of the latest second ray.
    std::uint32_t _hit2Mask = 0;
    // The first marks the bounce; the second stays hidden.
    std::vector<dv::Ref<dv::Transform>> dots;
    // Leave the lines' transparency as authored.
    bool isLine = false;
    // Drawing mode: 0 no bounce, 1 one bounce; -1 so the first step sets the mode up.
    int _modecount = -1;
    // The transparency pattern last applied.
    int _lineType = -1;

    void GuidelineOn();
    void GuidelineOff();

    void Awake() override;
    void FixedUpdate() override;

    // One path computation; the physics step calls it, tests may too.
    void UpdatePath();

  private:
    // No bounce: a straight leg to `end`.
    void DrawMode0(dv::Vec3 origin, dv::Vec3 end);
    // One bounce at `bounce`, the second leg ending at `end`.
    void DrawMode1(dv::Vec3 origin, dv::Vec3 bounce, dv::Vec3 end);
    void ApplyLineType(int type);
    void ShowDot(int index, bool show);
    void ShowDrawing(bool show);
};
