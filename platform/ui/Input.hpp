#pragma once
// The frame's input: a queue of pointer, wheel, key and text events that the window (or a test
// driver) fills before the UI-events phase, and the states that components read afterwards.
// There is one pointer: the mouse, or the first finger on a touch screen. Positions are screen
// pixels from the lower left. Escape and the Android back key are both Key::Escape, the back key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Vector.hpp"

namespace Platform {

enum class Key : std::uint16_t {
    Unknown = 0,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    // Letters and digits follow in order: Key::A + n, Key::Num0 + n.
    A,
    Z = A + 25,
    Num0,
    Num9 = Num0 + 9,
    Count
};

// "escape" (also "back"), "return" (also "enter"), "backspace", "delete", "tab", "space",
// "left", "right", "up", "down", "home", "end", "a".."z", "0".."9".
std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

struct InputEvent {
    enum class Type { PointerMove, PointerDown, PointerUp, Wheel, KeyDown, KeyUp, Text };

    Type Kind = Type::PointerMove;
    Vector2 Position; // pointer events
    Vector2 Wheel; // wheel steps (y > 0 scrolls up)
    Platform::Key Key = Platform::Key::Unknown;
    std::string Text; // UTF-8 typed text

    static InputEvent Move(Vector2 position) { return {Type::PointerMove, position, {}, {}, {}}; }
    static InputEvent Down(Vector2 position) { return {Type::PointerDown, position, {}, {}, {}}; }
    static InputEvent Up(Vector2 position) { return {Type::PointerUp, position, {}, {}, {}}; }
    static InputEvent Scroll(Vector2 steps) { return {Type::Wheel, {}, steps, {}, {}}; }
    static InputEvent KeyPress(Platform::Key key, bool down)
    {
        return {down ? Type::KeyDown : Type::KeyUp, {}, {}, key, {}};
    }
    static InputEvent Typed(std::string text) { return {Type::Text, {}, {}, {}, std::move(text)}; }
};

class Input {
public:
    void Push(InputEvent event) { _queue.push_back(std::move(event)); }
    const std::vector<InputEvent>& Queue() const { return _queue; }

    // Whether the key is held, went down this frame, or was released this frame.
    bool GetKey(Key key) const { return Index(key) >= 0 && _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return Index(key) >= 0 && _down[Index(key)]; }
    bool GetKeyUp(Key key) const { return Index(key) >= 0 && _up[Index(key)]; }
    // The back key (Escape or the device's back button) was released this frame.
    bool BackReleased() const { return GetKeyUp(Key::Escape); }

    // Where the pointer is (none before it was first seen) and whether it is pressed.
    std::optional<Vector2> PointerPosition() const { return _pointer; }
    bool PointerPressed() const { return _pressed; }
    bool PointerWentDown() const { return _wentDown; }
    bool PointerWentUp() const { return _wentUp; }
    Vector2 WheelDelta() const { return _wheel; }
    // A named axis, -1, 0 or 1 from the keys held: "Horizontal" (Right or D minus Left or A),
    // "Vertical" (Up or W minus Down or S), "Fire1" (the pointer pressed), "Fire2" (Space: the
    // pointer has one button); any other name is 0.
    float GetAxisRaw(std::string_view name) const;
    // The text typed this frame.
    const std::string& TypedText() const { return _typed; }

    // Starts a frame: takes the queue for processing and resets the states of one frame.
    void BeginFrame(std::vector<InputEvent>& events);
    // Applies one event to the states (the event system calls it as it handles the event).
    void Apply(const InputEvent& event);

private:
    static int Index(Key key)
    {
        auto index = static_cast<int>(key);
        return index > 0 && index < static_cast<int>(Key::Count) ? index : -1;
    }

    std::vector<InputEvent> _queue;
    bool _held[static_cast<int>(Key::Count)] = {};
    bool _down[static_cast<int>(Key::Count)] = {};
    bool _up[static_cast<int>(Key::Count)] = {};
    std::optional<Vector2> _pointer;
    bool _pressed = false;
    bool _wentDown = false;
    bool _wentUp = false;
    Vector2 _wheel;
    std::string _typed;
};

} // namespace Platform
