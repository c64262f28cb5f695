#pragma once
// The headless game's commands of the crafts, the soul of the god and the event shop and crafts:
//
//   craft ID [N]               make the recipe N times at once (1 to 10, default 1); prints
//                              "craft ID true" when it was made, "craft ID false" when the server
//                              refused a stone (stones are made by the backend: "await" waits)
//   craft-reset ID             skip the recipe's cooldown for its gem price
//   soul-enhance STONE [BOOSTER]
//                              one enhance attempt with the stone (and a booster of the local
//                              inventory); prints "soul-enhance RESULT" (1 success, another number a
//                              failed roll, "none" without a result) when the backend answered
//   soul-reset                 reset the soul on the backend; prints "soul-reset done"
//   event-shop-buy EVENT OFFER buy an offer of a shop event; prints "event-shop-buy done"
//   event-craft EVENT CRAFT    make a craft of a craft event; prints "event-craft done"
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

// The command names, for the list of known commands.
extern const char* const NAMES;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);
// Fills the crafts and soul parts of the state.
void Capture(GameState& state);

} // namespace CraftCommands
} // namespace Velmora
