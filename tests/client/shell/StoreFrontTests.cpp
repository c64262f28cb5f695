// The store front over the desktop store: the load hands the packaged shop, offer and VIP
// configurations to the logic, and real-money purchases go through the engine's store with
// scripted outcomes: only an accepted purchase grants (once), and the store hears it confirmed
// only after the goods are granted and saved.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/StoreFront.hpp"
#include "engine/core/IapStore.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "platform/store/LocalStore.hpp"

namespace {

using Platform::LocalPurchaseOutcome;
using Platform::PurchaseFailureReason;
using QuorlinLogic::GameManager;

// Purchases here run through three stages: an outcome is queued with Next, Buy asks the store, and
// RunFrames lets the store answer. Only after those frames do the callback, the goods and the
// transaction counts show the result.
class StoreFrontTest : public Velmora::Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        // The base fixture loads the configurations and this loads the save; updating is switched
        // on only after both, so the frame below runs on complete state.
        GameManager::EnableUpdate();
        RunFrames(1); // the store answers its start-up
        ASSERT_NE(Velmora::StoreFront::LocalStore(), nullptr);
    }

    Platform::LocalStore& Local() { return *Velmora::StoreFront::LocalStore(); }
    // Outcomes are used in the order queued, one per purchase that reaches the store. With nothing
    // queued a purchase succeeds, which later tests rely on. The default reason serves tests that
    // need a failure of no particular kind.
    void Next(LocalPurchaseOutcome outcome, PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled)
    {
        Local().QueuePurchaseOutcome({outcome, reason, {}});
    }
    double Gems() { return GameManager::Pocket().Premium().Amount(); }
    double Owned(int id) { return GameManager::Player()->GetInventory().GetAmount(id); }
};

TEST_F(StoreFrontTest, TheLoadHandsTheConfigurationsToTheLogicAndTheStoreKnowsEveryProduct)
{
    EXPECT_EQ(GameManager::Shops().Shops().size(), 6u);
    EXPECT_FALSE(GameManager::SpecialOffersManager().Offers().empty());
    ASSERT_NE(QuorlinLogic::ConfigAssets::VipConfig(), nullptr);
    EXPECT_EQ(QuorlinLogic::ConfigAssets::VipConfig()->VipPackageId, "vip_package");
    Harrowby::IapStore* store = Harrowby::IapStore::Istance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsInitialized());
    // Goes through the products the logic sells, so a product added to the shop data but unknown
    // to the store fails here by its id.
    for (const auto& product : GameManager::Shop().GetAll())
        EXPECT_TRUE(store->ValidateGivenId(product->ShopProductId)) << product->ShopProductId;
    ASSERT_TRUE(store->GetProduct("gems_300"));
    EXPECT_EQ(store->GetProduct("gems_300")->LocalizedPriceString, "$2.99");
    EXPECT_TRUE(store->ValidateGivenId("vip_package_discount"));
}

TEST_F(StoreFrontTest, OnlyAnAcceptedPurchaseGrantsAndItCountsOnce)
{
    std::shared_ptr<QuorlinLogic::ShopProduct> pack = GameManager::Shop().GetById(1); // 300 gems
    ASSERT_NE(pack, nullptr);
    std::vector<bool> answers;
    auto record = [&](bool bought) { answers.push_back(bought); };
    // Three ways of not getting the goods: a declined payment, a cancelled one, and a purchase
    // processed without its product. Each must answer false and leave the gems at 0.
    Next(LocalPurchaseOutcome::Fail, PurchaseFailureReason::PaymentDeclined);
    Next(LocalPurchaseOutcome::Fail, PurchaseFailureReason::UserCancelled);
    Next(LocalPurchaseOutcome::ProcessWithoutProduct);
    for (int i = 0; i < 3; ++i) {
        pack->Buy(record);
        RunFrames(1);
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Gems(), 0);

    Next(LocalPurchaseOutcome::Succeed);
    pack->Buy(record);
    // The refusal is given inside the call, before a frame runs, so its false comes ahead of the
    // first purchase's true in the list below. It does not use up a queued outcome either.
    pack->Buy(record); // while the first is pending: refused at once
    RunFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(Gems(), 300);
    EXPECT_EQ(GameManager::Player()->CountOfBoughtProducts(1), 1);
    // One confirmed and none open: the failed attempts and the refused press left no transaction
    // behind.
    EXPECT_EQ(Local().ConfirmedTransactions().size(), 1u);
    EXPECT_EQ(Local().OpenTransactionCount(), 0u);

    // A purchase the store never answers grants nothing; its caller hears false when the store
    // goes away.
    Next(LocalPurchaseOutcome::NoAnswer);
    // The callback runs as late as the destruction of the host, so it holds its own share of the
    // list instead of a reference to a local.
    auto late = std::make_shared<std::vector<bool>>();
    pack->Buy([late](bool bought) { late->push_back(bought); });
    RunFrames(3);
    EXPECT_TRUE(late->empty());
    EXPECT_EQ(Gems(), 300);
    // Destroying the host takes the store with it, and that makes the pending purchase answer
    // false. Nothing may use the host after this line.
    Host.reset();
    EXPECT_EQ(*late, std::vector<bool>{false});
}

