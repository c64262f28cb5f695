#pragma once
// The kind of an item template. There is no value 2.
#include <cstdint>

namespace QuorlinLogic {

enum class ItemType : std::int32_t {
    Generic = 0,
    Trophy = 1,
    Package = 3,
    Gift = 4,
    Avatar = 5,
    AutoClickBot = 6,
    GuildRune = 7,
    GuildPartyBooster = 8,
    AutoResearchBot = 9,
    Modyfier = 10,
};

} // namespace QuorlinLogic
