#pragma once
// The headless game's commands and state of the timed events:
//
//   event-quest-claim EVENT QUEST   claim a quest of an event with the backend (the answer brings
//                                   the reward and the new progress; "await" waits for it)
//   event-collect EVENT             pick up the event's collectable in the world (reported to the
//                                   backend, which grants it)
//
// "state" lists the events the server's calendar schedules (active flag, seconds to the start and
// to the end) and the event quests that can be claimed.
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace EventCommands {

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words);
// Fills the events part of the state.
void Capture(GameState& state);

} // namespace EventCommands
} // namespace Velmora
