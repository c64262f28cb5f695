#pragma once
// The client's item configuration: every item template.
#include <memory>
#include <vector>

#include "logic/items/ItemModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct ItemTemplates {
    std::vector<std::shared_ptr<ItemModel>> Items;

    HARROWBY_JSON_FIELDS(Items);
};

} // namespace QuorlinLogic
