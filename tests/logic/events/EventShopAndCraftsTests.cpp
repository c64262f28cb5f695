// The event shop and the event crafts: offers and their limits read from the events progress, the
// purchase's checks and its counted blocker in every way an answer can end, the event crafts' lists,
// whole-number amounts, limits and the leader rule, and the craft request with its one-at-a-time
// guard.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/support/EventsFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Runs shop offers and event crafts against a scripted network: the tests take each request from
// its Sent list and play the server by answering or dropping it. SetUp builds one shop event and
// one craft event, and the tests vary progress, calendar, inventory or guild around them. Buying
// and crafting share one path: a check that may refuse with an alert, then a request, then its
// answer, with the caller's callback run whichever way it ends. Much of the state involved is
// static, so it has to be put back after use.
constexpr int SHOP = 5;
constexpr int CRAFTS = 3;
constexpr int TOKEN = 205; // a server item
constexpr int ORE = 7; // a local item
constexpr int GEM = 3;

class EventShopAndCraftsTest : public EventsFixture {
protected:
    std::shared_ptr<ScriptedNetwork> Network = std::make_shared<ScriptedNetwork>();
    int Finished = 0;

    void SetUp() override
    {
        EventsFixture::SetUp();
        auto templates = std::make_shared<ItemTemplates>();
        for (int id : {GEM, ORE, TOKEN, 206}) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            // TOKEN and 206 become server items, whose amounts the tests give through LogInWith;
            // ORE is local and is added to the player's inventory.
            model->IsServerItem = id >= 200;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        GameManager::RegisterNetworkManager(Network);

        EventBackendConfig& shop = AddEvent(SHOP, EventModelType::Shop);
        shop.ShopConfig = std::make_shared<EventShopBackendConfig>();
        shop.ShopConfig->TokenId = TOKEN;
        // An offer lists its id, the item sold, the price and the limit: offer 1 sells one 206 for
        // 10 tokens, at most twice. Offer 2 has limit 0, which lets nobody buy, whereas limit 0 on
        // a craft means no limit.
        shop.ShopConfig->Offers = {{1, {206, 1}, {TOKEN, 10}, 2}, {2, {206, 5}, {TOKEN, 1}, 0}};
        EventBackendConfig& crafts = AddEvent(CRAFTS, EventModelType::CraftEvent);
        crafts.CraftConfig = std::make_shared<EventCraftsConfig>();
        crafts.CraftConfig->TokenId = 206;
        // A craft lists its id, rewards, ingredients, limit, guild flag and leader flag, in that
        // order.
        crafts.CraftConfig->Crafts = {
            {31, {{206, 0.5}}, {{ORE, 2.9}}, 0, false, false}, // normal, unlimited
            {32, {{206, 3}}, {{ORE, 1}}, 2, true, false}, // guild
            {33, {{206, 9}}, {}, 0, true, true}, // leader only, guild flag set too
            {34, {{TOKEN, 1}, {206, 2}}, {{ORE, 1}, {ORE, 4}}, 0, false, false}, // normal, a later entry wins
        };
        Register();
        SetCalendar({{SHOP, -10, 3600}, {CRAFTS, -10, 3600}});
        LogInWith({{TOKEN, 15}});
    }
    void TearDown() override
    {
        EventCraft::SetLeaderQuery(nullptr);
        GameManager::RegisterNetworkManager(nullptr);
        // A test that stops at a failed ASSERT between request and answer leaves its block
        // counted; draining the count keeps the next test from starting above 0.
        while (InputBlocker::Count() > 0)
            InputBlocker::StartUnblocking();
        GameManager::Items().Refresh(nullptr);
        EventsFixture::TearDown();
    }

