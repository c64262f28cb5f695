#pragma once
// How many income objects one press of the buy button buys. The mode is a logic setting shared by
// every income object.
#include <cstdint>

namespace QuorlinLogic {

enum class BuyingMode : std::int32_t {
    Single = 0,
    Ten = 1,
    Hundred = 2,
    Max = 3, // as many as the Jules held allow
};

} // namespace QuorlinLogic
