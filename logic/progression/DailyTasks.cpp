/*
 * Runs the daily tasks and the milestones reached with their points. Definitions arrive through
 * InitializeDailyTasks or a data refresh and are wrapped in DailyTask and DailyMilestone objects,
 * while progress and claims stay in the player record. Claiming a task adds its id there, the
 * points are summed from the claimed tasks, and the points decide which milestones can be claimed.
 * Update, run by Loop, clears that record when a new day starts.
 */
#include "logic/progression/DailyTasks.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/DisplayOrder.hpp"

namespace QuorlinLogic {
namespace {

// A set that does not exist reads as empty; Reset leaves the claimed tasks in that state.
bool Contains(const std::optional<std::set<int>>& set, int id)
{
    return set && set->contains(id);
}

} // namespace

// --- DailyTask ------------------------------------------------------------------------------------

DailyTask::DailyTask(std::shared_ptr<DailyTaskModel> model)
    : DataObject(std::move(model))
{ }

int DailyTask::Id() const
{
    // Without a model the getters answer with neutral values, so a task that has lost its data can
    // still be queried.
    return Data() ? Data()->Id : 0;
}
int DailyTask::ReqValue() const
{
    return Data() ? Data()->ReqValue : 0;
}
TaskType DailyTask::Type() const
{
    return Data() ? Data()->Type : TaskType::Unknown;
}
const std::map<int, double>* DailyTask::Reward() const
{
    // The pointer leads into the model itself, so it must not outlive the model.
    return Data() ? &Data()->Reward : nullptr;
}
int DailyTask::DailyPoints() const
{
    return Data() ? Data()->DailyPoints : 0;
}

bool DailyTask::IsClaimed() const
{
    const QuorlinLogic::Player* player = GameManager::Player();
    return player && Contains(player->ClaimedDailyTasks, Id());
}

double DailyTask::GetProgressAmount() const
{
    // A claimed task reports its full target whatever was counted, so a task skipped at 2 of 10
    // shows 10.
    if (IsClaimed())
        return ReqValue();
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player || !player->DailyTasksProgress)
        return 0;
    // Progress is counted per task type, not per id: two tasks of one type read the same counter
    // and differ only in their targets.
    auto found = player->DailyTasksProgress->find(Type());
    return found != player->DailyTasksProgress->end() ? found->second : 0;
}

float DailyTask::GetProgress() const
{
    // A target of 0 counts as finished, which also avoids a division by zero below.
    if (IsClaimed() || ReqValue() == 0)
        return 1.0f;
    // A count of 3 for a target of 12 gives 0.25; 15 for 12 is cut to 1.
    const float progress = static_cast<float>(GetProgressAmount()) / static_cast<float>(ReqValue());
    // A count that is not a number (never stored, but a save may carry anything) reads as none.
    return std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
}

bool DailyTask::IsAbleToBeClaimed() const
{
    // The tolerance absorbs float rounding: a ratio of 0.9995 passes, 0.99 does not.
    return !IsClaimed() && std::abs(GetProgress() - 1.0f) < 0.001f;
}

bool DailyTask::Claim(bool skip)
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || IsClaimed())
        return false;
    // The screens offer a plain claim only for a finished task; the logic holds to that too.
    if (!skip && !IsAbleToBeClaimed())
        return false;
    if (!player->ClaimedDailyTasks)
        player->ClaimedDailyTasks.emplace();
    // The id is stored before the events are raised, so listeners that ask IsClaimed or sum the
    // points already see this claim.
    player->ClaimedDailyTasks->insert(Id());
    EventManager& events = GameManager::EventManager();
    events.DailyTaskStateChanged.Invoke(Type());
    events.OnDailyTaskClaimed.Invoke();
    // The claim does not wait for this request; its answer is only logged.
    std::make_shared<DailyTaskClaimedRequest>([](const RequestResponse*) {
        Harrowby::Log::Info("Daily task claim progress succesfuly reported.");
    })->Send();
    if (!skip)
        GameManager::DailyTasks().RegisterFinishedTask(Id());
    return true;
}

bool DailyTask::SkipForGems()
{
    // Tested before the payment, so no gems are spent on a task that is already claimed.
    if (IsClaimed())
        return false;
    const QuorlinLogic::Config* config = GameManager::Config();
    // The lower bound of 0 keeps a negative setting from turning the payment into a gain.
    const double price = config ? std::max(0, config->PremiumCostOfDailyTaskSkip) : 0;
    Currency& premium = GameManager::Pocket().Premium();
    if (!premium.IsEnough(price))
        return false;
    premium.Spend(price);
    // Passing true lets the claim through although the goal has not been met.
    return Claim(true);
}

std::string DailyTask::GetName() const
{
    return GameManager::Settings().GetTaskName(Type());
}

std::string DailyTask::GetDescription() const
{
    return GameManager::Settings().GetTaskDescription(Type(), {std::to_string(ReqValue())});
}

