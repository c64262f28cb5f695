#pragma once
#include <cstdint>

namespace QuorlinLogic {

// The status of the server's answer to a coupon.
enum class RedeemCodeStatus : std::int32_t { Wrong = 0, Ok = 1, Claimed = 2 };

} // namespace QuorlinLogic
