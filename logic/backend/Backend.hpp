#pragma once
// The backend facade: the logged-in user and the online managers. Nothing is logged in yet, so
// every online call answers failure through its callback.
#include <functional>
#include <memory>

#include "logic/backend/User.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Lootboxes.hpp"
#include "logic/social/Users.hpp"

namespace QuorlinLogic {

class RequestResponse;

class Backend {
public:
    using ResponseCallback = std::function<void(const RequestResponse*)>;

    // True exactly when a user is logged in.
    bool IsLoggedIn() const { return _loggedInUser != nullptr; }
    // None before log-in.
    const std::shared_ptr<User>& LoggedInUser() const { return _loggedInUser; }
    // Sets the logged-in user (none logs out); a user retries the VIP registration and raises
    // OnUserRefreshed.
    void SetLoggedInUser(std::shared_ptr<User> user);

    QuorlinLogic::HellMine& HellMine() { return _hellMine; }
    QuorlinLogic::NewEvents& NewEvents() { return _newEvents; }
    QuorlinLogic::Lootboxes& Lootboxes() { return _lootboxes; }
    QuorlinLogic::Users& Users() { return _users; }

    // Asks the server to register a bought VIP status. `completion` gets the response, or none when
    // there is no answer; while nobody is logged in it gets none at once.
    void SendSetVipStatus(ResponseCallback completion);

private:
    std::shared_ptr<User> _loggedInUser;
    QuorlinLogic::HellMine _hellMine;
    QuorlinLogic::NewEvents _newEvents;
    QuorlinLogic::Lootboxes _lootboxes;
    QuorlinLogic::Users _users;
};

} // namespace QuorlinLogic
