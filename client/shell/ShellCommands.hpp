#pragma once
// The headless game's commands of the client shell:
//
//   video PLACEMENT    show a rewarded video for the placement (e.g. research, free_xp_pot); prints
//                      "video PLACEMENT true" when the reward was earned, "video PLACEMENT false"
//                      otherwise, when the video ends ("advance" runs the frames it plays in)
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::ShellCommands {

// Prints one line of an answer that comes later (none once the script is gone).
using Print = std::function<void(const std::string&)>;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);

} // namespace Velmora::ShellCommands
