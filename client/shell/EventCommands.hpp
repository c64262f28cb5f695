#pragma once
// The headless game's commands and state of the timed events.
//
// "state" lists the events the server's calendar schedules (active flag, seconds to the start and
// to the end) and the event quests that can be claimed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace EventCommands {

// Prints one line of an answer that comes later (nothing once the script is gone).
using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> ClaimQuest(const std::vector<std::string>& words);
std::optional<std::string> Collect(const std::vector<std::string>& words);
std::optional<std::string> Spin(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> Cards(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> MiniGame(const std::vector<std::string>& words, const Print& print);
// Fills the events part of the state.
void Capture(GameState& state);

} // namespace EventCommands
} // namespace Velmora
