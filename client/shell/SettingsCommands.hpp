#pragma once
// The headless game's commands of the settings panel: the settings as one line, each setting set
// by name through the panel's own paths (stored, with their events), and the cloud load.
//
//   settings                  prints "settings notation=metric eventlog=on ... topbar=0 language=EN"
//   setting NAME VALUE        notation metric|scientific; eventlog, sound, music, autocollect,
//                             autoinvite, researchnews, lowbattery, clouds on|off; topbar an offset
//                             from -100 to 0; language a packaged language's code
//   cloud-load                loads the cloud save when it is ahead in experience (one log-in
//                             first while logged out); the outcome shows as an alert
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::SettingsCommands {

using Print = std::function<void(const std::string&)>;

std::optional<std::string> Settings(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> Setting(const std::vector<std::string>& words);
std::optional<std::string> CloudLoad(const std::vector<std::string>& words);

} // namespace Velmora::SettingsCommands
