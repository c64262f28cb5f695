#pragma once
// A craft recipe of the game data.
#include <map>
#include <memory>

#include "logic/items/CraftTab.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct CraftModel {
    int Id = 0; // also the key of the player's cooldown and daily-count maps
    std::shared_ptr<QuorlinLogic::Reward> Reward; // what one craft grants; its first item is the main result
    std::map<int, double> Slots; // ingredient template id to the amount one craft consumes
    double Cooldown = 0; // seconds; 0 for none
    CraftTab BelongTab = CraftTab::Materials;

    HARROWBY_JSON_FIELDS(Id, Reward, Slots, Cooldown, BelongTab);
};

} // namespace QuorlinLogic
