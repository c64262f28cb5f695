#include "logic/backend/Backend.hpp"

#include <utility>

#include "logic/backend/SetVipStatusRequest.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"

namespace QuorlinLogic {

void Backend::SetLoggedInUser(std::shared_ptr<User> user)
{
    _loggedInUser = std::move(user);
    if (!_loggedInUser)
        return;
    // Offering the server's player record to the local copy joins here with the full user record.
    GameManager::Settings().ExtendVipValidity();
    GameManager::EventManager().OnUserRefreshed.Invoke();
}

void Backend::SendSetVipStatus(ResponseCallback completion)
{
    // The transport answers it; with no server reachable the completion gets none.
    std::make_shared<SetVipStatusRequest>(std::move(completion))->Send();
}

} // namespace QuorlinLogic
