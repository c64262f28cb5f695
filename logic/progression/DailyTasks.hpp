#pragma once
// The daily task and milestone definitions of the game data.
//
// Keeping the record's definitions is real here; the daily reset, progress and claims come with
// the daily tasks feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/progression/DailyTaskModel.hpp"
#include "logic/progression/MilestoneModel.hpp"

namespace QuorlinLogic {

class DailyTasks {
public:
    void InitializeDailyTasks(const GameSave& save)
    {
        _tasks = save.DailyTasks;
        _milestones = save.DailyMilestones;
    }

private:
    ModelList<DailyTaskModel> _tasks;
    ModelList<MilestoneModel> _milestones;
};

} // namespace QuorlinLogic
