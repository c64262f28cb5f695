#pragma once
// The desktop purchase service: no money changes hands. It offers the products of its table
// (catalogue products missing from the table are offered without price texts) and answers every
// purchase with a scripted outcome, successful by default. Answers come at once on the calling
// thread, on a worker thread (SetAnswerOnThread), or are held until DeliverHeld
// (SetHoldAnswers). Thread-safe.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/IStoreController.hpp"
#include "platform/store/IStoreListener.hpp"
#include "platform/store/IStoreService.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Platform {

enum class LocalPurchaseOutcome {
    Succeed, // a purchase event of the product
    Fail, // OnPurchaseFailed with the scripted reason
    NoAnswer, // the store never answers
    ProcessWithoutEvent, // ProcessPurchase with no event
    ProcessWithoutProduct, // ProcessPurchase with an event that names no product
    ProcessOtherProduct, // ProcessPurchase with an event of OtherProductId
};

struct LocalPurchaseScript {
    LocalPurchaseOutcome Outcome = LocalPurchaseOutcome::Succeed;
    PurchaseFailureReason Reason = PurchaseFailureReason::UserCancelled;
    std::string OtherProductId;
};

class LocalStore final : public IStoreService,
                         public IStoreController,
                         public std::enable_shared_from_this<LocalStore> {
public:
    explicit LocalStore(std::vector<StoreProduct> table = {});
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    void Initialize(std::shared_ptr<IStoreListener> listener, std::vector<StoreProductDefinition> products) override;

    std::optional<StoreProduct> GetProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& id, const std::string& developerPayload) override;
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;

    // Scripting. A failure reason makes the next Initialize fail.
    void SetInitializationFailure(std::optional<StoreInitializationFailureReason> reason);
    // Outcomes for the next purchases, in order; Succeed once they are used up.
    void QueuePurchaseOutcome(LocalPurchaseScript script);
    void SetAnswerOnThread(bool onThread);
    void SetHoldAnswers(bool hold);
    // Sends every held answer now (on the configured thread); answers how many.
    std::size_t DeliverHeld();
    // Waits for the answers running on worker threads.
    void WaitForAnswers();

    // What happened, for tests and the debug screens.
    std::vector<std::string> InitiatedPurchases() const;
    std::vector<std::string> ConfirmedTransactions() const;
    // Processed purchases answered Pending and not confirmed yet.
    std::size_t OpenTransactionCount() const;

private:
    struct OpenTransaction {
        std::string ProductId;
        std::string TransactionId;
    };

    void Answer(std::function<void()> answer);
    void RunAnswer(std::function<void()> answer);
    std::shared_ptr<IStoreListener> Listener() const;
    void Process(std::optional<PurchaseEvent> purchase);

    mutable std::mutex _mutex;
    std::vector<StoreProduct> _table;
    std::vector<StoreProduct> _offered;
    std::weak_ptr<IStoreListener> _listener;
    bool _initialized = false;
    std::optional<StoreInitializationFailureReason> _initializationFailure;
    std::deque<LocalPurchaseScript> _scripts;
    bool _answerOnThread = false;
    bool _holdAnswers = false;
    std::vector<std::function<void()>> _held;
    std::vector<std::thread> _workers;
    std::vector<std::string> _initiated;
    std::vector<std::string> _confirmed;
    std::vector<OpenTransaction> _open;
    int _nextTransaction = 1;
};

} // namespace Platform
