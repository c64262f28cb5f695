#pragma once
// A daily task definition of the game data.
#include <map>

#include "logic/progression/TaskType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct DailyTaskModel {
    int Id = 0;
    int ReqValue = 0; // target count of the day
    TaskType Type = TaskType::Unknown;
    std::map<int, double> Reward; // shown with the task; claiming the task does not grant them
    int DailyPoints = 0;

    HARROWBY_JSON_FIELDS(Id, ReqValue, Type, Reward, DailyPoints);
};

} // namespace QuorlinLogic
