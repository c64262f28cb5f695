#pragma once
// Reports bought special offers to the server, which grants their server-side items in the
// answer's envelope. Each report carries the purchase's store transaction id, the server's proof of
// payment; a report without one is never sent. No state of its own.
#include <string>

namespace QuorlinLogic {

class BackendInventoryManager {
public:
    // Sends the report when a user is logged in; otherwise logs in first and sends it when that
    // succeeds, or writes the warning "Special Offer Claim Request attempted to send, but user was
    // disconnected" when it fails.
    // An empty transaction id sends nothing (an error line).
    void ClaimSpecialOffer(int offerId, const std::string& transactionId);
    // Blocks input and sends ClaimSpecialOfferServerItems. Whatever the answer (none included),
    // input is unblocked and OnSpecialOfferBougtht raised.
    void SendSpecialOfferRequest(int offerId, const std::string& transactionId);
};

} // namespace QuorlinLogic
