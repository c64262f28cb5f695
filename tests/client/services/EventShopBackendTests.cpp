// The event shop's purchase and the event crafts against a loopback server through the client
// transport: "buyShopOffer" with the offer id and the event header, "craft" as a POST with the
// craft id and the save, and the envelope's progress that moves the counts the limits read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/core/Player.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/support/EventsFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

// Buys a shop offer and makes an event craft against the local server, then checks the request and
// how the answer's envelope changes what the client's objects report. SetUp registers a shop event
// 5 and a craft event 6, each with a single entry limited to one use, and logs in the user "me"
// with 30 tokens. Each test sets the route's answer first, triggers the action, settles, and reads
// the counts from the offer or craft it already held.
constexpr const char* BUY_ROUTE = "/api/users/newEvents/buyShopOffer/";
// Has no trailing slash, unlike the GET route above. The test compares the whole path, so the
// difference matters.
constexpr const char* CRAFT_ROUTE = "/api/users/newEvents/craft";

class EventShopBackendTest : public BackendTransportFixture, public QuorlinLogic::Testing::EventsSetup {
protected:
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        EmptyEvents();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        for (int id : {7, 205, 206}) {
            auto model = std::make_shared<QuorlinLogic::ItemModel>();
            model->Id = id;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            // Item 7 is an ordinary item that the player's own inventory holds, while 205 and 206
            // are server items counted in the user's record.
            model->IsServerItem = id > 200;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        QuorlinLogic::EventBackendConfig& shop = AddEvent(5, QuorlinLogic::EventModelType::Shop);
        shop.ShopConfig = std::make_shared<QuorlinLogic::EventShopBackendConfig>();
        shop.ShopConfig->TokenId = 205;
        // Offer 3 sells one of item 206 for ten of token 205 and can be bought once.
        shop.ShopConfig->Offers = {{3, {206, 1}, {205, 10}, 1}};
        QuorlinLogic::EventBackendConfig& crafts = AddEvent(6, QuorlinLogic::EventModelType::CraftEvent);
        crafts.CraftConfig = std::make_shared<QuorlinLogic::EventCraftsConfig>();
        // Craft 4 makes one of item 206 from two of item 7, with a limit of one.
        crafts.CraftConfig->Crafts = {{4, {{206, 1}}, {{7, 2}}, 1, false, false}};
        Register();
        SetCalendar({{5, -10, 3600}, {6, -10, 3600}});
        auto user = std::make_shared<QuorlinLogic::UserModel>();
        user->UserId = "me";
        user->Inventory = std::make_shared<Harrowby::InventoryModel>();
        // Thirty tokens pay for the offer's price of ten and leave the 20 that the purchase answer
        // reports.
        user->Inventory->ItemIdToAmount = {{205, 30}};
        // The same id as in the user record above and in the purchase envelope's user.
        GameManager::Settings().SetUserId("me");
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(user));
    }
    void TearDown() override
    {
        // Events and item templates are global, so they are emptied here before the base fixture
        // closes down.
        EmptyEvents();
        GameManager::Items().Refresh(nullptr);
        BackendTransportFixture::TearDown();
    }
};

TEST_F(EventShopBackendTest, APurchaseGoesWithItsOfferAndEventAndItsEnvelopeMovesTheCount)
{
    // The answer carries both a new user record, with 20 tokens and the bought item, and a
    // progress that counts one purchase in slot 3. The checks below read one effect of each.
    Server.SetRoute(BUY_ROUTE,
        Reply{200,
            R"({"status":200,"user":{"UserId":"me","Inventory":{"ItemIdToAmount":{"205":20,"206":1}}},)"
            R"("eventsProgress":{"Progress":{"5":{"EventId":5,"EventShopProgress":{"ShopSlotToBuyCount":{"3":1}}}}}})"});
    // Taken before the purchase and used again after it, so the count it gives must follow the
    // refreshed progress.
    std::shared_ptr<QuorlinLogic::EventShopOffer> offer = EventOf(5)->Shop()->ShopOffers().at(0);
    int finished = 0;
    offer->Buy([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 1);
    std::vector<RecordedRequest> sent = Server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].Path, BUY_ROUTE);
    EXPECT_EQ(sent[0].Params, (::Testing::Pairs{{"offerId", "3"}}));
    EXPECT_EQ(sent[0].Header("eventId"), "5");
    EXPECT_EQ(offer->BoughtCount(), 1);
    EXPECT_TRUE(offer->IsLimitReached());
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), 0);
    EXPECT_TRUE(Alerts->Shown.empty());
    ASSERT_TRUE(EventOf(5)->Shop()->Token());
    // Down from 30 because the envelope's inventory says 20.
    EXPECT_EQ(EventOf(5)->Shop()->Token()->Amount(), 20);

    // The limit is reached now: nothing more is sent.
    offer->Buy([&] { ++finished; });
    // Counts the first purchase only: the second call is stopped by the limit of one and shows its
    // alert with that limit after the colon.
    EXPECT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_LIMIT_REACHED:1"});
}

TEST_F(EventShopBackendTest, ACraftIsAPostWithItsIdAndTheSave)
{
    // Exactly the two ingredients craft 4 needs, without which it could not be crafted.
    ThePlayer().GetInventory().AddItem(7, 2);
    // This envelope has progress but no user record, so nothing in it changes an inventory.
    Server.SetRoute(CRAFT_ROUTE,
        Reply{200,
            R"({"status":200,"eventsProgress":{"Progress":{"6":{"EventId":6,"CraftProgress":{"CraftAmounts":{"4":1}}}}}})"});
    std::shared_ptr<QuorlinLogic::EventCraft> craft = EventOf(6)->Crafts()->Crafts().at(0);
    ASSERT_TRUE(craft->IsAbleToBeCrafted());
    int finished = 0;
    craft->MakeCraft([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 1);
    std::vector<RecordedRequest> sent = Server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(sent[0].Path, CRAFT_ROUTE);
    EXPECT_EQ(sent[0].Param("craftId"), "4");
    // Only the presence of the save is checked, not its content, which is why the parameters are
    // looked up one by one here instead of compared as a list.
    EXPECT_TRUE(sent[0].Param("save").has_value());
    EXPECT_EQ(sent[0].Header("eventId"), "6");
    EXPECT_EQ(craft->GetCraftCount(), 1);
    // The two ingredients are still there, as the next check shows, so it is the limit and not a
    // lack of items that stops a second craft.
    EXPECT_FALSE(craft->IsAbleToBeCrafted()) << "its limit of 1 is reached";
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(7), 2) << "the server spends, not the client";
}

} // namespace
} // namespace Velmora::Testing
