// Store products and VIP: which products can be shown and bought, the featured lookups, the merge
// of newer models, the purchase gate (grants only inside a true answer, once, then a durable save)
// and the VIP purchase rules with the registration that carries the store transaction.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/shops/ShopsFixture.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Runs store products and the VIP package through the shop, with a fixture in place of the store:
// a Buy that passes the checks lands in Purchases and waits there until the test answers it.
// StoreProducts builds products by hand and loads them into the save and the shop where a lookup
// needs them, while VipRules adds a VIP config and drives the login and the waiting flag. The
// tests work on global GameManager state, so the loops over cases set that state anew in each
// pass. Results are read from the player, the saves, the claimed items and the captured log.
std::shared_ptr<Reward> RewardOf(std::map<int, double> items)
{
    auto reward = std::make_shared<Reward>();
    reward->ItemIdsAmount = std::move(items);
    return reward;
}

class StoreProducts : public Testing::ShopsFixture {
protected:
    // Flags, limits and rewards keep ShopProduct's defaults. Several tests write through
    // UnlockRequeirements at once, so a new product has to carry a requirement record already.
    std::shared_ptr<ShopProduct> Product(int id, std::string storeId = "offer_1")
    {
        auto product = std::make_shared<ShopProduct>();
        product->Id = id;
        product->ShopProductId = std::move(storeId);
        return product;
    }

    // Fills the save first and then initializes the shop from it. The lookups give back the same
    // shared objects, so a test can compare pointers.
    void UseProducts(std::vector<std::shared_ptr<ShopProduct>> products)
    {
        Save->ShopProducts = ModelList<ShopProduct>(std::move(products));
        GameManager::Shop().Initialize(*Save);
    }
};

