#pragma once
// Runs the headless game's commands, one per line, from a script or standard input. The commands
// are the script command table's (client/shell/ScriptCommands.hpp).
//
// The backend's answers come while frames run; "await" runs them until every request ended.
// Empty lines and lines starting with '#' are skipped. A bad command prints a clear error on the
// error stream and the run goes on; Failures() counts them. What the game offers while the script
// runs is printed as it happens ("gift offered: ID", and "gift withdrawn" when a big bang ends a
// waiting offer).
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/shell/ScriptCommands.hpp"

namespace Platform {
class HeadlessRunner;
}

namespace Velmora {

class ScriptRunner {
public:
    // Runs the commands of `commands` (the game's table unless a test gives another).
    ScriptRunner(Platform::HeadlessRunner& runner, std::ostream& out, std::ostream& err,
        std::span<const ScriptCommand> commands = ScriptCommands());
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs one command line; answers false (after printing why) when it failed.
    bool Execute(std::string_view line);
    // Runs every line until "quit", the end of the stream or a quit request of the runner (a
    // signal); answers the number of failed commands.
    int Run(std::istream& in);
    // The same from a file descriptor (a file, or standard input that may stay open): a quit
    // request of the runner ends the run within a tenth of a second even while no input comes.
    int Run(int fd);

    // The window's UI commands (the table's window rows run them): none for a command it does not
    // know, else an empty text on success or why it failed. Without it those commands are unknown.
    using Extension = std::function<std::optional<std::string>(
        const std::vector<std::string>& words, std::string_view line, std::ostream& out)>;
    void SetExtension(Extension extension);

    bool QuitRequested() const { return _quit; }
    int Failures() const { return _failures; }

private:
    bool Fail(std::string_view command, std::string_view why);
    bool Ended() const;

    Platform::HeadlessRunner& _runner;
    std::ostream& _out;
    std::ostream& _err;
    bool _quit = false;
    int _failures = 0;
    Extension _extension;
    std::span<const ScriptCommand> _commands;
    // Answers that come after the runner is gone print nothing.
    std::shared_ptr<ScriptRunner*> _self;
};

} // namespace Velmora