std::shared_ptr<QuorlinLogic::Reward> DailyTask::GetReward() const
{
    auto reward = std::make_shared<QuorlinLogic::Reward>();
    // The amounts are copied into a new reward on each call, so changing the result leaves the
    // task's definition alone.
    if (const auto* items = Reward())
        reward->ItemIdsAmount = *items;
    return reward;
}

int DailyTask::CompareTo(const DailyTask* other) const
{
    return DisplayOrder::ClaimableFirst(*this, other, [this](const DailyTask& theirs) {
        // A difference in progress decides first; the id only breaks ties, which gives equally
        // advanced tasks a fixed order.
        if (int byProgress = DisplayOrder::Descending(GetProgress(), theirs.GetProgress()))
            return byProgress;
        return DisplayOrder::Ascending(Id(), theirs.Id());
    });
}

std::vector<std::shared_ptr<DailyTask>> DailyTask::GetList(const ModelList<DailyTaskModel>& models)
{
    return DataObject::GetList<DailyTask>(
        models ? &*models : nullptr, [](const auto& model) { return std::make_shared<DailyTask>(model); });
}

// --- DailyMilestone -------------------------------------------------------------------------------

DailyMilestone::DailyMilestone(std::shared_ptr<MilestoneModel> model)
    : DataObject(std::move(model))
{ }

int DailyMilestone::Id() const
{
    return Data() ? Data()->Id : 0;
}
int DailyMilestone::RequiredScore() const
{
    return Data() ? Data()->RequiredScore : 0;
}

BackendReward& DailyMilestone::Reward()
{
    // The reward is built on the first call and kept, so later calls return the same object. The
    // reference is valid as long as the milestone lives.
    if (!_reward)
        _reward = std::make_unique<BackendReward>(Data() ? Data()->Reward : nullptr);
    return *_reward;
}

std::vector<std::shared_ptr<DailyMilestone>> DailyMilestone::GetList(const ModelList<MilestoneModel>& models)
{
    return DataObject::GetList<DailyMilestone>(
        models ? &*models : nullptr, [](const auto& model) { return std::make_shared<DailyMilestone>(model); });
}

// --- DailyTasks -----------------------------------------------------------------------------------

void DailyTasks::InitializeDailyTasks(const GameSave& save)
{
    _tasks.clear();
    auto model = std::make_shared<DailyTasksModel>();
    model->DailyTaskModels = save.DailyTasks;
    model->Milestones = save.DailyMilestones;
    Refresh(std::move(model));
    EventManager& events = GameManager::EventManager();
    // Removing before adding leaves one subscription however often the tasks are initialised.
    events.Loop.Remove(this);
    events.Loop.Add(this, [this] { Update(); });
}

void DailyTasks::OnDataRefreshed()
{
    DataContainer::OnDataRefreshed();
    RecreateDailyTasks();
}

void DailyTasks::RecreateDailyTasks()
{
    // Both lists are emptied before the data test, so a container without data ends up with no
    // tasks rather than those of the previous data. Each rebuild makes new objects; claims survive
    // it because they are stored by id in the player record.
    _tasks.clear();
    _milestones.clear();
    if (!Data())
        return;
    _tasks = DailyTask::GetList(Data()->DailyTaskModels);
    _milestones = DailyMilestone::GetList(Data()->Milestones);
    // Missing entries are taken out here, which is why the loops over both lists dereference
    // without a test.
    std::erase(_tasks, nullptr);
    std::erase(_milestones, nullptr);
}

std::vector<std::shared_ptr<DailyTask>> DailyTasks::GetAllTasksForDisplay() const
{
    std::vector<std::shared_ptr<DailyTask>> shown;
    for (const auto& task : _tasks)
        if (!task->IsClaimed())
            shown.push_back(task);
    return shown;
}

std::vector<std::shared_ptr<DailyTask>> DailyTasks::GetPinnedTasksForDisplay() const
{
    std::vector<std::shared_ptr<DailyTask>> shown;
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return shown;
    const std::set<int>& pinned = player->GetPinnedDailyTasks();
    // A pinned task disappears from this list once claimed, although its pin is not removed here.
    for (const auto& task : _tasks)
        if (!task->IsClaimed() && pinned.contains(task->Id()))
            shown.push_back(task);
    return shown;
}

bool DailyTasks::IsAnyDailyTaskAbleToBeClaimed() const
{
    return std::any_of(_tasks.begin(), _tasks.end(), [](const auto& task) { return task->IsAbleToBeClaimed(); });
}

int DailyTasks::GetCollectedDailyPoints() const
{
    // The sum is computed anew on each call and stored nowhere. Claimed tasks worth 10 and 20 give
    // 30, and clearing the claims in Reset brings it back to 0.
    int points = 0;
    for (const auto& task : _tasks)
        if (task->IsClaimed())
            points += task->DailyPoints();
    return points;
}

double DailyTasks::Progress() const
{
    if (_tasks.empty())
        return 1;
    const int points = GetCollectedDailyPoints();
    // The result is the number of points, not a fraction: 30 points give 30, while no points, like
    // an empty task list, give 1.
    return points == 0 ? 1 : points;
}

