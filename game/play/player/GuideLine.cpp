#include "game/play/player/GuideLine.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/frame/Utility.hpp"

#include <algorithm>

namespace {

// Keeps the gradient's colour keys as authored and replaces only its alpha keys.
void SetAlphaKeys(dv::LineRenderer& line, const dv::Gradient& colours, float startAlpha, float endAlpha) {
    dv::Gradient g;
    g.SetKeys(colours.colorKeys, {{startAlpha, 0}, {endAlpha, 1}});
    line.colorGradient = std::move(g);
}

}  // namespace

void GuideLine::Awake() {
    if (lr2) lr2->setEnabled(false);
    if (lr3) lr3->setEnabled(false);
    _mask0 = dv::Layers::GetMask({kLayerLeft, kLayerTop, kLayerRight});
    _mask1 = dv::Layers::GetMask({kLayerTop, kLayerLeft});
    _mask2 = dv::Layers::GetMask({kLayerTop, kLayerRight});
    _mask3 = dv::Layers::GetMask({kLayerLeft, kLayerRight});
    if (lr0) lr0->setPositionCount(4);
    if (lr1) lr1->setPositionCount(2);
    if (lr2) lr2->setPositionCount(2);
    if (lr3) lr3->setPositionCount(2);
}

void GuideLine::FixedUpdate() {
    UpdatePath();
}

void GuideLine::GuidelineOn() {
    ShowDrawing(true);
}

void GuideLine::GuidelineOff() {
    ShowDrawing(false);
}

void GuideLine::ShowDrawing(bool show) {
    if (transform().childCount() == 0) return;
    transform().GetChild(0)->gameObject().SetActive(show);
}

void GuideLine::UpdatePath() {
    dv::Vec3 origin = transform().position();
    dv::Vec2 o = origin.xy();
    dv::Vec2 u = transform().up();

    dv::RaycastHit2D hit = dv::Physics2D::Raycast(o, u, distance, _mask0);
    if (!hit) {
        DrawMode0(origin, dv::Vec3(o + u * distance));
        return;
    }

    dv::Vec2 p = hit.point;
    dv::Vec2 n = hit.normal;
    dv::Vec2 v = p - o;
    dv::Vec2 w = v - n * (2.0f * dv::Vec2::Dot(v, n));
    dv::Vec2 wHat = w.length() > Utility::kZeroLength ? w.normalized() : dv::Vec2{};

    // The second ray leaves out the wall just hit: a side wall by the side of the bounce, the top
    // unless it is one of the blocks.
    const dv::GameObject& wall = hit.collider->gameObject();
    if (wall.name() != kTopName) {
        _hit2Mask = p.x > 0 ? _mask1 : _mask2;
    } else {
        _hit2Mask = wall.CompareTag(kBlockTag) ? _mask0 : _mask3;
    }

    float remaining = distance - dv::Vec2::Distance(o, p);
    dv::RaycastHit2D second;
    // A bounce at the very end of the budget, or a reflection that came out as no direction, leaves
    // nothing to cast (the ray refuses a zero direction).
    if (remaining > 0 && w.length() > Utility::kZeroLength)
        second = dv::Physics2D::Raycast(p, w, remaining, _hit2Mask);
    dv::Vec2 end = second ? second.point : p + wHat * std::max(remaining, 0.0f);
    DrawMode1(origin, dv::Vec3(p), dv::Vec3(end));
}

void GuideLine::DrawMode0(dv::Vec3 origin, dv::Vec3 end) {
    if (_modecount != 0) {
        _modecount = 0;
        if (!isLine) ApplyLineType(0);
        if (lr0) lr0->setPositionCount(4);
        if (lr1) lr1->setPositionCount(2);
        if (lr2) lr2->setPositionCount(0);
        if (lr3) lr3->setPositionCount(0);
    }
    ShowDot(0, false);
    ShowDot(1, false);
    if (lr0) lr0->SetPositions({origin, end, end, end});
    if (lr1) lr1->SetPositions({origin, end});
}

void GuideLine::DrawMode1(dv::Vec3 origin, dv::Vec3 bounce, dv::Vec3 end) {
    if (_modecount != 1) {
        _modecount = 1;
        if (!isLine) ApplyLineType(1);
        if (lr0) lr0->setPositionCount(3);
        if (lr1) lr1->setPositionCount(2);
        if (lr2) lr2->setPositionCount(2);
        if (lr3) lr3->setPositionCount(0);
    }
    if (lr0) lr0->SetPositions({origin, bounce, end});
    ShowDot(0, true);
    ShowDot(1, false);
    if (!dots.empty() && dots[0]) dots[0]->setPosition(bounce);
    if (lr1) lr1->SetPositions({origin, bounce});
    if (lr2) lr2->SetPositions({bounce, end});
}

void GuideLine::ApplyLineType(int type) {
    if (type == _lineType) return;
    _lineType = type;
    if (!lr1) return;
    if (type == 0) {
        SetAlphaKeys(*lr1, lr1->colorGradient, 1.0f, 0.0f);
    } else {
        // The second leg carries on the first leg's colours, from where the first one faded to.
        dv::Gradient colours = lr1->colorGradient;
        SetAlphaKeys(*lr1, colours, 1.0f, 0.8f);
        if (lr2) SetAlphaKeys(*lr2, colours, 0.8f, 0.0f);
    }
}

void GuideLine::ShowDot(int index, bool show) {
    if (index >= static_cast<int>(dots.size()) || !dots[index]) return;
    dv::GameObject& dot = dots[index]->gameObject();
    if (dot.activeSelf() != show) dot.SetActive(show);
}
