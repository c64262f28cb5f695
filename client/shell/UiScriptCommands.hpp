#pragma once
// The UI's script commands, added to the script runner by the windowed game (and by tests):
//
//   click|press|release PATH    a press and a release (or either) at the centre of the object
//   drag A B [N]                from A to B (object paths or screen points "x,y") over N frames
//                               (default 10)
//   key down|up K               a key: escape (back), return, backspace, a..z, 0..9, ...
//   type TEXT                   typed text (the rest of the line) for the focused field
//   frames N                    run N frames (1 to 1000000)
//   screenshot FILE             write the last drawn frame as a PNG file
//   ui [PATH]                   the object (or the whole tree) as one line of JSON
//
// Input commands run the frames that deliver them (one, or N + 1 for a drag), so the next command
// sees their effect. Paths are those of Platform::UiDriver.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class HeadlessRunner;
class IRenderer;
class UiDriver;
} // namespace Platform

namespace Velmora {

class ScriptRunner;

class UiScriptCommands {
public:
    // The renderer may be null (no screenshots then).
    UiScriptCommands(Platform::UiDriver& driver, Platform::HeadlessRunner& runner, Platform::IRenderer* renderer);

    // Runs one command: none when it is not a UI command, else an empty text on success or why it
    // failed; JSON answers go to `out`.
    std::optional<std::string> Execute(const std::vector<std::string>& words, std::string_view line, std::ostream& out);
    // Adds the commands to a script runner (which must not outlive this).
    void AttachTo(ScriptRunner& script);

    static constexpr const char* NAMES = "click, press, release, drag, key, type, frames, screenshot, ui";

private:
    Platform::UiDriver& _driver;
    Platform::HeadlessRunner& _runner;
    Platform::IRenderer* _renderer;
};

} // namespace Velmora