// Shown and bought are separate answers. A product limited to 1 and bought once stays visible but
// cannot be bought, while a piggy bank holding 1.5 can be bought although it is not shown.
TEST_F(StoreProducts, WhichProductsCanBeBought)
{
    struct Case {
        const char* Name;
        std::function<void(ShopProduct&)> Set;
        // Prepares the player after the loop has reset it; run earlier, the bought count or piggy
        // bank amount it sets would be wiped.
        std::function<void()> Before;
        bool Shown;
        bool Bought;
    };
    const std::vector<Case> cases = {
        {"a plain product", [](ShopProduct&) {}, [] {}, true, true},
        {"limited to 1, bought once",
            [](ShopProduct& p) {
                // The count kept for id 5 is held against BuyLimit: one purchase uses up a limit
                // of 1, while a limit of 2 in the next case leaves one more.
                p.IsLimited = true;
                p.BuyLimit = 1;
            },
            [this] { ThePlayer().IncrementBoughtProducts(5); }, true, false},
        {"limited to 2, bought once",
            [](ShopProduct& p) {
                p.IsLimited = true;
                p.BuyLimit = 2;
            },
            [this] { ThePlayer().IncrementBoughtProducts(5); }, true, true},
        {"window ends now (inclusive)",
            [this](ShopProduct& p) {
                p.IsLimitedInTime = true;
                p.StartTimestamp = Now - 10;
                p.EndTimestamp = Now;
            },
            [] {}, true, true},
        {"window starts now (inclusive)",
            [this](ShopProduct& p) {
                p.IsLimitedInTime = true;
                p.StartTimestamp = Now;
                p.EndTimestamp = Now + 10;
            },
            [] {}, true, true},
        {"window ended a second ago",
            [this](ShopProduct& p) {
                p.IsLimitedInTime = true;
                p.StartTimestamp = Now - 10;
                // One second behind Now is enough to fail the window and turn both answers false;
                // an end equal to Now still sells.
                p.EndTimestamp = Now - 1;
            },
            [] {}, false, false},
        {"a window outside is ignored without the flag", [this](ShopProduct& p) { p.EndTimestamp = Now - 1; }, [] {},
            true, true},
        {"requirement not met", [](ShopProduct& p) { p.UnlockRequeirements->Level = 5; }, [] {}, false, false},
        {"no requirement record", [](ShopProduct& p) { p.UnlockRequeirements.reset(); }, [] {}, true, true},
        {"piggy bank with gems, though limited, outside its window and locked",
            [this](ShopProduct& p) {
                // The limit, the expired window and the level requirement do not stop a piggy
                // bank; its content decides. 1.5 holds a whole gem and can be bought, 0.9 in the
                // next case does not and is refused.
                p.IsPiggyBank = true;
                p.IsLimited = true;
                p.BuyLimit = 0;
                p.IsLimitedInTime = true;
                p.EndTimestamp = Now - 100;
                p.UnlockRequeirements->Level = 9;
            },
            [this] { ThePlayer().PiggyBank = 1.5f; }, false, true},
        {"piggy bank below a whole gem", [](ShopProduct& p) { p.IsPiggyBank = true; },
            [this] { ThePlayer().PiggyBank = 0.9f; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The player is shared by the cases. Without this reset the purchases of id 5 would add
        // up, and the case limited to 2 would see two of them and refuse.
        ThePlayer().BoughtShopProducts.reset();
        ThePlayer().PiggyBank = 0;
        ThePlayer().Experience = 0;
        auto product = Product(5);
        c.Set(*product);
        c.Before();
        EXPECT_EQ(product->IsAbleToBeShown(), c.Shown);
        EXPECT_EQ(product->IsAbleToBeBought(), c.Bought);
        // Buy is called for refused products too: they must answer false once, straight away. A
        // purchase that did go out stays unanswered here.
        std::vector<bool> answers;
        product->Buy([&](bool bought) { answers.push_back(bought); });
        EXPECT_EQ(Purchases.size(), c.Bought ? 1u : 0u) << "a product that cannot be bought never reaches the store";
        if (!c.Bought) {
            EXPECT_EQ(answers, std::vector<bool>{false});
        }
        // Drops the open purchase so that the size check of the next case starts from zero.
        Purchases.clear();
    }
}

// Without the time flag the answer is 0. With it the rest is cut to whole seconds, so 10.9 gives
// 10, and an end 5 seconds ago gives 0 rather than -5.
TEST_F(StoreProducts, TimeLeftCountsWholeSecondsOfTheWindow)
{
    auto product = Product(1);
    EXPECT_EQ(product->TimeLeft(), 0);
    product->IsLimitedInTime = true;
    product->EndTimestamp = Now + 10.9;
    EXPECT_EQ(product->TimeLeft(), 10);
    product->EndTimestamp = Now - 5;
    EXPECT_EQ(product->TimeLeft(), 0);
}

// The callback runs before the purchase is counted, so it reads 0 in the first round and 1 in the
// second. The second round also shows that the same reward object can be granted again.
TEST_F(StoreProducts, ATruePurchaseAnswersFirstThenCountsAndGrantsPaidThenBonusEachTime)
{
    auto product = Product(7, "offer_5");
    product->PaidProducts = RewardOf({{GEMS, 500}, {GENERIC, 2}});
    product->BonusProducts = RewardOf({{BOOSTER, 1}});
    UseProducts({product});
    GameManager::Settings().SetUserId("u-9");
    std::vector<std::string> order;
    for (int round = 1; round <= 2; ++round) {
        product->Buy([&](bool bought) {
            order.push_back(std::string("answer ") + (bought ? "true" : "false") + " with "
                + std::to_string(ThePlayer().CountOfBoughtProducts(7)) + " counted");
        });
        // One open purchase is expected in the second round too, so an answer has to take its
        // purchase out of the list.
        ASSERT_EQ(Purchases.size(), 1u);
        EXPECT_EQ(Purchases[0].ProductId, "offer_5");
        // The payload names the product by its own id, 7, while ProductId is the id the store
        // knows, offer_5.
        EXPECT_EQ(Purchases[0].Payload, "PackageID: 7, UserId: u-9");
        // Taken right before the answer, so the check below counts the saves caused by that answer
        // alone.
        const std::size_t saves = Saved.size();
        AnswerPurchase(true);
        EXPECT_EQ(Saved.size(), saves + 1) << "saved after the grant, before the store is told";
        EXPECT_EQ(ThePlayer().CountOfBoughtProducts(7), round);
        EXPECT_EQ(Gems(), 500.0 * round);
        EXPECT_EQ(Owned(GENERIC), 2.0 * round);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"answer true with 0 counted", "answer true with 1 counted"}));
    // Two paid items and one bonus make three claims a round, six in total. Indexes 0 and 1 are
    // the paid items of the first round, so its bonus has to be at 2.
    EXPECT_EQ(ClaimedItems.size(), 6u);
    EXPECT_EQ(ClaimedItems[0].Id, GEMS);
    EXPECT_EQ(ClaimedItems[2].Id, BOOSTER) << "the bonus after the paid items";
    EXPECT_FALSE(product->PaidProducts->IsClaimed) << "the reward is never marked claimed";
}

TEST_F(StoreProducts, AFailedCancelledOrRepeatedAnswerGrantsNothingMore)
{
    auto product = Product(3);
    product->PaidProducts = RewardOf({{GEMS, 100}});
    UseProducts({product});
    std::vector<bool> answers;
    product->Buy([&](bool bought) { answers.push_back(bought); });
    AnswerPurchase(false);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(ThePlayer().CountOfBoughtProducts(3), 0);
    EXPECT_TRUE(Saved.empty());

    product->Buy([&](bool bought) { answers.push_back(bought); });
    // The callback is copied out because the test has to call the same one twice. Index 0 is the
    // second purchase, as the first left the list when it was answered.
    Shop::PurchaseCallback result = Purchases[0].Result;
    result(true, "tx-a");
    // Capturing starts after the first answer, so the error can come from the repeat alone.
    Testing::LogCapture log;
    result(true, "tx-a"); // the store answers the same purchase again
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Gems(), 100) << "granted once";
    EXPECT_EQ(ThePlayer().CountOfBoughtProducts(3), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "SHOP: the purchase of offer_1 was answered again"));
}

