#pragma once
// What the purchase service reports to. Calls may come from any thread.
#include <memory>
#include <optional>

#include "platform/store/IStoreController.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Platform {

class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialized(std::shared_ptr<IStoreController> controller) = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason) = 0;
    virtual void OnPurchaseFailed(std::optional<StoreProduct> product, PurchaseFailureReason reason) = 0;
    // A paid purchase (null when the store lost the event).
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent* purchase) = 0;
};

} // namespace Platform
