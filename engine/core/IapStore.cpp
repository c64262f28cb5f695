/*
 * Runs in-app purchases as a chain of posted reports. Initialize turns the catalogue into product
 * definitions and hands the service a Listener; each report is wrapped in a lambda, goes through
 * the dispatcher and lands in one of the Handle... methods. HandleInitialized must deliver the
 * controller before product queries find anything or a purchase can start. BuyProduct goes through
 * BuyProductWithTransaction, which fills _onProductValidate; the failure and success handlers and
 * OnDestroy empty it through AnswerPending. That one field decides whether a new purchase is
 * accepted and which report belongs to it.
 */
#include "engine/core/IapStore.hpp"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/store/IStoreListener.hpp"
#include "platform/store/LocalStore.hpp"

namespace Harrowby {

// Hears the service on any thread and hands every report to the main thread. It holds the store
// weakly: a report that arrives after the store is gone is dropped there.
class IapStore::Listener final : public Platform::IStoreListener {
public:
    explicit Listener(IapStore* store)
        : _store(store)
    { }

    void OnInitialized(std::shared_ptr<Platform::IStoreController> controller) override
    {
        Post([controller = std::move(controller)](IapStore& store) { store.HandleInitialized(controller); });
    }

    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason) override
    {
        Post([reason](IapStore& store) { store.HandleInitializeFailed(reason); });
    }

    void OnPurchaseFailed(
        std::optional<Platform::StoreProduct> product, Platform::PurchaseFailureReason reason) override
    {
        Post([product = std::move(product), reason](IapStore& store) { store.HandlePurchaseFailed(product, reason); });
    }

    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent* purchase) override
    {
        // The handler runs from the dispatcher, possibly after this call has returned, so the
        // event is copied instead of kept by pointer. A null event travels on as an empty
        // optional, which HandlePurchaseProcessed answers with false.
        std::optional<Platform::PurchaseEvent> copy;
        if (purchase)
            copy = *purchase;
        Post([copy = std::move(copy)](IapStore& store) { store.HandlePurchaseProcessed(copy); });
        // Confirmed later, once the caller granted the goods.
        return Platform::PurchaseProcessingResult::Pending;
    }

private:
    void Post(std::function<void(IapStore&)> handler)
    {
        // A local copy lets the lambda capture the weak reference instead of this listener, which
        // OnDestroy may have released by the time the lambda runs.
        Platform::Ref<IapStore> store = _store;
        MainThreadDispatcher::Dispatch([store, handler = std::move(handler)] {
            if (IapStore* target = store.Get())
                handler(*target);
        });
    }

    Platform::Ref<IapStore> _store;
};

// A plain pointer that does not keep the store alive; OnDestroy clears it so that it cannot
// dangle.
IapStore* IapStore::_istance = nullptr;

namespace {

constexpr const char* STORE_OBJECT_NAME = "IapStore Manager";

} // namespace

IapStore* IapStore::Istance()
{
    if (_istance)
        return _istance;
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host) {
        Log::Error("No frame host is running; the IAP store cannot be created");
        return nullptr;
    }
    IapStore* store = host->CreateObject(STORE_OBJECT_NAME)->AddComponent<IapStore>();
    // Awake may already have registered the new store; this covers the case where it has not run
    // yet.
    if (store && !_istance)
        _istance = store;
    return _istance;
}

void IapStore::Awake()
{
    // The first store to register wins; a further one leaves the registration alone.
    if (!_istance)
        _istance = this;
}

void IapStore::OnDestroy()
{
    // Only the registered store clears the pointer, so destroying an extra one does not unregister
    // the store in use.
    if (_istance == this)
        _istance = nullptr;
    // A caller still waiting hears false: its purchase is never confirmed.
    if (_onProductValidate) {
        Log::Warning("IAP Store destroyed while a purchase was pending: " + _onProductValidate->ProductId);
        AnswerPending(false);
    }
    _listener.reset();
}

