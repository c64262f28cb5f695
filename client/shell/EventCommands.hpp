#pragma once
// The headless game's commands and state of the timed events:
//
//   event-quest-claim EVENT QUEST   claim a quest of an event with the backend (the answer brings
//                                   the reward and the new progress; "await" waits for it)
//   event-collect EVENT             pick up the event's collectable in the world (reported to the
//                                   backend, which grants it)
//   spin EVENT [gems] [x10]         spin the event's wheel (for gems, or ten times for tokens);
//                                   prints "spin EVENT true I..." with the result indexes and
//                                   claims them from the last to the first, as the wheel does, or
//                                   "spin EVENT false"
//   card EVENT CARD                 reveal the card of that id; prints "card EVENT CARD true|false"
//   card-reset EVENT                ask for a new card board; prints "card-reset EVENT true|false"
//   minigame-score EVENT SCORE [double]
//                                   report a finished mini game (double: the reward doubled by a
//                                   video); prints "minigame-score EVENT true|false"
//   minigame-retry EVENT            buy a retry with gems; prints "minigame-retry EVENT true|false"
//                                   (a retry for gems asks first: "confirm yes|no" answers)
//
// "state" lists the events the server's calendar schedules (active flag, seconds to the start and
// to the end) and the event quests that can be claimed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace EventCommands {

// Prints one line of an answer that comes later (nothing once the script is gone).
using Print = std::function<void(const std::string&)>;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command. The first call registers the script's yes/no question popup.
std::optional<std::string> Execute(const std::vector<std::string>& words, const Print& print);
// Fills the events part of the state.
void Capture(GameState& state);

} // namespace EventCommands
} // namespace Velmora
