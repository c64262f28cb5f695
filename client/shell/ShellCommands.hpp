#pragma once
// The headless game's commands of the client shell:
//
//   video PLACEMENT    show a rewarded video for the placement (e.g. research, free_xp_pot); prints
//                      "video PLACEMENT true" when the reward was earned, "video PLACEMENT false"
//                      otherwise, when the video ends ("advance" runs the frames it plays in)
//   back               the device's back key: prints "back closed-popups" (every popup closes),
//                      "back quit-asked" (the quit question opens) or "back ignored" (while the
//                      offline-income popup is open)
//
//   scene main|heaven  switch the game scene behind the transition fade; prints "scene NAME" when
//                      the switch has ended (the back key in Heaven returns to the main scene:
//                      "back main-scene")
//   confirm yes|no     answer the open yes/no question (the quit question, a price to pay);
//                      prints "confirm yes|no TEXT" with the question's text
//
// "state" gains "scene" ("main" or "heaven": the game scene shown, which counts from the moment a
// switch is asked), "popups": the open popups by kind, the one on top last, and "loading": the
// loading panel's "running", "done" and "toDo" steps and the "loads" finished.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {
struct GameState;
}

namespace Velmora::ShellCommands {

// Prints one line of an answer that comes later (none once the script is gone).
using Print = std::function<void(const std::string&)>;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);
// Fills the shell's part of the state.
void Capture(GameState& state);

} // namespace Velmora::ShellCommands
