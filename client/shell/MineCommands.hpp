#pragma once
// The headless game's commands and state of the hell mine.
//
// The answers come while frames run ("await" waits for them); refusals show as alerts. "state"
// shows the stamina, its maximum, the floor, whether the mine is open and the seconds until it
// closes.
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace MineCommands {

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> Dig(const std::vector<std::string>& words);
std::optional<std::string> Pot(const std::vector<std::string>& words);
// Fills the mine part of the state.
void Capture(GameState& state);

} // namespace MineCommands
} // namespace Velmora
