/*
 * Keeps pointer, key and text state in one static record that all queries read. The Queue
 * functions only append to a waiting list; BeginFrame clears the last frame's edges and text, then
 * replays that list in order. Queries therefore give the same answers from one BeginFrame to the
 * next, whatever is queued between.
 */
#include "engine/core/Input.hpp"

#include <array>

namespace dv {

namespace {

// Sizes the key arrays, so End must stay the last key: one added after it would index past them.
constexpr int kKeyCount = static_cast<int>(KeyCode::End) + 1;

struct InputState {
    std::vector<Input::Event> queued;
    std::vector<Input::Event> applied;
    bool down = false, pressed = false, released = false;
    Vec2 position;
    std::array<bool, kKeyCount> keys{}, keysDown{}, keysUp{};
    std::string text;
};

InputState& state() {
    static InputState s;
    return s;
}

int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}

}  // namespace

// Only button 0 exists; any other answers false.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().pressed;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && state().down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().released;
}
Vec2 Input::mousePosition() {
    return state().position;
}
int Input::touchCount() {
    return state().down ? 1 : 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return state().keysDown[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    return state().keys[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return state().keysUp[KeyIndex(key)];
}
const std::string& Input::inputString() {
    return state().text;
}

void Input::QueuePointerDown(Vec2 screen) {
    state().queued.push_back({Event::Kind::PointerDown, screen, KeyCode::None, {}});
}
void Input::QueuePointerMove(Vec2 screen) {
    state().queued.push_back({Event::Kind::PointerMove, screen, KeyCode::None, {}});
}
void Input::QueuePointerUp(Vec2 screen) {
    state().queued.push_back({Event::Kind::PointerUp, screen, KeyCode::None, {}});
}
void Input::QueueKeyDown(KeyCode key) {
    state().queued.push_back({Event::Kind::KeyDown, {}, key, {}});
}
void Input::QueueKeyUp(KeyCode key) {
    state().queued.push_back({Event::Kind::KeyUp, {}, key, {}});
}
void Input::QueueText(std::string_view utf8) {
    state().queued.push_back({Event::Kind::Text, {}, KeyCode::None, std::string(utf8)});
}

const std::vector<Input::Event>& Input::BeginFrame() {
    auto& s = state();
    s.pressed = s.released = false;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.text.clear();
    // The swap reuses both buffers, but leaves last frame's events in queued, so the clear must
    // follow it. The returned list holds until the next BeginFrame or Reset.
    s.applied.swap(s.queued);
    s.queued.clear();
    for (const auto& e : s.applied) {
        switch (e.kind) {
            case Event::Kind::PointerDown:
                s.position = e.position;
                // A second down without an up is no new press. Down and up in one frame set both
                // pressed and released and leave down false, so touchCount is 0 though a tap
                // happened.
                if (!s.down) s.pressed = true;
                s.down = true;
                break;
            case Event::Kind::PointerMove:
                s.position = e.position;
                break;
            case Event::Kind::PointerUp:
                s.position = e.position;
                if (s.down) s.released = true;
                s.down = false;
                break;
            case Event::Kind::KeyDown:
                // Key repeat arrives as more downs; only the first one is an edge.
                if (!s.keys[KeyIndex(e.key)]) s.keysDown[KeyIndex(e.key)] = true;
                s.keys[KeyIndex(e.key)] = true;
                break;
            case Event::Kind::KeyUp:
                if (s.keys[KeyIndex(e.key)]) s.keysUp[KeyIndex(e.key)] = true;
                s.keys[KeyIndex(e.key)] = false;
                break;
            case Event::Kind::Text:
                // Several text events in a frame join up: "a" then "b" reads as "ab".
                s.text += e.text;
                break;
        }
    }
    return s.applied;
}

// Also drops events still queued, and a held key or finger is forgotten without a release edge.
void Input::Reset() {
    state() = InputState{};
}

}  // namespace dv
