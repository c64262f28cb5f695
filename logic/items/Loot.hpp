#pragma once
// One loot table of the game data: outcomes drawn by weight. The weights are the map's keys, so no
// two outcomes of one table share a weight.
#include <map>
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Loot {
    int Id = 0;
    std::string DevName; // for the designers; no rule reads it
    std::map<int, std::map<int, double>> ChanceToReward; // weight to (template id to amount)

    HARROWBY_JSON_FIELDS(Id, DevName, ChanceToReward);
};

} // namespace QuorlinLogic
