#pragma once
// The in-game shops. Maps keyed by a shop are written with the member's name as the key.
#include <cstdint>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

enum class GameShopType : std::int32_t {
    Unknown = 0,
    BasicShop = 1,
    GemsShop = 2,
    Avatars = 3,
    Guild = 4,
    AutoBot = 5,
    Tickets = 6,
};

HARROWBY_JSON_ENUM(GameShopType, Unknown, BasicShop, GemsShop, Avatars, Guild, AutoBot, Tickets);

} // namespace QuorlinLogic
