#pragma once
// The "debug" script command of development builds: the debug options by name, and the debug
// panel. Every run and set is refused unless the device says development.
//
//   debug list                 prints "debug values NAME=VALUE ..." and "debug commands NAME ..."
//   debug panel [off]          shows (hides) the debug panel
//   debug set FIELD VALUE      sets a value
//   debug get FIELD            prints "debug FIELD VALUE"
//   debug COMMAND              runs a command
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::DebugCommands {

std::optional<std::string> Debug(
    const std::vector<std::string>& words, const std::function<void(const std::string&)>& print);

} // namespace Velmora::DebugCommands
