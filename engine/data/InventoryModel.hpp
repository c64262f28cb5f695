#pragma once
// The record of an engine inventory: amounts by item id, and for timed items the moment (Unix
// seconds) until which they stay valid. In JSON the ids are object keys written as decimal text.
#include <map>

#include "platform/json/JsonMapping.hpp"

namespace Harrowby {

struct InventoryModel {
    std::map<int, double> ItemIdToAmount;
    std::map<int, double> ItemIdToValidityTimestamp;

    HARROWBY_JSON_FIELDS(ItemIdToAmount, ItemIdToValidityTimestamp);
};

} // namespace Harrowby
