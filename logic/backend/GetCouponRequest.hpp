#pragma once
// Asks the server to redeem a coupon: GET "users/getCoupon/" with the parameter "coupon". The
// parameter holds the coupon's raw text; the transport percent-encodes query values when it builds
// the address, so a coupon with reserved characters ('&', '=', '+', spaces, non-ASCII) arrives
// intact. The data of the answer is a ReedemCode.
#include <string>

#include "logic/backend/Request.hpp"

namespace QuorlinLogic {

class GetCouponRequest : public Request {
public:
    GetCouponRequest(std::string coupon, Callback completion = nullptr)
        : Request(std::move(completion))
        , _coupon(std::move(coupon))
    { }

    std::string Route() const override { return "users/getCoupon/"; }
    std::optional<Pairs> GetParams() const override { return Pairs{{"coupon", _coupon}}; }

private:
    std::string _coupon;
};

} // namespace QuorlinLogic