    static void LogInWith(std::map<int, double> serverItems)
    {
        auto model = std::make_shared<UserModel>();
        model->UserId = "me";
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        model->Inventory->ItemIdToAmount = std::move(serverItems);
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(model));
    }

    static std::shared_ptr<EventShopOffer> Offer(int id)
    {
        for (const auto& offer : EventOf(SHOP)->Shop()->ShopOffers())
            if (offer->OfferId() == id)
                return offer;
        return nullptr;
    }
    static std::shared_ptr<EventCraft> CraftOf(int id)
    {
        // The list pointers below point into this object, so it is held in a local until the
        // search is over.
        std::shared_ptr<EventCrafts> crafts = EventOf(CRAFTS)->Crafts();
        for (const auto* list : {&crafts->Crafts(), &crafts->GuildCrafts(), &crafts->GuildLeaderCrafts()})
            for (const auto& craft : *list)
                if (craft->Id() == id)
                    return craft;
        return nullptr;
    }
    static std::vector<int> Ids(const EventCrafts::CraftList& list)
    {
        std::vector<int> ids;
        for (const auto& craft : list)
            ids.push_back(craft->Id());
        return ids;
    }
    std::function<void()> CountFinish()
    {
        return [this] { ++Finished; };
    }
    static std::shared_ptr<RequestResponse> Answer(const std::string& text) { return RequestResponse::Parse(text); }
};

TEST_F(EventShopAndCraftsTest, OffersReadTheirCountsFromTheProgressAndALimitOf0AllowsNone)
{
    ASSERT_EQ(EventOf(SHOP)->Shop()->ShopOffers().size(), 2u);
    std::shared_ptr<EventShopOffer> offer = Offer(1);
    EXPECT_EQ(offer->BoughtCount(), 0);
    EXPECT_FALSE(offer->IsLimitReached());
    EXPECT_EQ(offer->CraftItem()->Id(), 206);
    EXPECT_EQ(offer->PriceItem()->Amount(), 10);
    // Counts are keyed by offer id, so 2 bought of offer 1 meets its limit of 2. The offer fetched
    // before this call sees the change without being looked up again.
    SetProgress(R"({"Progress":{"5":{"EventId":5,"EventShopProgress":{"ShopSlotToBuyCount":{"1":2}}}}})");
    EXPECT_EQ(offer->BoughtCount(), 2);
    EXPECT_TRUE(offer->IsLimitReached());

    // At its limit, and an offer with limit 0: the alert, nothing sent.
    offer->Buy(CountFinish());
    Offer(2)->Buy(CountFinish());
    EXPECT_TRUE(Offer(2)->IsLimitReached());
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_LIMIT_REACHED:2", "ALERT_LIMIT_REACHED:0"}));
    // Refusals run the callback too, so a caller can end its waiting state without knowing the
    // outcome.
    EXPECT_EQ(Finished, 2);

    ASSERT_TRUE(EventOf(SHOP)->Shop()->Token());
    EXPECT_EQ(EventOf(SHOP)->Shop()->Token()->Amount(), 15);
    GameManager::Backend().SetLoggedInUser(nullptr);
    LogCapture log;
    EXPECT_FALSE(EventOf(SHOP)->Shop()->Token());
    EXPECT_FALSE(log.Contains("Token for event")) << "offline, no tokens is no fault";
}

TEST_F(EventShopAndCraftsTest, ATokenTheItemsDoNotKnowIsReportedOncePerEvent)
{
    LogCapture log;
    for (int read = 0; read < 3; ++read) {
        EXPECT_FALSE(EventTokens::Find(77, 999));
        EXPECT_FALSE(EventTokens::Find(78, 998));
    }
    EXPECT_EQ(log.CountContaining("Token for event with id 77 is null"), 1);
    EXPECT_EQ(log.CountContaining("Token for event with id 78 is null"), 1);
    // Event 77 has been reported by now, yet a token id with a template is still found: a past
    // report silences the log and nothing else.
    EXPECT_TRUE(EventTokens::Find(77, TOKEN)) << "a known template still reads";
}

