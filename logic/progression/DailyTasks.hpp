#pragma once
// Daily tasks and daily milestones.
//
// A task counts one kind of activity of the day (the player record's DailyTasksProgress); once the
// count reaches the task's target the player claims it for its daily points, or skips it for gems.
// Milestones are thresholds on the day's points, each granting its reward once a day; while a
// timed event that collects daily milestones runs, the server grants the claim instead. All the
// day's counts and claims are dropped at the first tick of each day (the pinned tasks stay).
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataContainer.hpp"
#include "engine/data/DataObject.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/progression/DailyTaskModel.hpp"
#include "logic/progression/MilestoneModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Reward;

class DailyTask : public Harrowby::Networking::DataObject<DailyTaskModel> {
public:
    explicit DailyTask(std::shared_ptr<DailyTaskModel> model);

    int Id() const;
    int ReqValue() const;
    TaskType Type() const;
    const std::map<int, double>* Reward() const;
    int DailyPoints() const;

    // The id is in the player's claimed tasks of the day.
    bool IsClaimed() const;
    // ReqValue when claimed, else the day's count of the task's kind (0 when none).
    double GetProgressAmount() const;
    // 0..1: 1 when claimed or the target is 0, else the day's count over the target.
    float GetProgress() const;
    // Not claimed and the progress is within 0.001 of full.
    bool IsAbleToBeClaimed() const;
    // Marks the task claimed for the day, raises DailyTaskStateChanged and OnDailyTaskClaimed and
    // reports the claim to the backend (sent and forgotten). A plain claim needs
    // IsAbleToBeClaimed(); a skip (bought with gems) claims without progress. False when it was
    // not claimed now.
    bool Claim(bool skip);
    // Spends Config::PremiumCostOfDailyTaskSkip gems and claims; false, spending nothing, when
    // claimed already or the gems fall short.
    bool SkipForGems();
    std::string GetName() const;
    std::string GetDescription() const;
    // A new reward over the task's shown items.
    std::shared_ptr<QuorlinLogic::Reward> GetReward() const;
    // Display order: claimable first, then higher progress, then the lower id; any task sorts
    // after a missing one (answer 1).
    int CompareTo(const DailyTask* other) const;

    static std::vector<std::shared_ptr<DailyTask>> GetList(const ModelList<DailyTaskModel>& models);
};

class DailyMilestone : public Harrowby::Networking::DataObject<MilestoneModel> {
public:
    explicit DailyMilestone(std::shared_ptr<MilestoneModel> model);

    int Id() const;
    int RequiredScore() const;
    // The reward, made from the record on first use and kept.
    BackendReward& Reward();

    static std::vector<std::shared_ptr<DailyMilestone>> GetList(const ModelList<MilestoneModel>& models);

private:
    std::unique_ptr<BackendReward> _reward;
};

struct DailyTasksModel {
    ModelList<DailyTaskModel> DailyTaskModels;
    ModelList<MilestoneModel> Milestones;

    HARROWBY_JSON_FIELDS(DailyTaskModels, Milestones);
};

class DailyTasks : public Harrowby::Networking::DataContainer<DailyTasksModel> {
public:
    // The tolerance of the daily reset: the day start moves with every change of the server
    // offset, and a move by less than this is the same day.
    static constexpr double RESET_TOLERANCE_SECONDS = 900.0;

    DailyTasks() = default;
    DailyTasks(const DailyTasks&) = delete;
    DailyTasks& operator=(const DailyTasks&) = delete;

    // Loads the tasks and milestones of the game data and subscribes the daily reset to Loop
    // (once, however often it is called).
    void InitializeDailyTasks(const GameSave& save);

    const std::vector<std::shared_ptr<DailyTask>>& GetAll() const { return _tasks; }
    const std::vector<std::shared_ptr<DailyMilestone>>& GetMilestones() const { return _milestones; }
    // New lists of the unclaimed tasks (and of those the player pinned), in list order.
    std::vector<std::shared_ptr<DailyTask>> GetAllTasksForDisplay() const;
    std::vector<std::shared_ptr<DailyTask>> GetPinnedTasksForDisplay() const;
    bool IsAnyDailyTaskAbleToBeClaimed() const;
    // The daily points of the claimed tasks.
    int GetCollectedDailyPoints() const;
    // 1 without tasks or points, else the collected points.
    double Progress() const;
    int GetTotalTasksCount() const { return static_cast<int>(_tasks.size()); }
    int GetClaimedTasksCount() const;

    // A milestone of that id needs at most the collected points.
    bool IsMilestoneReached(int id) const;
    bool IsMilestoneClaimed(int id) const;
    bool IsMilestoneAbleToBeClaimed(int id) const;
    // Some unclaimed milestone needs strictly fewer than the collected points (the badges' test).
    bool IsAnyMilestoneAbleToBeClaimed() const;
    // Claims a reachable, unclaimed milestone: at once, or, while a collecting event runs, through
    // the server (one claim at a time; input is blocked until the answer settles, and the reward
    // is granted only on the server's yes and only if the milestone is still unclaimed).
    void ClaimMilestone(int id);
    // A running event collects the daily milestones.
    bool IsEventRewardCollectingActive() const;
    bool IsClaiming() const { return _isClaiming; }

    // The reset check of every Loop: once the day start (server-corrected) passes the stored one.
    void Update();
    // Drops the day's counts, claimed tasks and milestones; raises DailyTaskChanged.
    void Reset();
    // Records a task claimed by its progress (the same set the claim fills).
    void RegisterFinishedTask(int id);

protected:
    void OnDataRefreshed() override;

private:
    void RecreateDailyTasks();
    void GrantMilestone(int id);

    bool _isClaiming = false;
    std::vector<std::shared_ptr<DailyTask>> _tasks;
    std::vector<std::shared_ptr<DailyMilestone>> _milestones;
};

} // namespace QuorlinLogic
