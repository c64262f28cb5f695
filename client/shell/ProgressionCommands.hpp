#pragma once
// The headless game's commands and state of the daily tasks, milestones, login calendar, quests
// and achievements.
//
// "state" shows the day's task progress and points, the claimed tasks and milestones, the
// calendar's day and whether it can be claimed, and the claimable quests and achievements.
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace ProgressionCommands {

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> ClaimTask(const std::vector<std::string>& words);
std::optional<std::string> SkipTask(const std::vector<std::string>& words);
std::optional<std::string> ClaimMilestone(const std::vector<std::string>& words);
std::optional<std::string> ClaimCalendar(const std::vector<std::string>& words);
std::optional<std::string> ClaimQuest(const std::vector<std::string>& words);
std::optional<std::string> ClaimAllQuests(const std::vector<std::string>& words);
std::optional<std::string> ClaimAchievement(const std::vector<std::string>& words);
// Fills the progression part of the state.
void Capture(GameState& state);

} // namespace ProgressionCommands
} // namespace Velmora
