#pragma once
// The headless game's commands of the player's profile and other players' profiles:
//
//   nick NAME        change the nickname (a name the rules refuse fails with its alert)
//   avatar ID        change the avatar; prints "avatar ID" once the change has ended
//   frame ID         change the frame (VIP players only); prints "frame true|false" once it ended
//   profile USERID   fetch a player's public profile; prints "profile USERID JSON" or
//                    "profile USERID none"
//   guild list [NAME]       the guilds (by a part of their name); prints "guild list JSON", an array
//                           of {id, name, tag, level, members, freeToJoin}
//   guild create NAME TAG   create a guild free to join; prints "guild create true|false" (a
//                           player short of the price sees the currency's alert and nothing more)
//   guild join ID, guild apply ID
//                           join a guild free to join, or apply to one; prints "guild join|apply
//                           true|false"
//   guild leave             leave the guild; prints "guild leave true" (a refused leave prints nothing)
//   guild donate [extra]    donate (extra: the boosted donation); prints "guild donate true|false"
//   guild rename NAME       rename the own guild (leader); prints "guild rename true|false"
//   guild skill TYPE        upgrade a guild skill (leader; a number 1 to 6 or a name such as
//                           EnergyIncome); prints "guild skill true|false"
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

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);
// Fills the guild part of the state.
void Capture(GameState& state);

} // namespace SocialCommands
} // namespace Velmora
