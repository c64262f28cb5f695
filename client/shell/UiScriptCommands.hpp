#pragma once
// The UI's script commands, added to the script runner by the windowed game (and by tests): the
// window rows of the script command table (client/shell/ScriptCommands.cpp), which lists their
// usage. A new one is a row there and a branch in Execute.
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

private:
    Platform::UiDriver& _driver;
    Platform::HeadlessRunner& _runner;
    Platform::IRenderer* _renderer;
};

} // namespace Velmora
