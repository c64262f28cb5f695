#pragma once
// The headless game's commands and state of the daily tasks, milestones, login calendar, quests
// and achievements:
//
//   claim-task ID         claim a finished daily task (its points count toward the milestones)
//   skip-task ID          claim an unfinished daily task for the configured gems
//   claim-milestone ID    claim a reached daily milestone (through the backend while a collecting
//                         event runs; "await" waits for the answer)
//   claim-calendar        claim today's day of the login calendar
//   claim-quest ID        claim a listed quest
//   claim-all-quests      claim every listed quest for the remote price in gems
//   claim-achievement ID  claim an achievement whose goal is met
//
// "state" shows the day's task progress and points, the claimed tasks and milestones, the
// calendar's day and whether it can be claimed, and the claimable quests and achievements.
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace ProgressionCommands {

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words);
// Fills the progression part of the state.
void Capture(GameState& state);

} // namespace ProgressionCommands
} // namespace Velmora
