/*
 * An in-memory store whose purchases end as queued scripts say. Initialize and InitiatePurchase
 * settle the result first and then pass a closure to Answer, which holds it, runs it on the spot
 * or gives it to a worker thread. One mutex guards the state and is released before the listener
 * is called, so the listener may call back into the store. A processed purchase waits in _open
 * until ConfirmPendingPurchase moves its transaction id to _confirmed.
 */
#include "platform/store/LocalStore.hpp"

#include <algorithm>
#include <utility>

namespace Platform {

LocalStore::LocalStore(std::vector<StoreProduct> table)
    : _table(std::move(table))
{ }

// The answers capture this as a plain pointer, so workers are waited for before the members go.
// Answers still held are dropped without being called.
LocalStore::~LocalStore()
{
    WaitForAnswers();
}

// A further call replaces the listener and the offer. A failure set beforehand wins over an empty
// catalogue, and either one leaves the store uninitialised with nothing offered.
void LocalStore::Initialize(std::shared_ptr<IStoreListener> listener, std::vector<StoreProductDefinition> products)
{
    std::optional<StoreInitializationFailureReason> failure;
    {
        std::lock_guard lock(_mutex);
        _listener = listener;
        _offered.clear();
        _initialized = false;
        failure = _initializationFailure;
        if (!failure && products.empty())
            failure = StoreInitializationFailureReason::NoProductsAvailable;
        if (!failure) {
            for (const auto& definition : products) {
                auto found = std::find_if(
                    _table.begin(), _table.end(), [&](const StoreProduct& p) { return p.Id == definition.Id; });
                // A product missing from the table is still offered, with default values. Id and
                // kind come from the definition even when the table has another kind.
                StoreProduct product = found != _table.end() ? *found : StoreProduct{};
                product.Id = definition.Id;
                product.Kind = definition.Kind;
                _offered.push_back(std::move(product));
            }
            _initialized = true;
        }
    }
    // A shared pointer kept in a held answer would make the store own itself and never be freed,
    // so the closure takes a weak one.
    std::weak_ptr<LocalStore> weakSelf = weak_from_this();
    Answer([this, failure, weakSelf] {
        // The listener is looked up when the answer runs, so an answer held across a second
        // Initialize goes to the newer listener.
        auto target = Listener();
        if (!target)
            return;
        if (failure) {
            target->OnInitializeFailed(*failure);
            return;
        }
        // The controller is this store; without a shared owner it cannot be handed out.
        if (auto self = weakSelf.lock())
            target->OnInitialized(self);
        else
            target->OnInitializeFailed(StoreInitializationFailureReason::PurchasingUnavailable);
    });
}

// Hands out a copy, so a receipt gained later shows only in a new call. It takes the lock itself
// and must be called without it.
std::optional<StoreProduct> LocalStore::GetProduct(const std::string& id) const
{
    std::lock_guard lock(_mutex);
    auto found = std::find_if(_offered.begin(), _offered.end(), [&](const StoreProduct& p) { return p.Id == id; });
    if (found == _offered.end())
        return std::nullopt;
    return *found;
}

// Each call records the id and uses up one script, even when the purchase then fails because the
// store or product is unavailable. With no script queued, a default LocalPurchaseScript decides.
void LocalStore::InitiatePurchase(const std::string& id, const std::string&)
{
    std::optional<StoreProduct> product = GetProduct(id);
    LocalPurchaseScript script;
    bool initialized = false;
    {
        std::lock_guard lock(_mutex);
        initialized = _initialized;
        _initiated.push_back(id);
        if (!_scripts.empty()) {
            script = std::move(_scripts.front());
            _scripts.pop_front();
        }
    }
    if (!initialized || !product) {
        const auto reason
            = initialized ? PurchaseFailureReason::ProductUnavailable : PurchaseFailureReason::PurchasingUnavailable;
        Answer([this, product, reason] {
            if (auto target = Listener())
                target->OnPurchaseFailed(product, reason);
        });
        return;
    }

    switch (script.Outcome) {
    // The listener hears nothing at all, and the call shows only in InitiatedPurchases.
    case LocalPurchaseOutcome::NoAnswer:
        return;
    case LocalPurchaseOutcome::Fail:
        Answer([this, product, reason = script.Reason] {
            if (auto target = Listener())
                target->OnPurchaseFailed(product, reason);
        });
        return;
    case LocalPurchaseOutcome::ProcessWithoutEvent:
        Answer([this] { Process(std::nullopt); });
        return;
    default:
        break;
    }

    PurchaseEvent purchase;
    {
        std::lock_guard lock(_mutex);
        // The number is taken here and not on delivery, so ids follow the order of the purchases
        // even when answers are held or run on threads.
        purchase.TransactionId = "local-" + std::to_string(_nextTransaction++);
    }
    // Any other outcome that gets this far leaves the product empty: the listener then receives an
    // event with a transaction id but no product.
    if (script.Outcome == LocalPurchaseOutcome::Succeed) {
        purchase.PurchasedProduct = product;
    } else if (script.Outcome == LocalPurchaseOutcome::ProcessOtherProduct) {
        purchase.PurchasedProduct = GetProduct(script.OtherProductId);
        // An id the store does not offer becomes a product with nothing but that id set.
        if (!purchase.PurchasedProduct) {
            purchase.PurchasedProduct = StoreProduct{};
            purchase.PurchasedProduct->Id = script.OtherProductId;
        }
    }
    Answer([this, purchase = std::move(purchase)] { Process(purchase); });
}

// A purchase without an event or product reaches the listener but opens no transaction. Otherwise
// it is opened, and stays so after Pending until it is confirmed; Complete confirms it at once.
void LocalStore::Process(std::optional<PurchaseEvent> purchase)
{
    auto target = Listener();
    if (!target)
        return;
    const PurchaseProcessingResult result = target->ProcessPurchase(purchase ? &*purchase : nullptr);
    if (!purchase || !purchase->PurchasedProduct)
        return;
    const std::string& productId = purchase->PurchasedProduct->Id;
    {
        std::lock_guard lock(_mutex);
        _open.push_back({productId, purchase->TransactionId});
    }
    // Called after the block above has released the lock, because ConfirmPendingPurchase takes it
    // again.
    if (result == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(productId, purchase->TransactionId);
}

// Product and transaction must both match an open entry. An unknown pair or a repeated
// confirmation changes nothing, so no transaction is listed twice for one purchase.
void LocalStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId)
{
    std::lock_guard lock(_mutex);
    auto open = std::find_if(_open.begin(), _open.end(),
        [&](const OpenTransaction& t) { return t.ProductId == productId && t.TransactionId == transactionId; });
    if (open == _open.end())
        return;
    _open.erase(open);
    _confirmed.push_back(transactionId);
    // The receipt is set in the offer only, not in the table, so the next Initialize builds the
    // product without it.
    for (auto& product : _offered)
        if (product.Id == productId && product.Kind == StoreProductKind::NonConsumable)
            product.HasReceipt = true;
}

// Read by Initialize, so it affects later calls only and stays in force until it is set to none.
void LocalStore::SetInitializationFailure(std::optional<StoreInitializationFailureReason> reason)
{
    std::lock_guard lock(_mutex);
    _initializationFailure = reason;
}

void LocalStore::QueuePurchaseOutcome(LocalPurchaseScript script)
{
    std::lock_guard lock(_mutex);
    _scripts.push_back(std::move(script));
}

void LocalStore::SetAnswerOnThread(bool onThread)
{
    std::lock_guard lock(_mutex);
    _answerOnThread = onThread;
}

// Turning this off does not deliver what is already held; DeliverHeld does that.
void LocalStore::SetHoldAnswers(bool hold)
{
    std::lock_guard lock(_mutex);
    _holdAnswers = hold;
}

// Takes the held answers out under the lock and runs them without it. They go to RunAnswer and not
// Answer, which would hold them again. Answers held meanwhile wait for the next call and are not
// in the count.
std::size_t LocalStore::DeliverHeld()
{
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(_mutex);
        held = std::exchange(_held, {});
    }
    for (auto& answer : held)
        RunAnswer(std::move(answer));
    return held.size();
}