TEST_F(EventShopAndCraftsTest, BuyingBeforeTheStartOrWithoutThePriceSendsNothing)
{
    UseEnglish();
    // Calendar times are seconds from now, so a start 6 x 86400 ahead reads as six days.
    SetCalendar({{SHOP, 6 * 86400, 7 * 86400}});
    std::vector<std::string> alertsAtFinish;
    Offer(1)->Buy([&] { alertsAtFinish = Alerts->Shown; });
    EXPECT_TRUE(alertsAtFinish.empty()) << "the callback runs before the countdown is shown";
    ASSERT_EQ(Alerts->Shown.size(), 1u);
    EXPECT_NE(Alerts->Shown[0].find("Starts in 6d"), std::string::npos) << Alerts->Shown[0];

    SetCalendar({{SHOP, -10, 3600}});
    LogInWith({{TOKEN, 9}});
    Alerts->Shown.clear();
    Offer(1)->Buy(CountFinish());
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"NOT_ENOUGH_ITEM_ALERT:NAME_205"});
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(Network->Sent.empty());
}

// Each case asks for the refusal first and then tries the operation in the same state. Both must
// give the same alert, or what a caller learns by asking would differ from what the player sees on
// trying.
TEST_F(EventShopAndCraftsTest, TheBuyAndCraftQueriesAnswerTheRefusalTheOperationShows)
{
    UseEnglish();
    SetProgress(R"({"Progress":{"3":{"EventId":3,"CraftProgress":{"CraftAmounts":{"32":2}}}}})");
    struct Case {
        const char* Name;
        int Offer; // else a craft
        int Craft;
        std::map<int, double> ServerItems;
        bool Started;
        const char* Alert; // as shown; none: the countdown text
    };
    // Crafts answer one alert for several reasons, with the craft's limit as its number. Craft 32
    // shows 2 because its limit is used up; craft 33 shows 0 although it needs no ingredients and
    // only the leader rule refuses it; craft 34 shows 0 because ORE is lacking.
    const Case cases[] = {
        {"a shop before its start", 1, 0, {{TOKEN, 15}}, false, nullptr},
        {"the price not held", 1, 0, {{TOKEN, 9}}, true, "NOT_ENOUGH_ITEM_ALERT:NAME_205"},
        {"an offer with limit 0", 2, 0, {{TOKEN, 15}}, true, "ALERT_LIMIT_REACHED:0"},
        {"a craft at its limit", 0, 32, {{TOKEN, 15}}, true, "ALERT_CRAFT_LIMIT_REACHED:2"},
        {"a leader craft in no guild", 0, 33, {{TOKEN, 15}}, true, "ALERT_CRAFT_LIMIT_REACHED:0"},
        {"an ingredient not held", 0, 34, {{TOKEN, 15}}, true, "ALERT_CRAFT_LIMIT_REACHED:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the shop's window moves. The craft event runs in every case, so a craft is refused
        // by its own rules and not by the calendar.
        SetCalendar({{SHOP, c.Started ? -10.0 : 6 * 86400.0, c.Started ? 3600.0 : 7 * 86400.0}, {CRAFTS, -10, 3600}});
        LogInWith(c.ServerItems);
        Alerts->Shown.clear();
        const Refused refusal = c.Offer ? Offer(c.Offer)->BuyRefusal() : CraftOf(c.Craft)->CraftRefusal();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        if (c.Alert)
            EXPECT_EQ(Testing::AsShown(refusal), std::vector<std::string>{c.Alert});
        else
            EXPECT_NE(refusal->AlertKey.find("Starts in 6d"), std::string::npos) << refusal->AlertKey;
        Finished = 0;
        if (c.Offer)
            Offer(c.Offer)->Buy(CountFinish());
        else
            CraftOf(c.Craft)->MakeCraft(CountFinish());
        EXPECT_EQ(Alerts->Shown, Testing::AsShown(refusal));
        EXPECT_EQ(Finished, 1);
        EXPECT_TRUE(Network->Sent.empty());
    }
    // The last case leaves the shop running and 15 tokens held. Three ORE cover the 2 that craft
    // 31 needs, so nothing is left to refuse either operation.
    ThePlayer().GetInventory().AddItem(ORE, 3);
    EXPECT_FALSE(Offer(1)->BuyRefusal());
    EXPECT_FALSE(CraftOf(31)->CraftRefusal());
}

TEST_F(EventShopAndCraftsTest, APurchaseHoldsTheCountedBlockerUntilItsAnswerWhateverItIs)
{
    struct Case {
        const char* Name;
        std::string Text;
        bool Dropped;
        std::vector<std::string> Alerts;
    };
    // An empty Text is delivered as a null answer unless the request is dropped. The dropped case
    // expects no alert from the shop, which would come on top of the server's.
    const Case cases[] = {
        {"bought", R"({"status":200})", false, {}},
        {"refused", R"({"status":500})", false, {"ALERT_COULDNT_BUY_EVENT_SHOP_OFFER"}},
        {"no answer", "", false, {"ALERT_COULDNT_BUY_EVENT_SHOP_OFFER"}},
        {"a server alert", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Network->Sent.clear();
        Alerts->Shown.clear();
        Finished = 0;
        // Every case can buy again because no answer here takes tokens locally: the 15 held would
        // cover the price of 10 only once.
        Offer(1)->Buy(CountFinish());
        EXPECT_EQ(InputBlocker::Count(), 1);
        ASSERT_EQ(Network->Sent.size(), 1u);
        // The pointer is borrowed from the Sent list, so the list must not be cleared before the
        // answer is delivered.
        auto* sent = dynamic_cast<BuyEventShopOfferRequest*>(Network->Sent[0].get());
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->EventId(), SHOP);
        EXPECT_EQ(sent->Value<0>(), 1);
        EXPECT_EQ(Finished, 0);
        if (c.Dropped)
            sent->OnDroppedByAlert();
        else
            sent->CallOnFinished(c.Text.empty() ? nullptr : Answer(c.Text).get());
        EXPECT_EQ(InputBlocker::Count(), 0);
        EXPECT_EQ(Finished, 1);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
    }
}

TEST_F(EventShopAndCraftsTest, CraftListsAndWholeAmounts)
{
    std::shared_ptr<EventCrafts> crafts = EventOf(CRAFTS)->Crafts();
    EXPECT_EQ(Ids(crafts->Crafts()), (std::vector<int>{31, 34}));
    EXPECT_EQ(Ids(crafts->GuildCrafts()), std::vector<int>{32});
    EXPECT_EQ(Ids(crafts->GuildLeaderCrafts()), std::vector<int>{33});
    // Guild crafts come before the normal ones, and the leader's craft is left out.
    EXPECT_EQ(Ids(crafts->GuildAndNormalCrafts()), (std::vector<int>{32, 31, 34}));
    // Comparing addresses shows that repeated calls hand out the same list and do not build a new
    // one each time.
    EXPECT_EQ(&crafts->GuildAndNormalCrafts(), &crafts->GuildAndNormalCrafts());

    std::shared_ptr<EventCraft> craft = CraftOf(31);
    // Amounts are cut down to whole numbers, not rounded: 2.9 ORE costs 2. A reward of 0.5 becomes
    // 0 but keeps its entry, so 206 is still the main reward item below.
    EXPECT_EQ(craft->GetRequiredItems()->ItemIdsAmount, (std::map<int, double>{{ORE, 2}}));
    EXPECT_EQ(craft->GetReward()->ItemIdsAmount, (std::map<int, double>{{206, 0}}));
    EXPECT_EQ(craft->GetSlots(), (std::map<int, double>{{ORE, 2}}));
    EXPECT_EQ(craft->GetMainRewardItemId(), 206);
    EXPECT_EQ(craft->GetEventId(), CRAFTS);
    EXPECT_FALSE(craft->HaveCooldown());
    EXPECT_FALSE(craft->ResetCooldown());
    // ORE is listed as 1 and then as 4; the later entry replaces the earlier one, and they are not
    // added up to 5.
    EXPECT_EQ(CraftOf(34)->GetRequiredItems()->ItemIdsAmount, (std::map<int, double>{{ORE, 4}}));
    EXPECT_EQ(CraftOf(34)->GetMainRewardItemId(), TOKEN) << "the lowest id of the reward map";
    EXPECT_TRUE(CraftOf(33)->IsLeaderCraft());
    EXPECT_FALSE(CraftOf(33)->IsToGuildInventory());
    EXPECT_TRUE(CraftOf(33)->IsEnoughIngredients()) << "nothing to consume";

    EXPECT_FALSE(craft->IsAbleToBeCrafted());
    EXPECT_FLOAT_EQ(craft->Progress(), 0);
    ThePlayer().GetInventory().AddItem(ORE, 1);
    // Progress is measured against the whole amount: 1 of 2 is 0.5, where the configured 2.9 would
    // give about 0.34.
    EXPECT_FLOAT_EQ(craft->Progress(), 0.5f);
    ThePlayer().GetInventory().AddItem(ORE, 1);
    EXPECT_TRUE(craft->IsAbleToBeCrafted());
}

TEST_F(EventShopAndCraftsTest, LimitsAndTheLeaderRule)
{
    // Ten ORE cover every craft used here, so missing ingredients cannot be what refuses below.
    ThePlayer().GetInventory().AddItem(ORE, 10);
    SetProgress(R"({"Progress":{"3":{"EventId":3,"CraftProgress":{"CraftAmounts":{"31":500,"32":2}}}}})");
    EXPECT_EQ(CraftOf(31)->GetCraftCount(), 500);
    EXPECT_TRUE(CraftOf(31)->IsAbleToBeCrafted()) << "limit 0: no limit";
    EXPECT_EQ(CraftOf(32)->GetCraftCount(), 2);
    EXPECT_FALSE(CraftOf(32)->IsAbleToBeCrafted());
    CraftOf(32)->MakeCraft(CountFinish());
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_CRAFT_LIMIT_REACHED:2"});
    EXPECT_EQ(Finished, 1);

    EXPECT_FALSE(CraftOf(33)->IsAbleToBeCrafted()) << "in no guild";
    // In a guild: only its leader may make it.
    auto lead = [](const std::string& leader) {
        auto record = std::make_shared<GuildModel>();
        ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(
            R"({"GuildId":"g1","Leader":{"UserId":")" + leader + R"("},"Members":[{"UserId":"me"},{"UserId":"boss"}]})",
            *record));
        GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(record));
    };
    GameManager::Settings().SetUserId("me");
    GameManager::Backend().LoggedInUser()->Data()->GuildId = "g1";
    lead("boss");
    EXPECT_FALSE(CraftOf(33)->IsAbleToBeCrafted()) << "a member, not the leader";
    lead("me");
    EXPECT_TRUE(CraftOf(33)->IsAbleToBeCrafted());
    // The guild and the user id live outside this class and its own TearDown does not reset them,
    // so they are cleared here.
    GameManager::Backend().Guilds().SetMyGuild(nullptr);
    GameManager::Settings().SetUserId("");
    EXPECT_TRUE(Network->Sent.empty());
}

