/*
 * Carries out the script's claims of daily tasks, milestones, calendar days, quests and
 * achievements, and copies their progress into the game state. A claim command checks its words,
 * finds the entry, and rules out the refusals one by one, so that the script gets the exact
 * reason. The claim itself is left to the logic's objects, which are fetched from GameManager on
 * each call. An empty text means that the claim was accepted or, for a milestone, that it was
 * asked for.
 */
#include "client/shell/ProgressionCommands.hpp"

#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/progression/Quests.hpp"

namespace Velmora::ProgressionCommands {
namespace {

using QuorlinLogic::GameManager;

// Fails on an empty text, on anything before or after the digits except a leading minus, and on a
// number outside int. The callers then show their usage line.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Answers null for an unknown id. The shared pointer keeps the task alive while the caller works
// on it.
std::shared_ptr<QuorlinLogic::DailyTask> TaskOf(int id)
{
    for (const auto& task : GameManager::DailyTasks().GetAll())
        if (task->Id() == id)
            return task;
    return nullptr;
}

// Shared by both task commands, which differ in the usage text and in the last step.
std::optional<std::string> ClaimOrSkipTask(const std::vector<std::string>& words, bool skip)
{
    int id = 0;
    const std::string usage = std::string("usage: ") + (skip ? "skip-task" : "claim-task") + " ID";
    if (words.size() != 2 || !ParseId(words[1], id))
        return usage;
    std::shared_ptr<QuorlinLogic::DailyTask> task = TaskOf(id);
    if (!task)
        return "there is no daily task " + words[1];
    // Tested before the two ways part, so a claimed task gets this answer for a skip as well as
    // for a claim.
    if (task->IsClaimed())
        return "daily task " + words[1] + " is claimed already";
    // Skipping comes before the test for a finished task, since an unfinished one may be skipped.
    // A refusal by SkipForGems is reported as a lack of gems.
    if (skip) {
        if (!task->SkipForGems())
            return "not enough gems to skip daily task " + words[1];
        return std::string();
    }
    if (!task->IsAbleToBeClaimed())
        return "daily task " + words[1] + " is not finished";
    task->Claim(false);
    return std::string();
}

} // namespace

std::optional<std::string> ClaimTask(const std::vector<std::string>& words)
{
    return ClaimOrSkipTask(words, false);
}

std::optional<std::string> SkipTask(const std::vector<std::string>& words)
{
    return ClaimOrSkipTask(words, true);
}

std::optional<std::string> ClaimMilestone(const std::vector<std::string>& words)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: claim-milestone ID";
    QuorlinLogic::DailyTasks& daily = GameManager::DailyTasks();
    // The id is looked up first so that a mistyped one is told apart from a milestone that is not
    // reached yet.
    bool known = false;
    for (const auto& milestone : daily.GetMilestones())
        known = known || milestone->Id() == id;
    if (!known)
        return "there is no daily milestone " + words[1];
    if (daily.IsMilestoneClaimed(id))
        return "daily milestone " + words[1] + " is claimed already";
    if (!daily.IsMilestoneAbleToBeClaimed(id))
        return "daily milestone " + words[1] + " is not reached";
    // One milestone claim runs at a time, so a script has to let the earlier one end before it
    // asks for the next.
    if (daily.IsClaiming())
        return std::string("another milestone claim is under way");
    // The call gives no result to pass on, so the empty text below does not prove that the reward
    // has arrived.
    daily.ClaimMilestone(id);
    return std::string();
}

std::optional<std::string> ClaimCalendar(const std::vector<std::string>& words)
{
    if (words.size() != 1)
        return "usage: claim-calendar";
    QuorlinLogic::DailyLoginCalendar& calendar = GameManager::DailyLoginCalendar();
    // Tells a missing calendar apart from a day that cannot be claimed, which ClaimCurrentDay
    // reports with false.
    if (!calendar.IsAbleToBeDisplayed())
        return std::string("there is no login calendar to claim");
    if (!calendar.ClaimCurrentDay())
        return std::string("today's day of the login calendar cannot be claimed (claimed already, or the tutorial "
                           "is not finished)");
    return std::string();
}

