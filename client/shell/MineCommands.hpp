#pragma once
// The headless game's commands and state of the hell mine:
//
//   mine-dig SLOT       tap the mine's slot of that id (dig, hit, or go down an uncovered entrance)
//   mine-pot            use a stamina potion
//   mine-video-pot      take the free potions of a watched video (when its cooldown is over)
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

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words);
// Fills the mine part of the state.
void Capture(GameState& state);

} // namespace MineCommands
} // namespace Velmora