TEST_F(StoreFrontTest, MoneySlotsAndNpcStoreOffersGrantOnSuccessOnly)
{
    QuorlinLogic::GameShop* tickets = GameManager::Shops().GetShopOfType(QuorlinLogic::GameShopType::Tickets);
    ASSERT_NE(tickets, nullptr);
    std::shared_ptr<QuorlinLogic::GameShopSlot> money;
    // Picks the slot by its kind and not by number, so a reordered shop does not break the test.
    // If several are for money, the last one is taken.
    for (const auto& slot : tickets->ActiveSlots())
        if (slot->IsForMoney())
            money = slot;
    ASSERT_NE(money, nullptr);
    const int item = money->ToBuy()->Id();
    std::vector<bool> answers;
    Next(LocalPurchaseOutcome::Fail);
    money->BuyForMoney([&](bool bought) { answers.push_back(bought); });
    RunFrames(1);
    EXPECT_EQ(Owned(item), 0);
    // No outcome is queued this time, so the store accepts. The earlier failure left the slot open
    // to buy.
    money->BuyForMoney([&](bool bought) { answers.push_back(bought); });
    RunFrames(1);
    EXPECT_EQ(Owned(item), money->ToBuy()->Amount());

    std::shared_ptr<QuorlinLogic::NpcOffer> offer;
    const QuorlinLogic::ModelList<QuorlinLogic::NpcOffer> offers = GameManager::SpecialOffers().GetSave();
    for (const auto& candidate : *offers)
        if (!candidate->StoreProductId.empty())
            offer = candidate;
    ASSERT_NE(offer, nullptr);
    // Without its requirement the offer can be bought by the fresh player of this fixture,
    // whatever progress it asks for.
    offer->Requirement.reset();
    const double gems = Gems();
    Next(LocalPurchaseOutcome::Fail);
    offer->GetPreparedItems();
    offer->Buy([&](bool bought) { answers.push_back(bought); });
    RunFrames(1);
    EXPECT_EQ(Gems(), gems);
    offer->Buy([&](bool bought) { answers.push_back(bought); });
    RunFrames(1);
    // Only a rise is checked, as the size of the grant is up to the offer's data. The answers then
    // read as two pairs, a failure followed by a success for the slot and for the offer.
    EXPECT_GT(Gems(), gems);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

TEST_F(StoreFrontTest, AGrantThatThrowsLeavesTheTransactionOpen)
{
    std::shared_ptr<QuorlinLogic::ShopProduct> pack = GameManager::Shop().GetById(2);
    ASSERT_NE(pack, nullptr);
    // The exception comes from the buyer's callback, which runs before the store is told of the
    // purchase. The transaction therefore stays open and unconfirmed, and the exception does not
    // get out of RunFrames.
    pack->Buy([](bool) { throw std::runtime_error("the screen failed"); });
    RunFrames(2);
    EXPECT_EQ(Local().OpenTransactionCount(), 1u);
    EXPECT_TRUE(Local().ConfirmedTransactions().empty());
}

} // namespace