TEST_F(EventShopAndCraftsTest, ACraftIsSentOnceAtATimeAndItsGuardIsReleasedByEveryAnswer)
{
    ThePlayer().GetInventory().AddItem(ORE, 10);
    std::shared_ptr<EventCraft> craft = CraftOf(31);
    struct Case {
        const char* Name;
        std::string Text;
        bool Dropped;
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"made", R"({"status":200})", false, {}},
        {"refused", R"({"status":500})", false, {"ALERT_COULDNT_MAKE_EVENT_CRAFT"}},
        {"a server alert", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Network->Sent.clear();
        Alerts->Shown.clear();
        Finished = 0;
        std::vector<std::string> alertsAtFinish;
        // This callback notes which alerts were up at the moment it ran. It captures locals of
        // this pass by reference, so the request has to be answered before the pass ends.
        craft->MakeCraft([&] {
            ++Finished;
            alertsAtFinish = Alerts->Shown;
        });
        EXPECT_TRUE(craft->IsCraftInFlight());
        craft->MakeCraft(CountFinish()); // while the first waits: nothing sent
        // The one finish so far belongs to the second call, which the guard turned away at once;
        // the first call's callback still waits for the answer.
        EXPECT_EQ(Finished, 1);
        ASSERT_EQ(Network->Sent.size(), 1u);
        auto* sent = dynamic_cast<CraftEventItemRequest*>(Network->Sent[0].get());
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->EventId(), CRAFTS);
        EXPECT_EQ(sent->Value<0>(), 31);
        EXPECT_TRUE(sent->IsSaveRequired());
        if (c.Dropped)
            sent->OnDroppedByAlert();
        else
            sent->CallOnFinished(Answer(c.Text).get());
        // A guard left up after any of these endings would stop the craft in the next case, so a
        // refusal and a drop have to release it just as a success does.
        EXPECT_FALSE(craft->IsCraftInFlight());
        EXPECT_EQ(Finished, 2);
        EXPECT_EQ(alertsAtFinish, c.Alerts) << "the alert comes before the callback";
        EXPECT_EQ(ThePlayer().GetInventory().GetAmount(ORE), 10) << "nothing is spent locally";
    }
}

