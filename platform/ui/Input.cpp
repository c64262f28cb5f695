/*
 * Translates between key names and key codes, and keeps the input states that components poll.
 * Pushed events wait in a queue until BeginFrame hands them to the caller, which then passes them
 * to Apply one by one. BeginFrame must come before the frame's Apply calls, because it wipes the
 * went-down, went-up, wheel and text states that they build up. Held keys, the pointer's position
 * and its pressed state carry over from frame to frame.
 */
#include "platform/ui/Input.hpp"

#include <algorithm>
#include <iterator>

namespace Platform {
namespace {

struct Named {
    const char* Name;
    Key Value;
};

// KeyName returns the first entry that matches, so the preferred name of a key must stand before
// its alias: Key::Escape gives "escape", while "back" is only understood as input.
constexpr Named NAMES[] = {{"escape", Key::Escape}, {"back", Key::Escape}, {"return", Key::Return},
    {"enter", Key::Return}, {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"tab", Key::Tab},
    {"space", Key::Space}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    {"home", Key::Home}, {"end", Key::End}};

const char* const LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z"};
const char* const DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

std::optional<Key> KeyFromName(std::string_view name)
{
    for (const auto& named : NAMES)
        if (name == named.Name)
            return named.Value;
    // Relies on the letters being consecutive in Key: "c" gives Key::A + 2. Upper-case names are
    // not matched.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    return std::nullopt;
}

const char* KeyName(Key key)
{
    const int index = static_cast<int>(key);
    if (index >= static_cast<int>(Key::A) && index <= static_cast<int>(Key::Z))
        return LETTERS[index - static_cast<int>(Key::A)];
    if (index >= static_cast<int>(Key::Num0) && index <= static_cast<int>(Key::Num9))
        return DIGITS[index - static_cast<int>(Key::Num0)];
    for (const auto& named : NAMES)
        if (named.Value == key)
            return named.Name;
    // Reached for Key::Unknown and Key::Count; KeyFromName does not accept this word in return.
    return "unknown";
}

void Input::BeginFrame(std::vector<InputEvent>& events)
{
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_up), std::end(_up), false);
    _wentDown = _wentUp = false;
    _wheel = {};
    _typed.clear();
    // After the swap, events pushed while the caller works through its list land in the queue for
    // the next frame. The clear below drops whatever the caller's vector held before.
    events.swap(_queue);
    _queue.clear();
}

void Input::Apply(const InputEvent& event)
{
    switch (event.Kind) {
    case InputEvent::Type::PointerMove:
        _pointer = event.Position;
        break;
    case InputEvent::Type::PointerDown:
        _pointer = event.Position;
        _pressed = true;
        // The edge flags are separate from _pressed, so a press and release within one frame
        // leaves both edges set although _pressed ends up false.
        _wentDown = true;
        break;
    case InputEvent::Type::PointerUp:
        _pointer = event.Position;
        _pressed = false;
        _wentUp = true;
        break;
    case InputEvent::Type::Wheel:
        // Several wheel events in one frame add up.
        _wheel = _wheel + event.Wheel;
        break;
    case InputEvent::Type::KeyDown:
        // Index gives -1 for Unknown and out-of-range keys, which keeps them out of the arrays.
        if (int i = Index(event.Key); i >= 0) {
            // A repeated KeyDown for a key already held sets no new edge, so GetKeyDown reports a
            // long press only in its first frame.
            if (!_held[i])
                _down[i] = true;
            _held[i] = true;
        }
        break;
    case InputEvent::Type::KeyUp:
        if (int i = Index(event.Key); i >= 0) {
            // A release without a known press is not reported as an edge.
            if (_held[i])
                _up[i] = true;
            _held[i] = false;
        }
        break;
    case InputEvent::Type::Text:
        _typed += event.Text;
        break;
    }
}

float Input::GetAxisRaw(std::string_view name) const
{
    // Two keys for one direction count once, and opposite directions cancel: Right with D is 1,
    // Right with A is 0.
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    const auto letter = [](char c) { return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A')); };
    if (name == "Horizontal")
        return held(Key::Right, letter('D')) - held(Key::Left, letter('A'));
    if (name == "Vertical")
        return held(Key::Up, letter('W')) - held(Key::Down, letter('S'));
    if (name == "Fire1")
        return _pressed ? 1.0f : 0.0f;
    if (name == "Fire2")
        return GetKey(Key::Space) ? 1.0f : 0.0f;
    return 0.0f;
}

} // namespace Platform