void IapStore::SetStoreService(std::shared_ptr<Platform::IStoreService> service)
{
    _service = std::move(service);
}

void IapStore::Initialize(IInAppRegisterer& registerer)
{
    if (_isInitialized) {
        Log::Warning("IAP Store is already initialized");
        return;
    }
    InAppProductConfiguration configuration = registerer.GetBuilder();
    std::vector<Platform::StoreProductDefinition> products;
    for (const auto& id : configuration.Consumables)
        products.push_back({id, Platform::StoreProductKind::Consumable});
    for (const auto& id : configuration.NonConsumables)
        products.push_back({id, Platform::StoreProductKind::NonConsumable});

    if (!_service)
        _service = std::make_shared<Platform::LocalStore>();
    // A failed start leaves _isInitialized false, so Initialize can be called again; the failure
    // flag of the earlier attempt must not outlast that.
    _initializationFailed = false;
    _listener = std::make_shared<Listener>(this);
    _service->Initialize(_listener, std::move(products));
}

void IapStore::HandleInitialized(std::shared_ptr<Platform::IStoreController> controller)
{
    _controller = std::move(controller);
    _isInitialized = _controller != nullptr;
    if (_isInitialized)
        Log::Info(" == IAP Store is initialized");
    else
        Log::Error("Initialization of the store failed: no controller");
}

void IapStore::HandleInitializeFailed(Platform::StoreInitializationFailureReason reason)
{
    Log::Error(
        std::string("Initialization of the store failed: ") + Platform::StoreInitializationFailureReasonName(reason));
    _initializationFailed = true;
}

std::optional<Platform::StoreProduct> IapStore::GetProduct(const std::string& id) const
{
    if (!_isInitialized || !_controller)
        return std::nullopt;
    return _controller->GetProduct(id);
}

bool IapStore::ValidateGivenId(const std::string& id) const
{
    return GetProduct(id).has_value();
}

bool IapStore::IsProductBought(const std::string& id) const
{
    if (!ValidateGivenId(id)) {
        Log::Warning("Can't find registered product by id: " + id);
        return false;
    }
    std::optional<Platform::StoreProduct> product = GetProduct(id);
    if (!product) {
        Log::Warning("Couldn't get product by id: " + id);
        return false;
    }
    return product->HasReceipt;
}

bool IapStore::BuyProduct(const std::string& id, ResultCallback result, const std::string& payload)
{
    TransactionCallback withTransaction;
    // A missing callback stays an empty TransactionCallback. Wrapping it regardless would make it
    // look present and get past the check for a callback in BuyProductWithTransaction.
    if (result)
        withTransaction = [result = std::move(result)](bool bought, const std::string&) { result(bought); };
    return BuyProductWithTransaction(id, std::move(withTransaction), payload);
}

bool IapStore::BuyProductWithTransaction(const std::string& id, TransactionCallback result, const std::string& payload)
{
    // Passing this check also proves that _controller is set, because GetProduct finds nothing
    // without one; the InitiatePurchase call at the end relies on that.
    if (!ValidateGivenId(id)) {
        Log::Warning("Can't find registered product by id: " + id);
        Answer(result, false, std::string());
        return false;
    }
    if (!result) {
        // Nobody would grant the goods of this purchase.
        Log::Warning("A purchase needs a result callback: " + id);
        return false;
    }
    if (_onProductValidate) {
        Log::Warning("A purchase is already pending (" + _onProductValidate->ProductId + "); refused: " + id);
        Answer(result, false, std::string());
        return false;
    }
    if (!MainThreadDispatcher::Exists()) {
        Log::Error("The store's answers need the main thread dispatcher; purchase refused: " + id);
        Answer(result, false, std::string());
        return false;
    }
    // Recorded before the purchase starts, so that even a report arriving during InitiatePurchase
    // finds the entry it belongs to.
    _onProductValidate = PendingPurchase{id, std::move(result)};
    _controller->InitiatePurchase(id, payload);
    return true;
}

