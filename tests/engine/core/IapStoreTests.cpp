/*
 * Runs the in-app purchase store against a local, scriptable store service and checks what callers
 * are told and when a transaction is confirmed. BuyProduct passes a purchase to the service, whose
 * report, possibly made on a worker thread, travels through the main thread dispatcher's queue and
 * is decided when a frame drains it. That is why tests run a frame before they look at a result.
 * The service can hold answers back or take a scripted outcome, which has to be queued before the
 * purchase it applies to. A purchase is confirmed after its callback has returned normally, and
 * otherwise stays open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/IInAppRegisterer.hpp"
#include "engine/core/IapStore.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/store/LocalStore.hpp"

namespace Harrowby {
namespace {

// Supplies the ids the store registers: one product that is kept and two that can be bought
// repeatedly.
class Catalogue : public IInAppRegisterer {
public:
    std::vector<std::string> GetNonConsumables() override { return {"vip"}; }
    std::vector<std::string> GetConsumables() override { return {"gems_s", "gems_l"}; }
    InAppProductConfiguration GetBuilder() override { return {GetConsumables(), GetNonConsumables()}; }
};

class IapStoreTest : public Testing::HostFixture {
protected:
    std::shared_ptr<Platform::LocalStore> Service;
    IapStore* Store = nullptr;
    // Tells the destructor whether the store still exists. A test may destroy it, and the raw
    // Store pointer would then dangle.
    Platform::Ref<IapStore> StoreRef;
    Catalogue Products;
    std::vector<bool> Answers;
    std::thread::id MainThread = std::this_thread::get_id();
    bool AnsweredOffMainThread = false;

    IapStoreTest()
    {
        // The queue is static and outlives a test, so leftovers are dropped first. The dispatcher
        // must exist before the store starts, because the service's answers reach the main thread
        // through it.
        MainThreadDispatcher::ClearQueue();
        Host.CreateObject("dispatcher")->AddComponent<MainThreadDispatcher>();
        Platform::StoreProduct gems;
        gems.Id = "gems_s";
        gems.LocalizedPriceString = "0.99 EUR";
        Service = std::make_shared<Platform::LocalStore>(std::vector<Platform::StoreProduct>{gems});
        Store = IapStore::Istance();
        StoreRef = Store;
        Store->SetStoreService(Service);
    }
    ~IapStoreTest() override
    {
        // A store that still has a caller waiting answers it when destroyed: do that while the
        // recorder is alive.
        if (IapStore* live = StoreRef.Get())
            live->GetSceneObject()->DestroyImmediate();
        // Worker threads may still be queueing answers. Waiting for them before clearing keeps a
        // late entry from leaking into the next test.
        Service->WaitForAnswers();
        MainThreadDispatcher::ClearQueue();
    }

    void Ready()
    {
        // The service answers Initialize through the queue, so the store becomes ready in the
        // frame that follows.
        Store->Initialize(Products);
        Frame();
        ASSERT_TRUE(Store->IsInitialized());
    }
    IapStore::ResultCallback Recorder()
    {
        // The callback holds a pointer to the fixture, so it must not be called once the fixture's
        // members are gone. It notes a call from the wrong thread instead of failing there, and
        // the test checks the flag later.
        return [this](bool value) {
            if (std::this_thread::get_id() != MainThread)
                AnsweredOffMainThread = true;
            Answers.push_back(value);
        };
    }
    // Queues the outcome of the next purchase the service receives. The cancel reason matters to a
    // failure, and the second id to an outcome that delivers a different product.
    void Script(Platform::LocalPurchaseOutcome outcome, std::string other = "")
    {
        Service->QueuePurchaseOutcome({outcome, Platform::PurchaseFailureReason::UserCancelled, std::move(other)});
    }
};

TEST_F(IapStoreTest, StartsThroughTheDispatcherAndAnswersProductQueries)
{
    EXPECT_EQ(Store->GetSceneObject()->Name(), "IapStore Manager");
    EXPECT_EQ(IapStore::Istance(), Store);
    EXPECT_FALSE(Store->BuyProduct("gems_s", Recorder())); // not ready yet
    // A refused purchase is reported twice, by the return value and by an immediate callback with
    // false.
    EXPECT_EQ(Answers, std::vector<bool>{false});
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Warning, "Can't find registered product by id: gems_s"));

    Store->Initialize(Products);
    EXPECT_FALSE(Store->IsInitialized()); // the answer waits for the main thread's drain
    Frame();
    EXPECT_TRUE(Store->IsInitialized());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Info, " == IAP Store is initialized"));
    ASSERT_TRUE(Store->GetProduct("gems_s"));
    EXPECT_EQ(Store->GetProduct("gems_s")->LocalizedPriceString, "0.99 EUR");
    // The service was given details for gems_s alone. The id vip is valid because it comes from
    // the catalogue.
    EXPECT_TRUE(Store->ValidateGivenId("vip"));
    EXPECT_FALSE(Store->ValidateGivenId("nope"));
    EXPECT_FALSE(Store->IsProductBought("nope"));
    EXPECT_FALSE(Store->IsProductBought("vip"));
}

TEST_F(IapStoreTest, AFailedStartIsLogged)
{
    Service->SetInitializationFailure(Platform::StoreInitializationFailureReason::AppNotKnown);
    Store->Initialize(Products);
    Frame();
    EXPECT_TRUE(Store->InitializationFailed());
    EXPECT_FALSE(Store->IsInitialized());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Initialization of the store failed: AppNotKnown"));
}

// Confirming closes the transaction, so it has to wait until the goods are granted. If the caller
// fails before that, the purchase is still open and can be delivered again.
TEST_F(IapStoreTest, ASuccessIsConfirmedOnlyAfterTheCallerGrantedTheGoods)
{
    Ready();
    Service->SetAnswerOnThread(true);
    // The start values differ from the expected 0 and 1, so a callback that did not run cannot
    // pass for a correct one.
    std::size_t confirmedDuringCallback = 99;
    std::size_t openDuringCallback = 0;
    ASSERT_TRUE(Store->BuyProduct("vip", [&](bool value) {
        Answers.push_back(value);
        AnsweredOffMainThread = std::this_thread::get_id() != MainThread;
        confirmedDuringCallback = Service->ConfirmedTransactions().size();
        openDuringCallback = Service->OpenTransactionCount();
    }));
    Service->WaitForAnswers();
    EXPECT_TRUE(Answers.empty()); // reported on a worker, decided on the main thread
    Frame();
    EXPECT_EQ(Answers, std::vector<bool>{true});
    EXPECT_FALSE(AnsweredOffMainThread);
    EXPECT_EQ(confirmedDuringCallback, 0u);
    EXPECT_EQ(openDuringCallback, 1u);
    EXPECT_EQ(Service->ConfirmedTransactions().size(), 1u);
    EXPECT_TRUE(Store->IsProductBought("vip"));
    EXPECT_FALSE(Store->HasPendingPurchase());
}

TEST_F(IapStoreTest, ASecondPurchaseWhilePendingIsRefusedAtOnce)
{
    Ready();
    Service->SetHoldAnswers(true);
    std::vector<bool> second;
    ASSERT_TRUE(Store->BuyProduct("gems_s", Recorder()));
    // The refusal must not disturb the purchase under way: gems_s stays pending, the service sees
    // no request for gems_l, and the second caller hears nothing more when the first is answered.
    EXPECT_FALSE(Store->BuyProduct("gems_l", [&](bool value) { second.push_back(value); }));
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Warning, "A purchase is already pending"));
    EXPECT_EQ(Store->PendingProductId(), "gems_s");
    EXPECT_EQ(Service->InitiatedPurchases(), std::vector<std::string>{"gems_s"});

    Service->DeliverHeld();
    Frame();
    EXPECT_EQ(Answers, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});
}

// The caller asked for gems_s and the service delivers gems_l. Answering true would grant the
// wrong goods and confirming would lose the delivered ones, so the caller keeps waiting and the
// transaction stays open.
TEST_F(IapStoreTest, APurchaseOfAnotherProductIsNotAccepted)
{
    Ready();
    Script(Platform::LocalPurchaseOutcome::ProcessOtherProduct, "gems_l");
    ASSERT_TRUE(Store->BuyProduct("gems_s", Recorder()));
    Frame();
    EXPECT_TRUE(Answers.empty());
    EXPECT_TRUE(Store->HasPendingPurchase());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Warning, "does not match the pending purchase gems_s"));
    EXPECT_TRUE(Service->ConfirmedTransactions().empty());
    EXPECT_EQ(Service->OpenTransactionCount(), 1u); // left for the store to deliver again
}

TEST_F(IapStoreTest, EveryFailureAnswersTheCallerFalseExactlyOnce)
{
    struct Case {
        Platform::LocalPurchaseOutcome Outcome;
        Platform::LogLevel Level;
        const char* Line;
    };
    const Case cases[] = {
        {Platform::LocalPurchaseOutcome::Fail, Platform::LogLevel::Info,
            "Purchase failure: UserCancelled product: gems_s"},
        {Platform::LocalPurchaseOutcome::ProcessWithoutEvent, Platform::LogLevel::Error, "BUY PRODUCT ERROR e is null"},
        {Platform::LocalPurchaseOutcome::ProcessWithoutProduct, Platform::LogLevel::Error, "Returned product is null"},
    };
    Ready();
    // The rounds share one store, so a purchase is accepted here only if the failure before it
    // cleared the pending one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        Answers.clear();
        Script(c.Outcome);
        ASSERT_TRUE(Store->BuyProduct("gems_s", Recorder()));
        // The second frame gives a wrongly repeated answer the chance to appear.
        Frame(2);
        EXPECT_EQ(Answers, std::vector<bool>{false});
        EXPECT_TRUE(Capture.Contains(c.Level, c.Line));
        EXPECT_FALSE(Store->HasPendingPurchase());
    }
    EXPECT_TRUE(Service->ConfirmedTransactions().empty());
}

TEST_F(IapStoreTest, AStraySuccessAfterAFailureCallsNothing)
{
    Ready();
    Service->SetHoldAnswers(true);
    ASSERT_TRUE(Store->BuyProduct("gems_s", Recorder()));
    // Queued after BuyProduct on purpose: that purchase keeps its held success, and the failure
    // goes to the initiation made directly on the service below.
    Script(Platform::LocalPurchaseOutcome::Fail);
    // The held success of the first initiation arrives after the failure of the second one.
    Service->SetHoldAnswers(false);
    Service->InitiatePurchase("gems_s", ""); // the failure, delivered at once
    Service->DeliverHeld(); // then the stray success
    Frame();
    EXPECT_EQ(Answers, std::vector<bool>{false});
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Warning, "while no purchase is pending"));
    EXPECT_TRUE(Service->ConfirmedTransactions().empty());
}

// An exception means the goods may not have been granted, so the transaction is not confirmed. The
// pending state is cleared all the same, or the store would refuse further purchases.
TEST_F(IapStoreTest, AThrowingCallbackLeavesThePurchaseOpen)
{
    Ready();
    ASSERT_TRUE(Store->BuyProduct("gems_s", [](bool) { throw std::runtime_error("save failed"); }));
    Frame();
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Exception, "save failed"));
    EXPECT_TRUE(Service->ConfirmedTransactions().empty());
    EXPECT_EQ(Service->OpenTransactionCount(), 1u);
    // The next purchase is possible.
    EXPECT_TRUE(Store->BuyProduct("gems_s", Recorder()));
}

TEST_F(IapStoreTest, DestroyingTheStoreAnswersThePendingCallerAndDropsLateReports)
{
    Ready();
    Service->SetHoldAnswers(true);
    ASSERT_TRUE(Store->BuyProduct("gems_s", Recorder()));
    // Destruction settles the waiting caller with false. The success delivered later finds no
    // store to decide it, so the caller does not get a second, contradicting answer.
    Store->GetSceneObject()->Destroy();
    Frame();
    EXPECT_EQ(Answers, std::vector<bool>{false});
    Service->DeliverHeld();
    Frame();
    EXPECT_EQ(Answers, std::vector<bool>{false});
    IapStore* fresh = IapStore::Istance(); // a new store, not the destroyed one
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsInitialized());
}

} // namespace
} // namespace Harrowby
