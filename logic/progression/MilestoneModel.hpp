#pragma once
// A daily milestone definition of the game data: reached by the day's points.
#include <memory>

#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct MilestoneModel {
    int Id = 0;
    int RequiredScore = 0;
    std::shared_ptr<RewardModel> Reward;

    HARROWBY_JSON_FIELDS(Id, RequiredScore, Reward);
};

} // namespace QuorlinLogic
