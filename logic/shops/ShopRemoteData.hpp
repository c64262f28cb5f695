#pragma once
// The server's product list (the remote shop configuration).
#include <map>
#include <memory>

#include "logic/shops/ShopProduct.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct ShopRemoteData {
    int LastId = 1000;
    std::map<int, std::shared_ptr<ShopProduct>> RemoteProducts;

    HARROWBY_JSON_FIELDS(LastId, RemoteProducts);
};

} // namespace QuorlinLogic
