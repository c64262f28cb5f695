#pragma once
// The script's command of the mini games: opening the runner or the flappy flight for a mini-game
// event, fixing the seed of the next scene, a practice round for pictures, and the open game's
// state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::MiniGameCommands {

using Print = std::function<void(const std::string&)>;

// Its name, usage and what it prints are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> Execute(const std::vector<std::string>& words, const Print& print);

} // namespace Velmora::MiniGameCommands
