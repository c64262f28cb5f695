#pragma once
// The display rarity of a species.
#include <cstdint>

namespace QuorlinLogic {

enum class Rarity : std::int32_t {
    Unknown = 0,
    Common = 1,
    Rare = 2,
    Legendary = 3,
};

} // namespace QuorlinLogic