void IapStore::HandlePurchaseFailed(
    const std::optional<Platform::StoreProduct>& product, Platform::PurchaseFailureReason reason)
{
    const std::string productId = product ? product->Id : std::string("none");
    Log::Info(
        std::string("Purchase failure: ") + Platform::PurchaseFailureReasonName(reason) + " product: " + productId);
    if (!_onProductValidate)
        return;
    // A failure that names no product cannot be compared and is taken as the pending one's. With
    // "a" pending, a failure of "b" is ignored, while one without a product answers the caller
    // false.
    if (product && product->Id != _onProductValidate->ProductId) {
        Log::Warning("A purchase failure of " + productId + " does not match the pending purchase "
            + _onProductValidate->ProductId);
        return;
    }
    AnswerPending(false);
}

void IapStore::HandlePurchaseProcessed(const std::optional<Platform::PurchaseEvent>& purchase)
{
    const bool hasProduct = purchase && purchase->PurchasedProduct;
    // Tested before the checks below, so the simulation answers whatever is pending without
    // comparing ids. The purchase is still confirmed, so that it does not stay open at the store.
    if (IsSimulatingFailure()) {
        Log::Info("Simulating Buying product fail");
        AnswerPending(false);
        if (hasProduct && _controller)
            _controller->ConfirmPendingPurchase(purchase->PurchasedProduct->Id, purchase->TransactionId);
        return;
    }
    if (!purchase) {
        Log::Error("BUY PRODUCT ERROR e is null");
        AnswerPending(false);
        return;
    }
    if (!hasProduct) {
        Log::Error("Returned product is null");
        AnswerPending(false);
        return;
    }
    // Refers into the event and not into the pending entry, so it stays valid for the log line and
    // the confirmation after AnswerPending has cleared that entry.
    const std::string& productId = purchase->PurchasedProduct->Id;
    if (!_onProductValidate) {
        Log::Warning("A purchase of " + productId + " was processed while no purchase is pending; it stays open");
        return;
    }
    if (productId != _onProductValidate->ProductId) {
        Log::Warning("A processed purchase of " + productId + " does not match the pending purchase "
            + _onProductValidate->ProductId + "; it stays open");
        return;
    }
    // False here means that the callback threw, as a pending entry was checked above. Returning
    // before the confirmation is what keeps the purchase open.
    if (!AnswerPending(true, purchase->TransactionId)) {
        Log::Error("The goods of " + productId + " were not granted; the purchase stays open");
        return;
    }
    if (_controller)
        _controller->ConfirmPendingPurchase(productId, purchase->TransactionId);
}

bool IapStore::AnswerPending(bool value, const std::string& transactionId)
{
    if (!_onProductValidate)
        return false;
    // Cleared before the call, so that the callback may start the next purchase.
    TransactionCallback result = std::move(_onProductValidate->Result);
    // Moving the callback out does not empty the optional; without the reset the purchase would
    // still count as pending and block the next one.
    _onProductValidate.reset();
    return Answer(result, value, value ? transactionId : std::string());
}

bool IapStore::Answer(const TransactionCallback& result, bool value, const std::string& transactionId)
{
    // With no callback there is nothing that can fail, so this counts as a normal return.
    if (!result)
        return true;
    // Exceptions stop here, so a failing callback cannot break out into the dispatcher or
    // interrupt OnDestroy; the caller sees them only as false.
    try {
        result(value, transactionId);
        return true;
    } catch (const std::exception& error) {
        Log::Exception(std::string("Purchase result callback failed: ") + error.what());
    } catch (...) {
        Log::Exception("Purchase result callback failed");
    }
    return false;
}

bool IapStore::IsSimulatingFailure() const
{
    // Outside development builds the switch has no effect, even when it is set.
    return IsSimulatingBuyingProductFail && Platform::DeviceInfo::IsDevelopmentBuild();
}

} // namespace Harrowby
