#pragma once
// The users service of the backend: for now the coupon redemption.
#include <cstddef>
#include <string>

namespace QuorlinLogic {

class Users {
public:
    static constexpr std::size_t COUPON_LENGTH = 9;

    // A coupon whose length is not exactly 9 (UTF-16 units) shows "WRONG_COUPON_CHARACTERS_COUNT"
    // with the argument 9 and sends nothing. Otherwise input is blocked and GetCouponRequest sent;
    // on the answer input is unblocked and:
    // - no response or a status other than 200 shows "WE_CANT_CONNECT_TO_SERVER";
    // - a missing or unreadable answer counts as "wrong";
    // - Claimed shows "CLAIMED_COUPON_CODE";
    // - Ok with a reward claims it once, locally;
    // - Wrong, or Ok without a reward, shows "WRONG_COUPON_CODE".
    // A reward the envelope carries as well is not claimed beside the data's; without one in the
    // data, the envelope's is claimed once.
    void RedeemCoupon(const std::string& coupon);

    // The length of a UTF-8 text in UTF-16 units (a byte that is no valid UTF-8 counts as one).
    static std::size_t Utf16Length(const std::string& text);
};

} // namespace QuorlinLogic
