#pragma once
// The running purchase service, handed to the listener once it is ready. Thread-safe.
#include <optional>
#include <string>

#include "platform/store/StoreTypes.hpp"

namespace Platform {

class IStoreController {
public:
    virtual ~IStoreController() = default;

    // The product of that id, or none for an id the store does not offer.
    virtual std::optional<StoreProduct> GetProduct(const std::string& id) const = 0;
    // Starts a purchase; the outcome comes to the listener (possibly on another thread).
    virtual void InitiatePurchase(const std::string& id, const std::string& developerPayload) = 0;
    // Closes a purchase that the listener answered Pending, once the goods were granted.
    virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
};

} // namespace Platform
