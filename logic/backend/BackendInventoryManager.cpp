/*
 * Takes a store purchase through a transaction check and, when nobody is logged in, a log-in, then
 * sends the claim with input blocked and ends in an event.
 */
#include "logic/backend/BackendInventoryManager.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

void BackendInventoryManager::ClaimSpecialOffer(int offerId, const std::string& transactionId)
{
    // Checked ahead of the log-in, so a claim that cannot be sent never starts one.
    if (transactionId.empty()) {
        Harrowby::Log::Error(
            "The special offer " + std::to_string(offerId) + " has no store transaction; its claim is not sent");
        return;
    }
    Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        SendSpecialOfferRequest(offerId, transactionId);
        return;
    }
    // The manager lives as long as the backend, that is for the process.
    backend.LogIn([this, offerId, transactionId](bool loggedIn) {
        // Offer id and transaction id are captured by value, since this may run after
        // ClaimSpecialOffer has returned.
        if (loggedIn)
            SendSpecialOfferRequest(offerId, transactionId);
        else
            Harrowby::Log::Warning("Special Offer Claim Request attempted to send, but user was disconnected");
    });
}

void BackendInventoryManager::SendSpecialOfferRequest(int offerId, const std::string& transactionId)
{
    // Blocking starts only here, so this class does not hold input during a log-in.
    InputBlocker::Block();
    std::make_shared<ClaimSpecialOfferServerItems>(offerId, transactionId, [](const RequestResponse*) {
        InputBlocker::Unblock();
        // Carries no outcome, so listeners cannot tell from it whether the claim succeeded.
        GameManager::EventManager().OnSpecialOfferBougtht.Invoke();
    })->Send();
}

} // namespace QuorlinLogic
