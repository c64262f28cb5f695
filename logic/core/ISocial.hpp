#pragma once
#include <string>

namespace QuorlinLogic {

// The platform's game service (sign-in).
class ISocial {
public:
    virtual ~ISocial() = default;
    // The game-service player id when signed in, else empty.
    virtual std::string GetGameCenterId() = 0;
    virtual bool IsLoggedIn() = 0;
};

} // namespace QuorlinLogic
