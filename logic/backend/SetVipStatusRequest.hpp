#pragma once
// Registers a bought VIP status with the server.
#include "logic/backend/Request.hpp"

namespace QuorlinLogic {

class SetVipStatusRequest : public Request {
public:
    using Request::Request;
    std::string Route() const override { return "/users/setVip2/"; }
};

} // namespace QuorlinLogic
