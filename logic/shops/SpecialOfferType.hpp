#pragma once
// The occasion on which a non-player character offers a deal.
#include <cstdint>

namespace QuorlinLogic {

enum class SpecialOfferType : std::int32_t {
    Unknown = 0,
    UnableToResearch = 1,
};

} // namespace QuorlinLogic
