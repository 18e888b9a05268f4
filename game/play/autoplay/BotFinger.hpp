#pragma once

#include "game/play/autoplay/PointerStep.hpp"

#include "engine/core/Math.hpp"

#include <deque>

namespace dv {
class GameObject;
}

// The whole-game bot's finger: presses queued one pointer event a frame, as a player's taps arrive,
// and a pause after each so that the screen can answer before the next decision.
class BotFinger {
  public:
    // Game seconds after a tap before the next decision; in a window the bot also waits `pace`.
    static constexpr float kSettleSeconds = 0.3f;

    float pace = 0;

    // The object is on screen at its full size (not hidden, not still popping in).
    static bool Shown(const dv::GameObject* object);
    // A tap on the centre of a shown UI element; answers whether it tapped.
    bool Tap(const dv::GameObject* target);
    // A drag from one screen point to another over a few frames (a list scrolled by the finger).
    void Drag(dv::Vec2 from, dv::Vec2 to);
    // Waits `seconds` of game time before the next decision.
    void Think(float seconds);

    // Sends the next queued pointer event; answers whether there was one.
    bool Step();
    bool ready() const;

  private:
    std::deque<PointerStep> steps_;
    double nextDecision_ = 0;
};
