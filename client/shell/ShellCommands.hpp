#pragma once
// The headless game's commands of the client shell.
//
// "state" gains "scene" ("main" or "heaven": the game scene shown, which counts from the moment a
// switch is asked), "popups": the open popups by kind, the one on top last, and "loading": the
// loading panel's "running", "done" and "toDo" steps and the "loads" finished.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {
struct GameState;
}

namespace Velmora::ShellCommands {

// Prints one line of an answer that comes later (none once the script is gone).
using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::string Video(const std::vector<std::string>& words, Print print);
std::string Back(const std::vector<std::string>& words, const Print& print);
std::string Scene(const std::vector<std::string>& words, const Print& print);
std::string Confirm(const std::vector<std::string>& words, const Print& print);
// Fills the shell's part of the state.
void Capture(GameState& state);

} // namespace Velmora::ShellCommands
