#pragma once
// One loot table of the game data: outcomes drawn by weight. The weights are the map's keys, so no
// two outcomes of one table share a weight.
//
// A draw picks d in 0..total inclusive (total + 1 values) and walks the outcomes in the order the
// data lists them, subtracting each weight until d is 0 or less. The first listed outcome
// therefore wins one draw more than its weight (0 to its weight), every later one exactly as many
// as its weight.
#include <cstdint>
#include <map>
#include <string>

#include "platform/json/JsonMapping.hpp"
#include "platform/json/OrderedMap.hpp"

namespace QuorlinLogic {

struct Loot {
    int Id = 0;
    std::string DevName; // for the designers; no rule reads it
    // Weight to (template id to amount), in the data's order.
    Platform::Json::OrderedMap<int, std::map<int, double>> ChanceToReward;

    HARROWBY_JSON_FIELDS(Id, DevName, ChanceToReward);

    // Draws `amount` outcomes and merges them into one map of template id to summed amount; empty
    // for an amount below 1 or an empty table.
    std::map<int, double> GetRandomRewardDict(std::int64_t amount = 1) const;
    // Draws `amount` outcomes and claims them as one new reward (each template id once, with the
    // summed amount).
    void Claim(std::int64_t amount = 1) const;
};

} // namespace QuorlinLogic