TEST_F(EventShopAndCraftsTest, LogLinesOrderLaterFirstThenByUserDescendingAndEscapeTheNickname)
{
    auto line = [](const std::string& user, double ts, const std::string& nick = "n") {
        return CraftEventLogLine(
            CRAFTS, std::make_shared<GuildCraftEventLogLineModel>(GuildCraftEventLogLineModel{ORE, user, 2, ts, nick}));
    };
    // A negative result sorts the line first. Time 20 goes before time 10 whatever the user ids
    // are, and only at equal times does b go before a.
    EXPECT_LT(line("a", 20).CompareTo(line("b", 10)), 0);
    EXPECT_GT(line("z", 10).CompareTo(line("a", 20)), 0);
    EXPECT_LT(line("b", 10).CompareTo(line("a", 10)), 0) << "equal times: user id descending";
    EXPECT_GT(line("a", 10).CompareTo(line("b", 10)), 0);
    EXPECT_EQ(line("a", 10).CompareTo(line("a", 10)), 0);

    UseEnglish();
    CraftEventLogLine rich = line("u1", 5, "<b>Bob</b>");
    // Only the opening angle brackets of the nickname are replaced, so it cannot start a rich-text
    // tag; the closing ones stay as typed.
    EXPECT_EQ(rich.Describe(), "&lt;b>Bob&lt;/b> crafted NAME_7 x2");
    EXPECT_EQ(rich.Item()->Id(), ORE);

    // A profile not known yet is fetched once, then answered at once.
    int fetches = 0;
    // The fetcher is static and this one captures the local count by reference, so it is cleared
    // below before the count goes out of scope. It answers within the call, which is why the users
    // list can be checked without waiting.
    CraftEventLogLine::SetProfileFetcher([&](const std::string& userId, IEventLogLine::UserCallback callback) {
        ++fetches;
        auto model = std::make_shared<SafeUserModel>();
        model->UserId = userId;
        callback(std::make_shared<SafeUser>(model));
    });
    std::vector<std::string> users;
    rich.GetUser([&](std::shared_ptr<SafeUser> user) { users.push_back(user ? user->Data()->UserId : "none"); });
    // The profile kept from the first answer serves this second request, so the fetch count stays
    // at 1 while the callback still runs.
    rich.GetUser([&](std::shared_ptr<SafeUser> user) { users.push_back(user ? user->Data()->UserId : "none"); });
    CraftEventLogLine::SetProfileFetcher(nullptr);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(users, (std::vector<std::string>{"u1", "u1"}));
}

} // namespace
} // namespace QuorlinLogic::Testing
