#pragma once
// The game place that an item's action leads to; the client opens it.
#include <cstdint>

namespace QuorlinLogic {

enum class TargetPlace : std::int32_t {
    Unknown = 0,
    Skills = 1,
    Craft = 2,
    GameShop = 3,
    GameShopBasic = 4,
    GameShopAvatars = 5,
    EnhancePanel = 6,
    MineCrafts = 7,
};

} // namespace QuorlinLogic
