#include "logic/backend/BackendInventoryManager.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

void BackendInventoryManager::ClaimSpecialOffer(int offerId)
{
    Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        SendSpecialOfferRequest(offerId);
        return;
    }
    // The manager lives as long as the backend, that is for the process.
    backend.LogIn([this, offerId](bool loggedIn) {
        if (loggedIn)
            SendSpecialOfferRequest(offerId);
        else
            Harrowby::Log::Warning("Special Offer Claim Request attempted to send, but user was disconnected");
    });
}

void BackendInventoryManager::SendSpecialOfferRequest(int offerId)
{
    InputBlocker::Block();
    std::make_shared<ClaimSpecialOfferServerItems>(offerId, [](const RequestResponse*) {
        InputBlocker::Unblock();
        GameManager::EventManager().OnSpecialOfferBougtht.Invoke();
    })->Send();
}

} // namespace QuorlinLogic
