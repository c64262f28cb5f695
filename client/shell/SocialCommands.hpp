#pragma once
// The headless game's commands of the player's profile, other players' profiles and the guild.
//
// "state" shows the player's own guild under "online" ("guild": id, name, level, members, the
// player's role, seconds to the next donation and the skill points to give, or null).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace SocialCommands {

// Prints one line of a command's later answer (dropped once the script has ended).
using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> Nick(const std::vector<std::string>& words);
std::optional<std::string> AvatarOrFrame(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> Profile(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ExecuteGuild(const std::vector<std::string>& words, const Print& print);
// Fills the guild part of the state.
void Capture(GameState& state);

} // namespace SocialCommands
} // namespace Velmora
