#pragma once
// The headless game's commands of the player's items: list them, and use one as its popup's
// buttons do (the main action, or the second button: a chosen number of multipliers, every
// package at once).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::ItemCommands {

using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> List(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> Use(const std::vector<std::string>& words);

} // namespace Velmora::ItemCommands
