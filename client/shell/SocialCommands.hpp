#pragma once
// The headless game's commands of the player's profile and other players' profiles:
//
//   nick NAME        change the nickname (a name the rules refuse fails with its alert)
//   avatar ID        change the avatar; prints "avatar ID" once the change has ended
//   frame ID         change the frame (VIP players only); prints "frame true|false" once it ended
//   profile USERID   fetch a player's public profile; prints "profile USERID JSON" or
//                    "profile USERID none"
//
// "state" shows the player's own guild under "online" ("guild": id, name, level, members and the
// player's role, or null).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace SocialCommands {

// Prints one line of a command's later answer (dropped once the script has ended).
using Print = std::function<void(const std::string&)>;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);
// Fills the guild part of the state.
void Capture(GameState& state);

} // namespace SocialCommands
} // namespace Velmora
