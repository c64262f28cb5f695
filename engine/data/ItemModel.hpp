#pragma once
// The engine's item record: an id, an amount, and whether and for how long one unit stays valid.
// The logic's item templates extend it (describe them with HARROWBY_JSON_FIELDS_WITH_BASE).
#include "platform/json/JsonMapping.hpp"

namespace Harrowby {

struct ItemModel {
    int Id = 0;
    double Amount = 0;
    // True when the item expires.
    bool IsTimeValid = false;
    // How long one unit stays valid, in seconds.
    double ValiditySeconds = 0;

    HARROWBY_JSON_FIELDS(Id, Amount, IsTimeValid, ValiditySeconds);
};

} // namespace Harrowby