int DailyTasks::GetClaimedTasksCount() const
{
    return static_cast<int>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) { return task->IsClaimed(); }));
}

bool DailyTasks::IsMilestoneReached(int id) const
{
    if (!Data() || !Data()->Milestones) {
        Harrowby::Log::Warning("milestones are null");
        return false;
    }
    const int points = GetCollectedDailyPoints();
    // Meeting the score exactly is enough: a milestone at 40 is reached with 40 points.
    return std::any_of(_milestones.begin(), _milestones.end(),
        [&](const auto& milestone) { return milestone->Id() == id && milestone->RequiredScore() <= points; });
}

bool DailyTasks::IsMilestoneClaimed(int id) const
{
    QuorlinLogic::Player* player = GameManager::Player();
    return player && player->GetClaimedDailyMilestones().contains(id);
}

bool DailyTasks::IsMilestoneAbleToBeClaimed(int id) const
{
    return IsMilestoneReached(id) && !IsMilestoneClaimed(id);
}

bool DailyTasks::IsAnyMilestoneAbleToBeClaimed() const
{
    const int points = GetCollectedDailyPoints();
    return std::any_of(_milestones.begin(), _milestones.end(), [&](const auto& milestone) {
        return milestone->RequiredScore() < points && !IsMilestoneClaimed(milestone->Id());
    });
}

bool DailyTasks::IsEventRewardCollectingActive() const
{
    NewEvents& registry = GameManager::Backend().NewEvents();
    for (const auto& entry : registry.NewEventsCalendar.ActiveEvents()) {
        std::shared_ptr<Event> event = registry.GetEventById(entry->Id(), true);
        // Only a running event collects: the calendar's selection also holds coming and ended ones.
        if (event && event->IsDailyQuestMilestoneCollectable() && event->IsActive())
            return true;
    }
    return false;
}

void DailyTasks::ClaimMilestone(int id)
{
    // The flag turns away a second claim, of whichever milestone, while a request is still open.
    if (_isClaiming || !IsMilestoneAbleToBeClaimed(id))
        return;
    if (!IsEventRewardCollectingActive()) {
        // With no collecting event running there is no one to ask, so the milestone is granted at
        // once.
        GrantMilestone(id);
        return;
    }
    // Flag and blocker are set before the request goes out; a callback that ran during the call
    // would otherwise release them first and leave them set afterwards.
    _isClaiming = true;
    InputBlocker::Block();
    // The registry's callback runs once however the request ends (an answer, none at the time-out,
    // or an answer dropped by a server alert), so the flag and the blocker are always released.
    GameManager::Backend().NewEvents().ClaimDailyQuestEventMilestone(id, [this, id](bool ok) {
        InputBlocker::Unblock();
        _isClaiming = false;
        // A failed answer grants and records nothing, so the milestone can be claimed again later.
        if (ok)
            GrantMilestone(id);
    });
}

void DailyTasks::GrantMilestone(int id)
{
    QuorlinLogic::Player* player = GameManager::Player();
    // A reset or another claim may have come between the request and its answer.
    if (!player || IsMilestoneClaimed(id))
        return;
    // The claim is recorded before the reward is granted and the event raised, so
    // IsMilestoneClaimed is already true for code that runs in response.
    player->GetClaimedDailyMilestones().insert(id);
    for (const auto& milestone : _milestones) {
        if (milestone->Id() != id)
            continue;
        milestone->Reward().Claim(1);
        GameManager::EventManager().DailyTaskChanged.Invoke();
    }
}

void DailyTasks::Update()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    const double dayStart = Timer::DayTimestamp();
    // A day start equal to the stored one, or moved back, does not reset; it has to lie beyond the
    // stored value by more than the tolerance.
    if (dayStart <= player->LastDailyTasksReset + RESET_TOLERANCE_SECONDS)
        return;
    // The day start is stored, not the device time: with a server offset the day start and the
    // device time differ by the offset, and the next day start must pass the stored value once.
    player->LastDailyTasksReset = dayStart;
    Reset();
}

void DailyTasks::Reset()
{
    if (QuorlinLogic::Player* player = GameManager::Player()) {
        // The containers are removed rather than emptied; the readers above treat a missing one as
        // no progress and nothing claimed.
        player->DailyTasksProgress.reset();
        player->ClaimedDailyTasks.reset();
        player->ClaimedDailyMilestones.reset();
        player->DailyTasksClaimed = false;
    }
    // Raised even without a player.
    GameManager::EventManager().DailyTaskChanged.Invoke();
}

void DailyTasks::RegisterFinishedTask(int id)
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    if (!player->ClaimedDailyTasks)
        player->ClaimedDailyTasks.emplace();
    // For a task that comes from DailyTask::Claim the id is already in the set, and inserting it
    // again changes nothing.
    player->ClaimedDailyTasks->insert(id);
}

} // namespace QuorlinLogic
