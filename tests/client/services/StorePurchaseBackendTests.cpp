// Real-money purchases reported to the stateful loopback backend: a bought special offer and a
// bought VIP status travel with the purchase's store transaction id, the offer is announced to
// analytics once, and the VIP status is what the server's answer says.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "engine/core/IAnalizer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::RecordedRequest;
using ::Testing::StatefulBackend;

class CountingAnalizer : public Harrowby::IAnalizer {
public:
    std::vector<std::string> Events;
    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>& info) override
    {
        // An event with an offer id is stored as name and id, so "BoughtSpecialOffer" with OfferId
        // 7 becomes "BoughtSpecialOffer:7". The id has to be held as a 64-bit integer, since
        // std::get throws for another type.
        auto offer = info.find("OfferId");
        Events.push_back(
            offer == info.end() ? name : name + ":" + std::to_string(std::get<std::int64_t>(offer->second)));
    }
    void SendEvent(const std::string& name, const std::string&, double) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, float) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, const std::string&) override { Events.push_back(name); }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

class StorePurchaseBackendTest : public Testing::BackendTransportFixture {
protected:
    // Built on the base fixture's Server, so both the canned routes and the recorded requests
    // belong to the same loopback server.
    StatefulBackend Stateful{Server};
    std::shared_ptr<CountingAnalizer> Analytics = std::make_shared<CountingAnalizer>();
    // The delegate reads this at the moment of the purchase, so a change takes effect for the next
    // Buy without registering again.
    std::string NextTransaction = "tx-1";

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        // The transport has to point at the stateful backend before LogIn sends its request.
        UseBase(Stateful.BaseUrl());
        Stateful.SetClock(1800000000);
        GameManager::RegisterAnalizer(Analytics);
        auto templates = std::make_shared<ItemTemplates>();
        auto gems = std::make_shared<ItemModel>();
        // Item 3 is the premium currency: a reward of 40 of it shows up as 40 in the premium
        // pocket.
        gems->Id = 3;
        gems->Amount = 1;
        templates->Items.push_back(gems);
        GameManager::Items().Refresh(templates);
        // The store accepts every purchase at once with the next transaction id.
        GameManager::Shop().RegisterBuyDelegate([this](const std::string&, Shop::PurchaseCallback result,
                                                    const std::string&) { result(true, NextTransaction); });
        // LogIn answers later, so the flag is only meaningful after Settle. A failed ASSERT here
        // keeps the test body from running without a user.
        bool loggedIn = false;
        GameManager::Backend().LogIn([&](bool value) { loggedIn = value; });
        Settle();
        ASSERT_TRUE(loggedIn);
        Server.ClearRequests();
    }

    void TearDown() override
    {
        // The delegate captures the fixture, while the shop is reached through the global
        // GameManager, so it must not stay registered after the test.
        GameManager::Shop().RegisterBuyDelegate(nullptr);
        GameManager::SpecialOffersManager().Refresh(nullptr);
        ConfigAssets::RegisterVipConfig(nullptr);
        GameManager::Settings().SetIsVipWaitingForRegistration(false);
        GameManager::Items().Refresh(nullptr);
        GameManager::RegisterAnalizer(nullptr);
        BackendTransportFixture::TearDown();
    }

    // Matches the whole path, including a trailing slash, and keeps the order in which the
    // requests arrived.
    std::vector<RecordedRequest> Asked(const std::string& path)
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : Server.Requests())
            if (request.Path == path)
                found.push_back(request);
        return found;
    }
};

