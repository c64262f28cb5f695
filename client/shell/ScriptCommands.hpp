#pragma once
// The table of the headless game's script commands: one row per command with its name, its
// arguments, what it does and the function that runs it. The script runner finds a command in it,
// its unknown-command line lists it, and the README's list of commands is the table's Markdown
// (a test compares them). A new command is one row.
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class HeadlessRunner;
}

namespace Velmora {

// What a command runs with.
struct ScriptCall {
    const std::vector<std::string>& Words; // the command's name first
    std::string_view Line;
    Platform::HeadlessRunner& Frames;
    // Prints one line now or when an answer comes later (nothing once the script has ended).
    const std::function<void(const std::string&)>& Print;
    std::ostream& Out;
    bool& Quit;
    // The window's UI commands (client/shell/UiScriptCommands.hpp); empty in the headless game.
    const std::function<std::optional<std::string>(
        const std::vector<std::string>& words, std::string_view line, std::ostream& out)>& Window;
};

struct ScriptCommand {
    std::string_view Name;
    std::string_view Arguments; // as in a usage line: "OBJECT_ID single|ten|hundred|max"
    std::string_view Description; // Markdown, one sentence or a few
    // An empty text on success, else why it failed.
    std::string (*Run)(ScriptCall& call);
    bool WindowOnly = false; // one of the window's UI commands
};

// Every command, in the order of the lists.
std::span<const ScriptCommand> ScriptCommands();
// The command of that name in a table, none for a name that is no command.
const ScriptCommand* FindScriptCommand(std::string_view name, std::span<const ScriptCommand> table = ScriptCommands());
// The names joined by ", " (the headless game's, or the window's UI commands).
std::string ScriptCommandNames(bool window, std::span<const ScriptCommand> table = ScriptCommands());
// The README's list: one Markdown bullet per command, "- `name ARGUMENTS`: description".
std::string ScriptCommandsMarkdown(std::span<const ScriptCommand> table = ScriptCommands());

} // namespace Velmora
