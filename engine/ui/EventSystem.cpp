/*
 * Turns the frame's pointer and key events into calls on UI components. A press is resolved once,
 * on pointer down: the raycast target and its nearest handlers for down, click and drag are
 * stored, and later moves and the release go to those, wherever the pointer is by then. Stored
 * objects are held through references that are read again before use, because a handler may
 * destroy things or disable the system in the middle of a press. Release and cancel both end by
 * clearing the press.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace dv {

namespace {

bool handles(const Component& c, unsigned bit) {
    if (c.isPendingDestroy() || !c.isActiveAndEnabled()) return false;
    auto* h = componentCast<PointerHandler>(&c);
    return h && (h->pointerEvents() & bit) != 0;
}

// The object itself or its nearest parent with a component that takes the event.
GameObject* findHandler(GameObject* from, unsigned bit) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (handles(*c, bit)) return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls `f` on every component of the object that takes the event. Handlers may destroy or disable
// things, so the list is taken first and each one is checked again before its call.
template <class F>
void deliver(GameObject* target, unsigned bit, F&& f) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) {
        if (handles(*c, bit)) receivers.emplace_back(c.get());
    }
    for (auto& r : receivers) {
        if (Component* c = r.get(); c && handles(*c, bit)) f(*c);
    }
}

template <class F>
void forEachSelectable(GameObject* target, F&& f) {
    if (!target) return;
    std::vector<Ref<Selectable>> found;
    for (const auto& c : target->components()) {
        // Disabled controls are kept, so one that was switched off while selected still gets its
        // deselect call.
        if (auto* s = componentCast<Selectable>(c.get()); s && !s->isPendingDestroy()) found.emplace_back(s);
    }
    for (auto& s : found) {
        if (Selectable* sel = s.get()) f(*sel);
    }
}

GameObject* selectableAbove(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // A control that is not interactable is passed over, so a press on it selects the next
            // one above, or nothing.
            if (auto* s = componentCast<Selectable>(c.get()); s && s->IsInteractable())
                return &t->gameObject();
        }
    }
    return nullptr;
}

bool dragsAtOnce(GameObject* target) {
    bool atOnce = false;
    if (!target) return false;
    for (const auto& c : target->components()) {
        if (handles(*c, kDragBits))
            atOnce = atOnce || componentCast<PointerHandler>(c.get())->dragsWithoutThreshold();
    }
    return atOnce;
}

GameObject* raycast(Vec2 position) {
    CanvasSystem* canvases = CanvasSystem::get();
    Graphic* g = canvases ? canvases->Raycast(position) : nullptr;
    return g ? &g->gameObject() : nullptr;
}

}  // namespace

EventSystem& EventSystem::install(Engine& engine) {
    if (auto* existing = engine.system<EventSystem>()) return *existing;
    return *engine.addSystem(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::current() {
    return Engine::exists() ? Engine::get().system<EventSystem>() : nullptr;
}

void EventSystem::SetEnabled(bool enabled) {
    EventSystem* es = current();
    if (!es || es->enabled_ == enabled) return;
    // Released while still enabled: handlers get their up and end drag calls, and no click
    // follows.
    if (!enabled) es->cancelPress();
    es->enabled_ = enabled;
}

bool EventSystem::IsEnabled() {
    EventSystem* es = current();
    return es && es->enabled_;
}

bool EventSystem::IsPointerOverUI() {
    return raycast(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::currentSelected() {
    EventSystem* es = current();
    return es ? es->selected_.get() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    if (EventSystem* es = current()) es->select(object);
}

void EventSystem::select(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* previous = selected_.get();
    // Stored before any callback runs, so a handler that asks for the selection sees the new one,
    // and its own change is not overwritten.
    selected_ = object;
    forEachSelectable(previous, [](Selectable& s) { s.OnDeselect(); });
    // A deselect handler may have selected something else already.
    if (selected_.get() == object) forEachSelectable(object, [](Selectable& s) { s.OnSelect(); });
}

PointerEventData EventSystem::eventData(Vec2 position) const {
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    // Measured from the last stored position, so callers must build the data before they move it
    // on.
    data.delta = position - lastPosition_;
    data.dragging = dragging_;
    return data;
}

void EventSystem::onInput(const std::vector<Input::Event>& events) {
    if (events.empty()) return;
    // Raycasts read rects, so anything changed since the last layout has to be settled first.
    if (CanvasSystem* canvases = CanvasSystem::get()) canvases->UpdateLayout();
    for (const auto& e : events) {
        // Asked before each event, as a handler of the one before may have switched the system
        // off.
        if (!enabled_) break;
        switch (e.kind) {
            case Input::Event::Kind::PointerDown:
                pointerDown(e.position);
                break;
            case Input::Event::Kind::PointerMove:
                pointerMove(e.position);
                break;
            case Input::Event::Kind::PointerUp:
                pointerUp(e.position);
                break;
            case Input::Event::Kind::KeyDown:
            case Input::Event::Kind::KeyUp:
            case Input::Event::Kind::Text:
                forEachSelectable(selected_.get(), [&](Selectable& s) {
                    if (s.isActiveAndEnabled()) s.OnKeyboardEvent(e);
                });
                break;
        }
    }
}

void EventSystem::pointerDown(Vec2 position) {
    if (down_) return;  // one finger
    down_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = position;
    GameObject* hit = raycast(position);
    pressHit_ = hit;
    downTarget_ = findHandler(hit, kPointerDownBit);
    clickTarget_ = findHandler(hit, kPointerClickBit);
    dragTarget_ = findHandler(hit, kDragBits);
    // Selection moves before the down call. A press on empty space selects null, which deselects
    // the current control.
    select(selectableAbove(hit));

    PointerEventData data = eventData(position);
    deliver(downTarget_.get(), kPointerDownBit, [&](Component& c) { c.OnPointerDown(data); });
    deliver(dragTarget_.get(), kDragBits,
            [](Component& c) { componentCast<PointerHandler>(&c)->OnPotentialDrag(); });
    // These begin without waiting for the threshold, and the next move sends only drag calls.
    if (dragsAtOnce(dragTarget_.get())) {
        dragging_ = true;
        data.dragging = true;
        deliver(dragTarget_.get(), kDragBits, [&](Component& c) { c.OnBeginDrag(data); });
    }
}

void EventSystem::pointerMove(Vec2 position) {
    PointerEventData data = eventData(position);
    lastPosition_ = position;
    if (!down_) return;
    GameObject* drag = dragTarget_.get();
    if (!drag) return;
    // Distance is taken from the press, not the last move, so slow drags add up: from (100, 100)
    // to (106, 108) is exactly 10 and starts one.
    if (!dragging_ && Vec2::Distance(position, pressPosition_) >= kDragThreshold) {
        dragging_ = true;
        data.dragging = true;
        // The press turns into a drag: whatever was pressed lets go and will not click.
        if (downTarget_.get() != drag) {
            // Runs when the drag belongs to another object; one that takes both keeps its press
            // and can still click on release.
            PointerEventData up = data;
            deliver(downTarget_.get(), kPointerUpBit, [&](Component& c) { c.OnPointerUp(up); });
            downTarget_.reset();
            eligibleForClick_ = false;
        }
        deliver(drag, kDragBits, [&](Component& c) { c.OnBeginDrag(data); });
    }
    // The move that starts a drag sends both begin and drag. The target is fetched again because
    // begin may have destroyed it.
    if (dragging_) deliver(dragTarget_.get(), kDragBits, [&](Component& c) { c.OnDrag(data); });
}

void EventSystem::pointerUp(Vec2 position) {
    if (!down_) return;
    // A release away from the last position counts as a move first, so it can still turn the press
    // into a drag.
    if (position != lastPosition_) pointerMove(position);
    PointerEventData data = eventData(position);
    // Cleared before the handlers run, so one that disables the system does not release the press
    // a second time.
    down_ = false;
    deliver(downTarget_.get(), kPointerUpBit, [&](Component& c) { c.OnPointerUp(data); });
    if (eligibleForClick_ && clickTarget_) {
        // Both ends resolve to the nearest click handler, so pressing a button's label and letting
        // go on its background still clicks.
        GameObject* releasedOn = findHandler(raycast(position), kPointerClickBit);
        if (releasedOn == clickTarget_.get()) {
            deliver(releasedOn, kPointerClickBit, [&](Component& c) { c.OnPointerClick(data); });
        }
    }
    if (dragging_) deliver(dragTarget_.get(), kDragBits, [&](Component& c) { c.OnEndDrag(data); });
    dragging_ = false;
    pressHit_.reset();
    downTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

void EventSystem::cancelPress() {
    if (!down_) return;
    // No event comes with a cancel, so the last known position stands in, and delta is zero.
    PointerEventData data = eventData(lastPosition_);
    down_ = false;
    deliver(downTarget_.get(), kPointerUpBit, [&](Component& c) { c.OnPointerUp(data); });
    if (dragging_) deliver(dragTarget_.get(), kDragBits, [&](Component& c) { c.OnEndDrag(data); });
    dragging_ = false;
    pressHit_.reset();
    downTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

}  // namespace dv