TEST_F(StorePurchaseBackendTest, ABoughtOfferIsReportedWithItsTransactionAndAnnouncedOnce)
{
    auto offer = std::make_shared<SpecialOfferModel>();
    // The offer's id (7) and its store product (offer_8) differ on purpose in their numbers: the
    // report must carry the offer's id.
    offer->Id = 7;
    offer->ProductId = "offer_8";
    offer->RewardModel = std::make_shared<RewardModel>();
    offer->RewardModel->Items = {{3, 40}};
    auto configuration = std::make_shared<SpecialOffersConfiguration>();
    configuration->SpecialOffers = {offer};
    GameManager::SpecialOffersManager().Refresh(configuration);

    NextTransaction = "tx-offer-7";
    std::vector<bool> answers;
    GameManager::SpecialOffersManager().GetOfferById(7)->Buy([&](bool bought) { answers.push_back(bought); });
    // The delegate accepts at once, but the report to the server needs the workers and frames that
    // Settle provides.
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 40);
    std::vector<RecordedRequest> reports = Asked("/api/users/offers/bought");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Method, "POST");
    EXPECT_EQ(reports[0].Param("offerId").value_or(""), "7");
    EXPECT_EQ(reports[0].Param("transactionId").value_or(""), "tx-offer-7");
    std::optional<StatefulBackend::UserRecord> user = Stateful.FindUser(GameManager::Settings().UserId());
    ASSERT_TRUE(user);
    // The server keeps the offer together with its transaction; comparing the full list shows that
    // it was stored once.
    EXPECT_EQ(user->BoughtOffers, (std::vector<std::pair<int, std::string>>{{7, "tx-offer-7"}}));
    // The whole list is compared, so a second announcement or any other event would fail here.
    EXPECT_EQ(Analytics->Events, std::vector<std::string>{"BoughtSpecialOffer:7"});
}

TEST_F(StorePurchaseBackendTest, TheVipStatusFollowsTheServersAnswerToTheRegistration)
{
    auto vip = std::make_shared<VIPConfig>();
    vip->VipPackageId = "vip_package";
    vip->VipPackageSpecialOffer = "vip_package_discount";
    ConfigAssets::RegisterVipConfig(vip);
    // The precondition that gives the later checks their meaning: the status must come from this
    // purchase.
    ASSERT_FALSE(GameManager::Player()->IsVip());
    Now += 1000; // past any earlier registration try of this process
    ++Frame;

    NextTransaction = "tx-vip-1";
    std::vector<bool> answers;
    GameManager::Shop().BuyVipPackage([&](bool bought) { answers.push_back(bought); });
    // Read before Settle: the buyer is answered as soon as the store accepts, while the
    // registration is still pending.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(GameManager::Settings().IsVipWaitingForRegistration());
    EXPECT_FALSE(GameManager::Player()->IsVip()) << "the status is the server's to give";
    Settle();
    std::vector<RecordedRequest> registrations = Asked("/api/users/setVip2/");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].Param("transactionId").value_or(""), "tx-vip-1");
    // Once the server has confirmed, both the waiting flag and the remembered transaction id are
    // cleared, so nothing is left to register again.
    EXPECT_FALSE(GameManager::Settings().IsVipWaitingForRegistration());
    EXPECT_EQ(GameManager::Settings().VipRegistrationTransactionId(), "");
    EXPECT_TRUE(GameManager::Player()->IsVip());
    // 30 days of 86400 seconds are 2592000.
    EXPECT_EQ(GameManager::Player()->GetVipValiditySecondsLeft(), 2592000);
}

// The server's product list (the RemoteShop configuration) joins the local catalogue: its products
// are found and bought like the local ones.
TEST_F(StorePurchaseBackendTest, TheServersProductListIsBoughtLikeTheLocalOne)
{
    // Product 1001 is sold under the store id offer_30, sits in feature slot 4 and pays out 3000
    // of item 3, the premium currency.
    Stateful.SetConfig("RemoteShop",
        R"({"LastId":1001,"RemoteProducts":{"1001":{"Id":1001,"ShopProductId":"offer_30","IsFeatured":true,)"
        R"("FeatureSlot":4,"PaidProducts":{"IsClaimed":false,"ItemIdsAmount":{"3":3000}}}}})");
    std::shared_ptr<ShopRemoteData> remote;
    // The answer arrives during Settle; until then the pointer is null, hence the ASSERT before it
    // is used.
    GameManager::Backend().GetConfiguration<Backend::ConfigType::RemoteShop>(
        [&](std::shared_ptr<ShopRemoteData> answer) { remote = std::move(answer); });
    Settle();
    ASSERT_NE(remote, nullptr);
    GameManager::UpdateRemoteShop(remote);
    std::shared_ptr<ShopProduct> product = GameManager::Shop().GetById(1001);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(GameManager::Shop().GetFeatured(4), product);
    std::vector<bool> answers;
    product->Buy([&](bool bought) { answers.push_back(bought); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 3000);
    // Counted under the product's own id, not under its store id.
    EXPECT_EQ(GameManager::Player()->CountOfBoughtProducts(1001), 1);
    // Takes the server's products out of the global shop again.
    GameManager::UpdateRemoteShop(nullptr);
}

} // namespace
} // namespace Velmora
