#pragma once
// The game's single gateway to the in-app purchase service. It starts the service with the
// catalogue of an IInAppRegisterer, answers product queries for price display and runs one
// purchase at a time.
//
// Every report of the service reaches this component on the main thread through the
// MainThreadDispatcher, whichever thread the service reports on. Purchase rules:
//  - at most one purchase is pending; BuyProduct while one is pending answers false at once
//    with a warning (and so does an unknown id, a store that is not ready, or a missing
//    dispatcher);
//  - a processed purchase is accepted only when its product id is the pending one; anything
//    else is logged and left open at the store;
//  - the accepted purchase is confirmed to the store only after the caller's callback returned
//    (the callback grants the goods and writes the save); a callback that throws leaves it open;
//  - every caller is answered exactly once: true, false, or false when the store goes away.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/IInAppRegisterer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/store/IStoreController.hpp"
#include "platform/store/IStoreService.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Harrowby {

class IapStore : public Platform::Component {
public:
    using ResultCallback = std::function<void(bool)>;
    // The outcome with the store's transaction id of an accepted purchase (empty otherwise).
    using TransactionCallback = std::function<void(bool bought, const std::string& transactionId)>;

    // Debug switch (development builds only): processed purchases are answered false.
    bool IsSimulatingBuyingProductFail = false;

    // The registered store; without one it makes a scene object "IapStore Manager" with a new
    // store on the current frame host (none, after an error line, without a host).
    static IapStore* Istance();

    // The service Initialize starts; without one a LocalStore of the catalogue is used.
    void SetStoreService(std::shared_ptr<Platform::IStoreService> service);
    // Starts the service with the registerer's product configuration.
    void Initialize(IInAppRegisterer& registerer);

    bool IsInitialized() const { return _isInitialized; }
    bool InitializationFailed() const { return _initializationFailed; }

    // The product with its price texts, or none before the service is ready or for an unknown id.
    std::optional<Platform::StoreProduct> GetProduct(const std::string& id) const;
    bool ValidateGivenId(const std::string& id) const;
    bool IsProductBought(const std::string& id) const;

    // Starts the purchase; `result` hears the outcome once, on the main thread. Answers whether
    // the purchase was started (when not, `result(false)` has already run).
    bool BuyProduct(const std::string& id, ResultCallback result, const std::string& payload = "");
    // The same; an accepted purchase also tells its store transaction id (the backend's proof).
    bool BuyProductWithTransaction(const std::string& id, TransactionCallback result, const std::string& payload = "");

    bool HasPendingPurchase() const { return _onProductValidate.has_value(); }
    // The product id of the pending purchase, empty when none.
    std::string PendingProductId() const { return _onProductValidate ? _onProductValidate->ProductId : std::string(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Listener;
    friend class Listener;

    struct PendingPurchase {
        std::string ProductId;
        TransactionCallback Result;
    };

    void HandleInitialized(std::shared_ptr<Platform::IStoreController> controller);
    void HandleInitializeFailed(Platform::StoreInitializationFailureReason reason);
    void HandlePurchaseFailed(
        const std::optional<Platform::StoreProduct>& product, Platform::PurchaseFailureReason reason);
    void HandlePurchaseProcessed(const std::optional<Platform::PurchaseEvent>& purchase);
    // Answers the pending caller (when there is one) and clears it; true when the callback
    // returned normally.
    bool AnswerPending(bool value, const std::string& transactionId = std::string());
    static bool Answer(const TransactionCallback& result, bool value, const std::string& transactionId);
    bool IsSimulatingFailure() const;

    bool _isInitialized = false;
    bool _initializationFailed = false;
    static IapStore* _istance;
    std::shared_ptr<Platform::IStoreService> _service;
    std::shared_ptr<Platform::IStoreController> _controller;
    std::shared_ptr<Listener> _listener;
    std::optional<PendingPurchase> _onProductValidate;
};

} // namespace Harrowby
