#include "game/play/ui/ContinueButtonsLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

void ContinueButtonsLayout::Awake() {
    if (!panel || !continueButton || !homeButton) return;
    panelPosition_ = panel->anchoredPosition();
    panelSize_ = panel->sizeDelta();
    homePosition_ = homeButton->anchoredPosition();
    if (auto* rect = dynamic_cast<dv::RectTransform*>(&continueButton->transform()))
        continuePosition_ = rect->anchoredPosition();
    if (belowPanel) belowPosition_ = belowPanel->anchoredPosition();
    // Unless told otherwise: the home button moves into the continue's place.
    if (continueHeight <= 0) continueHeight = continuePosition_.y - homePosition_.y;
    // The panel's pieces placed at a point; its stretched backdrop follows its size by itself.
    for (dv::Transform* child : panel->children()) {
        auto* rect = dynamic_cast<dv::RectTransform*>(child);
        if (!rect || rect == homeButton.get() || &rect->gameObject() == continueButton.get()) continue;
        if (rect->anchorMin() != rect->anchorMax()) continue;
        panelChildren_.push_back({rect, rect->anchoredPosition()});
    }
    taken_ = true;
}

void ContinueButtonsLayout::OnEnable() {
    Arrange();
}

void ContinueButtonsLayout::Arrange() {
    if (!taken_ || !panel || !continueButton || !homeButton) return;
    const bool full = continueButton->activeSelf();
    // The panel keeps its top edge: it loses the continue's height at the bottom, so its centre
    // rises by half of it and everything in it is moved down by as much to stay where it was.
    const float cut = full ? 0 : continueHeight;
    panel->setSizeDelta({panelSize_.x, panelSize_.y - cut});
    panel->setAnchoredPosition({panelPosition_.x, panelPosition_.y + cut / 2});
    for (const Place& place : panelChildren_) {
        if (place.rect) place.rect->setAnchoredPosition({place.position.x, place.position.y - cut / 2});
    }
    homeButton->setAnchoredPosition(full ? homePosition_
                                         : dv::Vec2{continuePosition_.x, continuePosition_.y - cut / 2});
    if (belowPanel) belowPanel->setAnchoredPosition({belowPosition_.x, belowPosition_.y + cut});
}
