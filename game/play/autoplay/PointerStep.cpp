/*
 * Passes one pointer event to the engine's input queue, choosing the call by its kind and keeping
 * the screen position unchanged.
 */
#include "game/play/autoplay/PointerStep.hpp"

#include "engine/core/Input.hpp"

void PointerStep::Queue() const {
    switch (kind) {
        case Kind::Down:
            dv::Input::QueuePointerDown(screen);
            break;
        case Kind::Move:
            dv::Input::QueuePointerMove(screen);
            break;
        case Kind::Up:
            dv::Input::QueuePointerUp(screen);
            break;
    }
}
