#pragma once
// A free gift template of the game data ("GiftTemplates"). The offering and claiming rules, and the
// gift's requirement, come with the gifts feature.
#include <memory>

#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Gift {
public:
    virtual ~Gift() = default;

    std::shared_ptr<Reward> CachedReward; // the prepared reward; made on first need, dropped when claimed
    int Id = 0;
    std::shared_ptr<Reward> OfferedItems;
    bool IsContainingBasicCurrency = false; // the gift also gives Jules
    int SecondsOfIncomeToAdd = 0; // the Jules given are this many seconds of the Jules income
    bool IsAvailableX5 = false;

    HARROWBY_JSON_FIELDS(
        CachedReward, Id, OfferedItems, IsContainingBasicCurrency, SecondsOfIncomeToAdd, IsAvailableX5);
};

} // namespace QuorlinLogic
