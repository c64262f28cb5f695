#pragma once
// A list of items as the backend, the server-side configurations and the item templates give a
// reward.
#include <string>
#include <vector>

#include "logic/items/ItemAmountModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct RewardModel {
    std::vector<ItemAmountModel> Items;

    HARROWBY_JSON_FIELDS(Items);
};

// A compensation record of the backend: a message and a reward for players of a platform and
// version. Carried as data only; nothing in the logic grants it yet.
struct CompensationModel {
    int Id = 0;
    std::string Msg;
    RewardModel Reward;
    std::string MinVersion;
    double VipSeconds = 0;
    std::string Platform;

    HARROWBY_JSON_FIELDS(Id, Msg, Reward, MinVersion, VipSeconds, Platform);
};

} // namespace QuorlinLogic
