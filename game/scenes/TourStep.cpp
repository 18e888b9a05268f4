/*
 * Builds what a tour step shows around a control. AddTourLayer makes the full-screen parent, and
 * PlaceTourStep hangs a step on it: a frame the size of the target, and a panel whose anchor
 * carries the arrow and the text bubble. All offsets are worked out once, from the target's size
 * at the call, and handed to TourPointer, while TutorialSystem receives the two hidden objects
 * that make up the step.
 */
#include "game/scenes/TourStep.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/TourArt.hpp"
#include "game/progression/TourPointer.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/SceneKit.hpp"

using namespace SceneKit;

namespace {

// Over the home widgets, their panels and the hatching overlay, under the currency bar's fly-ins,
// the reward window and the loading cover.
constexpr int kTourSortingOrder = 70;
constexpr dv::Vec2 kArrowSize{120, 120};
constexpr dv::Vec2 kBubbleSize{860, 210};
constexpr dv::Vec2 kNarrowBubbleSize{480, 230};
// From the target's edge to the arrow's centre, and from the arrow's edge to the bubble's.
constexpr float kArrowGap = 80;
constexpr float kBubbleGap = 10;

}  // namespace

dv::RectTransform* AddTourLayer(dv::Scene& scene) {
    dv::RectTransform* canvas = AddCanvas(scene, "Tour Canvas", kTourSortingOrder);
    dv::RectTransform* layer = AddRect(*canvas, "Tour", kCentre, {0, 0}, {0, 0});
    layer->Stretch();
    return layer;
}

TutorialSystem* PlaceTourStep(dv::RectTransform& layer, std::string_view name, dv::RectTransform& target,
                              std::string text, TourSide side) {
    dv::RectTransform* root = AddRect(layer, name, kCentre, {0, 0}, {0, 0});
    root->Stretch();
    auto* step = root->gameObject().AddComponent<TutorialSystem>();
    auto* pointer = root->gameObject().AddComponent<TourPointer>();
    pointer->target = &target;
    pointer->group = root->gameObject().AddComponent<dv::CanvasGroup>();
    // The press that ends the step has to reach the control underneath, so nothing in this group
    // may catch it.
    pointer->group->blocksRaycasts = false;

    dv::RectTransform* hilight = AddRect(*root, "TutorialHilight", kCentre, {0, 0}, target.size());
    auto* frame = hilight->gameObject().AddComponent<dv::Image>();
    frame->sprite = dv::SpriteAtlas::Get(TourArt::kFrame);
    frame->type = dv::Image::Type::Sliced;
    frame->raycastTarget = false;
    hilight->gameObject().SetActive(false);
    pointer->hilight = hilight;

    dv::RectTransform* panel = AddRect(*root, "TutorialPanel", kCentre, {0, 0}, {0, 0});
    panel->Stretch();
    // A zero-size point that the arrow and bubble are placed from, so moving it carries both
    // together.
    dv::RectTransform* anchor = AddRect(*panel, "Anchor", kCentre, {0, 0}, {0, 0});
    pointer->anchor = anchor;

    const bool beside = side == TourSide::Left;
    const bool narrow = beside || side == TourSide::BelowRight;
    // Both Below and BelowRight give -1. Left gives -1 too, but its own formulas replace every
    // result that uses it.
    const float direction = side == TourSide::Above ? 1.0f : -1.0f;
    // Signed distance from the anchor to the arrow's centre, along x for Left and y otherwise. A
    // target 200 high with Above gives 100 + 80 = 180; one 300 wide with Left gives -(150 + 80) =
    // -230.
    const float rest =
        beside ? -(target.size().x / 2 + kArrowGap) : direction * (target.size().y / 2 + kArrowGap);
    const dv::Vec2 arrowAt = beside ? dv::Vec2{rest, 0} : dv::Vec2{0, rest};
    dv::RectTransform* arrow = AddRect(*anchor, "Arrow", kCentre, arrowAt, kArrowSize);
    auto* arrowImage = arrow->gameObject().AddComponent<dv::Image>();
    arrowImage->sprite = dv::SpriteAtlas::Get(TourArt::kPointer);
    arrowImage->raycastTarget = false;
    // The art points down; under the target it turns to point up, beside it to point right.
    if (direction < 0 && !beside) arrow->setLocalEulerZ(180);
    if (beside) arrow->setLocalEulerZ(90);
    pointer->arrow = arrow;
    pointer->arrowRest = rest;
    pointer->arrowAcross = beside;

    const dv::Vec2 bubbleSize = narrow ? kNarrowBubbleSize : kBubbleSize;
    // Half the arrow, the gap and half the bubble lie between the two centres. With rest 180 and
    // the wide bubble, y is 180 + 60 + 10 + 105 = 355, so the bubble starts at 250, 10 past the
    // arrow's edge at 240.
    dv::Vec2 bubbleAt{0, rest + direction * (kArrowSize.y / 2 + kBubbleGap + bubbleSize.y / 2)};
    if (beside) bubbleAt = {rest - (kArrowSize.x / 2 + kBubbleGap + bubbleSize.x / 2), 0};
    // Its left edge under the arrow's.
    if (side == TourSide::BelowRight) bubbleAt.x = (bubbleSize.x - kArrowSize.x) / 2;
    // For BelowRight this is (480 - 120) / 2 = 180, which puts the bubble's left edge at 180 - 240
    // = -60, level with the arrow's.
    pointer->bubbleOffset = bubbleAt.x;
    dv::Image* bubble = AddPanel(*anchor, "Bubble", kCentre, bubbleAt, bubbleSize);
    bubble->raycastTarget = false;
    dv::Text* label = AddLabel(bubble->transform(), "Text", std::move(text), 46, {0, 0},
                               {bubbleSize.x - 60, bubbleSize.y - 30});
    label->raycastTarget = false;
    pointer->bubble = &static_cast<dv::RectTransform&>(bubble->transform());
    panel->gameObject().SetActive(false);

    step->TutorialPanel = &panel->gameObject();
    step->TutorialHilight = &hilight->gameObject();
    return step;
}
