#pragma once
// Reports bought special offers to the server, which grants their server-side items in the
// answer's envelope. No state of its own.
namespace QuorlinLogic {

class BackendInventoryManager {
public:
    // Sends the report when a user is logged in; otherwise logs in first and sends it when that
    // succeeds, or writes the warning "Special Offer Claim Request attempted to send, but user was
    // disconnected" when it fails.
    void ClaimSpecialOffer(int offerId);
    // Blocks input and sends ClaimSpecialOfferServerItems. Whatever the answer (none included),
    // input is unblocked and OnSpecialOfferBougtht raised.
    void SendSpecialOfferRequest(int offerId);
};

} // namespace QuorlinLogic
