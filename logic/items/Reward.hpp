#pragma once
// A reward of the game data, saved inside the record that owns it (an age, a quest, a craft, a
// shop product, ...): the items it grants by template id and whether it was claimed.
//
// The claiming itself, and the items added at run time, come with the rewards feature.
#include <map>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Reward {
    bool IsClaimed = false;
    std::map<int, double> ItemIdsAmount; // template id to amount

    HARROWBY_JSON_FIELDS(IsClaimed, ItemIdsAmount);
};

} // namespace QuorlinLogic
