#pragma once

#include "engine/core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dv {

class Component;

enum class KeyCode { None, Escape, Return, Backspace, Space, Tab, Left, Right, Up, Down, Delete, Home, End };

// What a pointer handler is told. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    int pointerId = 0;
    bool dragging = false;
};

// Pointer, key and text input for the current frame. The window layer (or a test) queues events
// between frames; the engine applies them in order at the start of the frame, so "down this frame"
// means the events that arrived since the last frame. The mouse is the finger: one pointer.
class Input {
  public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static int touchCount();  // 1 while the finger is down
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // --- fed by the window layer and by tests ---
    static void QueuePointerDown(Vec2 screen);
    static void QueuePointerMove(Vec2 screen);
    static void QueuePointerUp(Vec2 screen);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string_view utf8);

    // --- driven by the engine ---
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text } kind;
        Vec2 position;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    // Clears last frame's edges and applies the queued events. Answers the applied events in order
    // (the UI event system walks them so that a press and release in one frame still click).
    static const std::vector<Event>& BeginFrame();
    static void Reset();
};

}  // namespace dv