std::optional<std::string> ClaimQuest(const std::vector<std::string>& words)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: claim-quest ID";
    std::shared_ptr<QuorlinLogic::Quest> quest = GameManager::Quests().GetById(id);
    if (!quest)
        return "there is no quest " + words[1];
    // A claimed quest is answered before the listing test, so that it is not reported as one whose
    // goal is unmet.
    if (quest->IsClaimed())
        return "quest " + words[1] + " is claimed already";
    if (!quest->IsAbleToBeDisplayed())
        return "quest " + words[1] + " is not listed (its goal or unlock is not met)";
    // The quest may still refuse after the tests above, so its own answer decides.
    if (!quest->Claim())
        return "quest " + words[1] + " could not be claimed";
    return std::string();
}

std::optional<std::string> ClaimAllQuests(const std::vector<std::string>& words)
{
    if (words.size() != 1)
        return "usage: claim-all-quests";
    if (!GameManager::Quests().ClaimAll())
        return std::string("nothing was claimed (no listed quest, or not enough gems)");
    return std::string();
}

std::optional<std::string> ClaimAchievement(const std::vector<std::string>& words)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: claim-achievement ID";
    QuorlinLogic::AchievementsManager& achievements = GameManager::Achievements();
    // Stays null when no achievement has the id, which the test after the loop relies on.
    std::shared_ptr<QuorlinLogic::Achievement> achievement;
    for (const auto& candidate : achievements.GetAll())
        if (candidate->Id == id)
            achievement = candidate;
    if (!achievement)
        return "there is no achievement " + words[1];
    if (achievement->IsClaimed())
        return "achievement " + words[1] + " is claimed already";
    // No separate test for the goal comes first; a false from Claim is what gets reported as not
    // reached.
    if (!achievement->Claim())
        return "achievement " + words[1] + " is not reached";
    return std::string();
}

// Expects a state whose claimable lists are empty: those are appended to, so a second call on the
// same state would list each id twice. The claimed lists are replaced instead, and the progress is
// overwritten kind by kind.
void Capture(GameState& state)
{
    QuorlinLogic::DailyTasks& daily = GameManager::DailyTasks();
    GameState::DailyState& day = state.Daily;
    day.Points = daily.GetCollectedDailyPoints();
    // Before there is a player, the progress and the claimed lists stay as they came in. The
    // player's three collections can each be absent too, so each is tested by itself.
    if (const QuorlinLogic::Player* player = GameManager::Player()) {
        if (player->DailyTasksProgress)
            for (const auto& [kind, amount] : *player->DailyTasksProgress)
                day.Progress[static_cast<int>(kind)] = amount;
        if (player->ClaimedDailyTasks)
            day.ClaimedTasks.assign(player->ClaimedDailyTasks->begin(), player->ClaimedDailyTasks->end());
        if (player->ClaimedDailyMilestones)
            day.ClaimedMilestones.assign(
                player->ClaimedDailyMilestones->begin(), player->ClaimedDailyMilestones->end());
    }
    for (const auto& task : daily.GetAll())
        if (task->IsAbleToBeClaimed())
            day.ClaimableTasks.push_back(task->Id());
    for (const auto& milestone : daily.GetMilestones())
        if (daily.IsMilestoneAbleToBeClaimed(milestone->Id()))
            day.ClaimableMilestones.push_back(milestone->Id());

    QuorlinLogic::DailyLoginCalendar& calendar = GameManager::DailyLoginCalendar();
    state.Calendar.Day = calendar.GetCurrentCalendarDay();
    // With no slot for today the second half is not evaluated, and Claimable becomes false.
    state.Calendar.Claimable = calendar.GetTodaySlot() && calendar.GetTodaySlot()->IsAbleToBeClaimed();

    for (const auto& quest : GameManager::Quests().GetQuests())
        state.ClaimableQuests.push_back(quest->Id);
    for (const auto& achievement : GameManager::Achievements().GetAll())
        if (achievement->IsAbleToBeClaimed())
            state.ClaimableAchievements.push_back(achievement->Id);
}

} // namespace Velmora::ProgressionCommands