// A missing callback can be reported in the log alone. An empty product id and a missing delegate
// also answer false, which gives the two values checked at the end.
TEST_F(StoreProducts, TheGateRefusesWithoutCallbackDelegateOrProductId)
{
    Testing::LogCapture log;
    GameManager::Shop().Buy("offer_1", nullptr, "p");
    EXPECT_TRUE(log.Has(LogLevel::Error, "SHOP: result action is not given."));
    std::vector<bool> answers;
    GameManager::Shop().Buy(
        "", [&](bool bought) { answers.push_back(bought); }, "p");
    EXPECT_TRUE(log.Has(LogLevel::Error, "SHOP: given product id is null or empty"));
    GameManager::Shop().RegisterBuyDelegate(nullptr);
    GameManager::Shop().Buy(
        "offer_1", [&](bool bought) { answers.push_back(bought); }, "p");
    EXPECT_TRUE(log.Has(LogLevel::Error, "SHOP:  buy product delegate is not registered"));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Purchases.empty());
}

// Slot 2 has a local product locked by level 9 and one from the server, so the lookup must pass
// over the first and go on. The piggy bank search returns the local product although the server
// has one as well.
TEST_F(StoreProducts, FeaturedLookupsSearchLocalThenServerProducts)
{
    auto local = Product(1);
    local->IsFeatured = true;
    local->FeatureSlot = 1;
    auto hidden = Product(2);
    hidden->IsFeatured = true;
    hidden->FeatureSlot = 2;
    hidden->UnlockRequeirements->Level = 9;
    auto piggy = Product(3, "piggybank");
    piggy->IsPiggyBank = true;
    UseProducts({local, hidden, piggy});
    auto remote = std::make_shared<ShopRemoteData>();
    auto server = Product(1001);
    server->IsFeatured = true;
    server->FeatureSlot = 2;
    // Server products are kept under their ids and reach the shop through AddRemoteData, as a
    // second source beside the save.
    remote->RemoteProducts[1001] = server;
    auto serverPiggy = Product(1002);
    serverPiggy->IsPiggyBank = true;
    remote->RemoteProducts[1002] = serverPiggy;
    GameManager::Shop().AddRemoteData(remote);

    Shop& shop = GameManager::Shop();
    EXPECT_EQ(shop.GetFeatured(1), local);
    EXPECT_EQ(shop.GetFeatured(2), server) << "the local one of slot 2 cannot be shown";
    EXPECT_TRUE(shop.IsAnyFeaturedProductAvailable());
    EXPECT_EQ(shop.GetAllFeatured(), (std::vector<std::shared_ptr<ShopProduct>>{local, server}));
    EXPECT_EQ(shop.GetById(1001), server);
    EXPECT_EQ(shop.GetPiggyBankProduct(), piggy);
    Testing::LogCapture log;
    EXPECT_EQ(shop.GetFeatured(3), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Didn't find featured product for slot Number:3"));
    EXPECT_EQ(shop.GetById(77), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't get shop product by id: 77"));
}

// Update treats a reward by what is already there: an existing object keeps its address and takes
// the new contents, so a holder of the old pointer sees 20 gems instead of 10. A null in the model
// removes the product's own reward.
TEST_F(StoreProducts, UpdateMergesRewardsIntoTheSameObjects)
{
    auto own = Product(1, "offer_1");
    own->PaidProducts = RewardOf({{GEMS, 10}});
    own->BonusProducts = RewardOf({{GENERIC, 1}});
    // Kept from before the update to tell a change in place from a replacement.
    const std::shared_ptr<Reward> paid = own->PaidProducts;
    auto model = Product(1, "offer_2");
    model->IsLimited = true;
    model->BuyLimit = 4;
    model->GraphicId = 9;
    model->PaidProducts = RewardOf({{GEMS, 20}});
    model->BonusProducts = nullptr;
    model->UnlockRequeirements->Level = 3;
    own->Update(*model);
    EXPECT_EQ(own->ShopProductId, "offer_2");
    EXPECT_TRUE(own->IsLimited);
    EXPECT_EQ(own->BuyLimit, 4);
    EXPECT_EQ(own->GraphicId, 9);
    EXPECT_EQ(own->UnlockRequeirements->Level, 3);
    EXPECT_EQ(own->PaidProducts, paid) << "the same reward object, with the model's contents";
    EXPECT_EQ(paid->ItemIdsAmount, (std::map<int, double>{{GEMS, 20}}));
    EXPECT_EQ(own->BonusProducts, nullptr) << "dropped with the model's";
    // The own bonus is null by now, so there is nothing to merge into. Afterwards both products
    // share one bonus object, and a change made through either shows in both.
    model->BonusProducts = RewardOf({{BOOSTER, 2}});
    own->Update(*model);
    EXPECT_EQ(own->BonusProducts, model->BonusProducts) << "taken when there was none";
}

// The config and the waiting flag are global, so both are put back after a test to keep them out
// of the next one.
class VipRules : public Testing::ShopsFixture {
protected:
    void SetUp() override
    {
        ShopsFixture::SetUp();
        auto config = std::make_shared<VIPConfig>();
        config->VipPackageId = "vip_package";
        config->VipPackageSpecialOffer = "vip_package_discount";
        QuorlinLogic::ConfigAssets::RegisterVipConfig(config);
        GameManager::Settings().SetIsVipWaitingForRegistration(false);
    }
    void TearDown() override
    {
        QuorlinLogic::ConfigAssets::RegisterVipConfig(nullptr);
        GameManager::Settings().SetIsVipWaitingForRegistration(false);
        ShopsFixture::TearDown();
    }
};

// The discount needs a running VIP with at most three days left, 259200 seconds included. Buying
// is open at three days or less, or without any VIP, unless a purchase still waits for
// registration. So a waiting user with two days left is given the discount id but may not buy.
TEST_F(VipRules, WhoMayBuyVipAndAtWhichProduct)
{
    struct Case {
        const char* Name;
        std::optional<double> SecondsLeft; // none: not logged in
        bool Waiting;
        bool AbleToBuy;
        bool Discount;
        const char* Product;
    };
    const double day = 86400;
    const std::vector<Case> cases = {
        {"not logged in", std::nullopt, false, true, false, "vip_package"},
        {"not VIP", 0, false, true, false, "vip_package"},
        {"2 days left", 2 * day, false, true, true, "vip_package_discount"},
        {"exactly 3 days left", 3 * day, false, true, true, "vip_package_discount"},
        {"4 days left", 4 * day, false, false, false, "vip_package"},
        {"a purchase waits for its registration", 0, true, false, false, "vip_package"},
        {"waiting, 2 days left", 2 * day, true, false, true, "vip_package_discount"},
    };
    Shop& shop = GameManager::Shop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Login and waiting flag are both set in every pass, so no case depends on the one before.
        if (c.SecondsLeft)
            LogInWithVip(*c.SecondsLeft);
        else
            GameManager::Backend().SetLoggedInUser(nullptr);
        GameManager::Settings().SetIsVipWaitingForRegistration(c.Waiting);
        EXPECT_EQ(shop.IsVipPackageAbleToBeBought(), c.AbleToBuy);
        EXPECT_EQ(shop.IsVipPackageDiscountAvailable(), c.Discount);
        EXPECT_EQ(shop.CurrentVipPackageId(), c.Product);
    }
}

// A refused purchase must leave no flag and send nothing. An accepted one sets the flag, keeps the
// transaction id and sends one registration, which the test leaves unanswered, so the flag is
// still up when the shop is asked again.
TEST_F(VipRules, ABoughtVipWaitsWithItsTransactionAndIsRegisteredWithIt)
{
    auto network = std::make_shared<Testing::ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    Now += 1000; // past any earlier registration try
    std::vector<bool> answers;
    GameManager::Shop().BuyVipPackage([&](bool bought) { answers.push_back(bought); });
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ProductId, "vip_package");
    AnswerPurchase(false);
    EXPECT_FALSE(GameManager::Settings().IsVipWaitingForRegistration());
    EXPECT_TRUE(network->Sent.empty());

    GameManager::Shop().BuyVipPackage([&](bool bought) { answers.push_back(bought); });
    AnswerPurchase(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GameManager::Settings().IsVipWaitingForRegistration());
    EXPECT_EQ(GameManager::Settings().VipRegistrationTransactionId(), "tx-1");
    EXPECT_FALSE(GameManager::Shop().IsVipPackageAbleToBeBought()) << "nobody may buy while it waits";
    ASSERT_EQ(network->Sent.size(), 1u);
    // The cast gives null for a request of another type, and the assert stops the test before the
    // value is read.
    auto* registration = dynamic_cast<SetVipStatusRequest*>(network->Sent[0].get());
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->Value<0>(), "tx-1");
    GameManager::RegisterNetworkManager(nullptr);
}

} // namespace
} // namespace QuorlinLogic
