#pragma once
// The headless game's commands of the crafts, the soul of the god and the event shop and crafts.
//
// "state" lists today's craft counts, the cooldowns that run (seconds left), the enhances and the
// soul's non-zero totals.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace CraftCommands {

using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> MakeCraft(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ResetCooldown(const std::vector<std::string>& words);
std::optional<std::string> Enhance(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ResetSoul(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> BuyOffer(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> MakeEventCraft(const std::vector<std::string>& words, const Print& print);
// Fills the crafts and soul parts of the state.
void Capture(GameState& state);

} // namespace CraftCommands
} // namespace Velmora
