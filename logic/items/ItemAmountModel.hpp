#pragma once
// A template id and an amount: the item pair of rewards and of server and event configurations.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct ItemAmountModel {
    int TemplateId = 0;
    double Amount = 0;

    HARROWBY_JSON_FIELDS(TemplateId, Amount);
};

} // namespace QuorlinLogic
