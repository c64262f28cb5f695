#pragma once
// A list of items as the backend, the server-side configurations and the item templates give a
// reward.
#include <vector>

#include "logic/items/ItemAmountModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct RewardModel {
    std::vector<ItemAmountModel> Items;

    HARROWBY_JSON_FIELDS(Items);
};

} // namespace QuorlinLogic