// The list is taken out first because workers need the lock to finish; joining while holding it
// would deadlock. Workers started after that are not waited for.
void LocalStore::WaitForAnswers()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        workers = std::exchange(_workers, {});
    }
    for (auto& worker : workers) {
        if (!worker.joinable())
            continue;
        // The last owner may let go of the store on one of its own workers.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

std::vector<std::string> LocalStore::InitiatedPurchases() const
{
    std::lock_guard lock(_mutex);
    return _initiated;
}

std::vector<std::string> LocalStore::ConfirmedTransactions() const
{
    std::lock_guard lock(_mutex);
    return _confirmed;
}

std::size_t LocalStore::OpenTransactionCount() const
{
    std::lock_guard lock(_mutex);
    return _open.size();
}

void LocalStore::Answer(std::function<void()> answer)
{
    {
        std::lock_guard lock(_mutex);
        if (_holdAnswers) {
            _held.push_back(std::move(answer));
            return;
        }
    }
    RunAnswer(std::move(answer));
}

// The mode is read on delivery, so a held answer follows the setting at its release. Without a
// thread, the listener is called before InitiatePurchase or Initialize returns.
void LocalStore::RunAnswer(std::function<void()> answer)
{
    bool onThread = false;
    {
        std::lock_guard lock(_mutex);
        onThread = _answerOnThread;
    }
    if (!onThread) {
        answer();
        return;
    }
    std::thread worker(std::move(answer));
    std::lock_guard lock(_mutex);
    // A finished worker stays in the list until WaitForAnswers joins it, since destroying a
    // joinable std::thread ends the program.
    _workers.push_back(std::move(worker));
}

// Null once the listener is gone. The share returned keeps the listener alive for the length of
// the call made on it.
std::shared_ptr<IStoreListener> LocalStore::Listener() const
{
    std::lock_guard lock(_mutex);
    return _listener.lock();
}

} // namespace Platform
