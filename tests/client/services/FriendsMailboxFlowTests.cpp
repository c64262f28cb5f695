// Friends, gifts and the mailbox against the stateful backend: a server alert on a blessing that
// does not block the next one, bless-all, invitations refused and sent, removal, a gift with its
// cooldown, and the mailbox: fetch, forced fetch, a failed fetch dropping the copy, claim one,
// claim all, guild and friend invitations (the full list answered locally, an unanswered one).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::Reply;
using ::Testing::StatefulBackend;
using ::Testing::StatefulGuilds;
using ::Testing::StatefulSocial;
using ::Testing::WireMessage;

// Plays friend, gift and mailbox actions against a backend that keeps its own users, friendships
// and messages, then compares the client's state with the server's. SetUp fixes the server clock,
// defines a gift item that unpacks to candy, and logs in "user-1" with two friends. Tests that
// change server records directly log in again so that the client loads them. Some replace a route
// to force an alert, a refusal or a broken connection. Globals such as settings, items and event
// hooks are put back in TearDown.
constexpr double SERVER_NOW = 1800000000;
constexpr int COIN = 112;
constexpr int GIFT = 70;
constexpr int CANDY = 7;

class FriendsMailboxFlowTest : public Testing::BackendTransportFixture {
protected:
    // The order of these three members matters: each is built from the ones above it, and C++
    // constructs members in declaration order and destroys them in reverse.
    StatefulBackend Stateful{Server};
    StatefulGuilds ServerGuilds{Stateful};
    StatefulSocial ServerSocial{Stateful, ServerGuilds};
    // Item id and amount of each claim announced by OnItemClaimed, in the order they came.
    std::vector<std::pair<int, double>> Claimed;

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        // Points the client at the stateful backend's address. This must happen before the first
        // log-in, which already goes there.
        UseBase(Stateful.BaseUrl());
        // A fixed clock lets the tests place VIP times and blessings exactly, for example one
        // second before now.
        Stateful.SetClock(SERVER_NOW);
        Stateful.SetConfig("NetworkConfig", "{}");
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
        auto templates = std::make_shared<ItemTemplates>();
        // GIFT must stay last in this list, because the two statements after the loop reach it
        // through Items.back().
        for (const int id : {3, CANDY, COIN, GIFT}) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Amount = 1;
            templates->Items.push_back(model);
        }
        templates->Items.back()->Type = ItemType::Gift;
        // One gift holds five candies. The receiver's message lists this content, not the gift
        // item.
        templates->Items.back()->PackageReward
            = std::make_shared<RewardModel>(RewardModel{{ItemAmountModel{CANDY, 5}}});
        GameManager::Items().Refresh(templates);
        GameManager::EventManager().OnItemClaimed.Add(
            this, [this](const Item* item, double amount) { Claimed.emplace_back(item->Id(), amount); });
        // The first log-in cannot know the friendships, which are added to the server only
        // afterwards. The second one fetches them, and the ASSERT below confirms that they
        // arrived.
        LogInAgain();
        ServerSocial.MakeFriends("user-1", "u-2");
        ServerSocial.MakeFriends("user-1", "u-3");
        LogInAgain();
        ASSERT_TRUE(TheFriends().IsFriend("u-2"));
    }

    // Undoes the global changes of SetUp. The claim hook captures this fixture and has to go
    // before the fixture does.
    void TearDown() override
    {
        GameManager::EventManager().OnItemClaimed.Remove(this);
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        GameManager::Items().Refresh(nullptr);
        BackendTransportFixture::TearDown();
    }

    // Forgets the client's session state and logs in afresh, which loads what a test has just
    // changed on the server. A failed ASSERT in here only ends this helper.
    void LogInAgain()
    {
        GameManager::Backend().ResetState();
        bool loggedIn = false;
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
    }

    static Friends& TheFriends() { return GameManager::Backend().Friends(); }
    static Mailbox& TheMailbox() { return GameManager::Backend().Mailbox(); }
    // Counts by substring, so the base address in front does not matter. The fragment has to be
    // specific enough not to match another route.
    std::size_t Sent(const std::string& path) const
    {
        std::size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Path.find(path) != std::string::npos)
                ++count;
        return count;
    }
    // Turns messages into their numbers for easy comparison. A missing list and an empty one both
    // give an empty vector, so where the difference matters the optional itself is checked.
    static std::vector<int> Numbers(const std::optional<Mailbox::Messages>& messages)
    {
        std::vector<int> numbers;
        if (messages)
            for (const auto& message : *messages)
                numbers.push_back(message->Number);
        return numbers;
    }
};

TEST_F(FriendsMailboxFlowTest, AServerAlertOnABlessingDoesNotBlockTheNextOne)
{
    // Captured by reference in the route, so it counts the requests the server really answered:
    // the first gets an alert, later ones a success.
    int answers = 0;
    Stateful.AddRoute("users/blessFriend", [&answers](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200,
            ++answers == 1 ? backend.Envelope(200, R"("alert":"Come back later")")
                           : backend.Envelope(200, R"("data":"true")")};
    });
    int calls = 0;
    TheFriends().BlessFriend("u-2", [&] { ++calls; });
    Settle();
    // A server alert drops the completion, so the caller hears nothing. The in-flight flag and the
    // blocker must be released all the same.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Alerts->Shown.back(), "!Come back later");
    EXPECT_FALSE(TheFriends().IsBlessInFlight());
    EXPECT_FALSE(Blocker->Blocked);

    TheFriends().BlessFriend("u-2", [&] { ++calls; });
    Settle();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(calls, 1);
    // One coin for the blessing that succeeded and none for the one that ended in an alert.
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(COIN), 1);
}

TEST_F(FriendsMailboxFlowTest, BlessAllBlessesTheFriendsOffCooldownAndThenHasNoneLeft)
{
    // Blessed ten seconds ago, so u-2 is still on cooldown and u-3 is the only friend left to
    // bless.
    ServerSocial.Bless("user-1", "u-2", SERVER_NOW - 10);
    LogInAgain();
    // A known balance, to show further down that blessing all friends costs no gems.
    GameManager::Pocket().Premium().Initialize(10);
    std::vector<bool> results;
    TheFriends().BlessAll([&](bool done) { results.push_back(done); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(COIN), 1); // u-3 only
    EXPECT_EQ(ServerSocial.FindSocial("u-3")->ReceivedBlessings.size(), 1u);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 10);

    Server.ClearRequests();
    TheFriends().BlessAll([&](bool done) { results.push_back(done); });
    // Checked without Settle: with no friend left to bless, the answer is false at once and
    // nothing is sent.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(FriendsMailboxFlowTest, InvitationsRefusedAndSentAndARemoval)
{
    // The server copies these fields into the invitation it stores. The VIP time ends an hour
    // after the fixed clock, so the frame counts as well.
    ASSERT_TRUE(Stateful.UpdateUser("user-1", [](StatefulBackend::UserRecord& user) {
        user.Avatar = 40;
        user.Frame = 5;
        user.VipValidity = SERVER_NOW + 3600;
    }));
    std::vector<bool> results;
    // The player invites their own id, which the backend turns down.
    TheFriends().InviteFriend("user-1", [&](bool done) { results.push_back(done); }); // the server refuses
    Settle();
    TheFriends().InviteFriend("u-9", [&](bool done) { results.push_back(done); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(TheFriends().IsInvited("u-9"));
    ASSERT_EQ(ServerSocial.Messages("u-9").size(), 1u);
    EXPECT_EQ(ServerSocial.Messages("u-9")[0].FriendIdInvitiation, "user-1");
    EXPECT_EQ(ServerSocial.Messages("u-9")[0].SenderAvatar, 40);
    EXPECT_EQ(ServerSocial.Messages("u-9")[0].Frame, 5) << "a VIP sender's frame";

    int refreshes = 0;
    // The callback refers to a local variable, so it is removed again right after the removal has
    // settled.
    GameManager::EventManager().OnFriendsRefresh.Add(this, [&] { ++refreshes; });
    // No completion is passed; the result is seen through the refresh event and the friend list.
    TheFriends().RemoveFriend("u-2", nullptr);
    Settle();
    GameManager::EventManager().OnFriendsRefresh.Remove(this);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(TheFriends().IsFriend("u-2"));
    // Two friends from SetUp, less the one removed.
    EXPECT_EQ(TheFriends().CurrentFriendsCount(), 1);
}

TEST_F(FriendsMailboxFlowTest, AGiftReachesTheReceiversMailboxAndStartsItsCooldown)
{
    // Two gifts, so that after one is sent the count of 1 shows that just one was taken.
    ThePlayer().GetInventory().AddItem(GIFT, 2);
    // The receiver's row shows the sender's avatar, and the frame only while the sender is VIP.
    ASSERT_TRUE(Stateful.UpdateUser("user-1", [](StatefulBackend::UserRecord& user) {
        user.Avatar = 38;
        user.Frame = 5;
        // Ended one second before the fixed clock. The frame 5 set above must therefore reach the
        // receiver as 0, while the avatar is sent regardless.
        user.VipValidity = SERVER_NOW - 1;
    }));
    std::vector<bool> results;
    TheMailbox().SendGift(Item::Create(1, GIFT), "u-2", [&](bool done) { results.push_back(done); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(GIFT), 1);
    ASSERT_EQ(ServerSocial.Messages("u-2").size(), 1u);
    EXPECT_EQ(ServerSocial.Messages("u-2")[0].ItemIds, (std::vector<int>{CANDY}));
    EXPECT_EQ(ServerSocial.Messages("u-2")[0].SenderId, "user-1");
    EXPECT_EQ(ServerSocial.Messages("u-2")[0].SenderAvatar, 38);
    EXPECT_EQ(ServerSocial.Messages("u-2")[0].Frame, 0) << "the VIP ran out";
    // The cooldown is kept per receiver: it stops another gift to u-2, while u-3 can still be
    // tried below.
    EXPECT_FALSE(TheMailbox().IsAbleToBeSent("u-2"));
    EXPECT_EQ(TheMailbox().GetSecondsLeftTillNextGift("u-2"), 7200);

    // The server refuses a second gift in the cooldown (the client would not offer it): nothing spent.
    Stateful.AddRoute("users/mailbox/sendGift", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    // Goes to u-3, who has had no gift yet, so the request really leaves the client and meets the
    // refusal.
    TheMailbox().SendGift(Item::Create(1, GIFT), "u-3", [&](bool done) { results.push_back(done); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // Unchanged, so the gift is taken from the inventory only once the server has accepted it.
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(GIFT), 1);
}

TEST_F(FriendsMailboxFlowTest, TheMailboxIsFetchedWhenNeededClaimedAndAnswered)
{
    // Five messages of the kinds the mailbox tells apart: two friend gifts, a developer message
    // with items, a guild invitation and a friend invitation.
    WireMessage five;
    five.SenderId = "u-2";
    five.ItemIds = {CANDY};
    five.ItemAmounts = {5};
    WireMessage three = five;
    three.ItemAmounts = {3};
    WireMessage dev;
    dev.DevMessage = true;
    dev.ItemIds = {COIN};
    dev.ItemAmounts = {2};
    WireMessage guild;
    guild.GuildIdOfInvitation = "g-2";
    guild.GuildInvitationTimestamp = SERVER_NOW;
    WireMessage invitation;
    invitation.FriendIdInvitiation = "u-5";
    invitation.FriendInvitationTimestamp = SERVER_NOW;
    // Each call returns the number the server gave the message. The tests use these numbers to
    // claim, to answer and to compare the order.
    const int n5 = ServerSocial.AddMessage("user-1", five);
    const int n3 = ServerSocial.AddMessage("user-1", three);
    const int nDev = ServerSocial.AddMessage("user-1", dev);
    const int nGuild = ServerSocial.AddMessage("user-1", guild);
    const int nFriend = ServerSocial.AddMessage("user-1", invitation);
    ::Testing::WireGuild g2;
    // The guild must exist on the server for the invitation to be accepted near the end of the
    // test.
    g2.GuildId = "g-2";
    g2.Name = "Second";
    ServerGuilds.AddGuild(g2);
    LogInAgain();

    std::optional<Mailbox::Messages> got;
    TheMailbox().GetAndRefreshIfNeeded([&](std::optional<Mailbox::Messages> messages) { got = messages; }, false);
    Settle();
    EXPECT_EQ(Numbers(got), (std::vector<int>{n5, n3, nDev, nGuild, nFriend}));
    EXPECT_FALSE(TheMailbox().IsRefreshRequired()); // the answer's user record cleared the flag
    Server.ClearRequests();
    // Not forced, and the flag is clear, so the copy is enough and no request goes out. The call
    // after it passes true and fetches regardless.
    TheMailbox().GetAndRefreshIfNeeded(nullptr, false);
    EXPECT_EQ(Sent("mailbox/get"), 0u);
    TheMailbox().GetAndRefreshIfNeeded(nullptr, true);
    Settle();
    EXPECT_EQ(Sent("mailbox/get"), 1u);

    // Claim one: its package is granted and it leaves the copy.
    std::vector<bool> results;
    // The developer message is claimed on its own first, which leaves the two friend gifts for the
    // claim of all.
    TheMailbox().ClaimMessage(nDev, [&](bool done) { results.push_back(done); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(COIN), 2);

    // Claim all: the premium is spent once and the gifts make one reward.
    GameManager::Pocket().Premium().Initialize(5);
    // Removes what the single claim recorded, so that only the combined reward is left to compare.
    Claimed.clear();
    int done = 0;
    TheMailbox().ClaimAllRegularGifts([&] { ++done; });
    Settle();
    EXPECT_EQ(done, 1);
    // Claiming both gifts costs 2 gems in all: 5 - 2 = 3.
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 3);
    // The gifts of 5 and 3 candies arrive as a single claim of 8, not as two.
    EXPECT_EQ(Claimed, (std::vector<std::pair<int, double>>{{CANDY, 8}}));
    // Both invitations stay, since each needs its own answer.
    EXPECT_EQ(Numbers(TheMailbox().GetAllMessages()), (std::vector<int>{nGuild, nFriend}));

    // The friend invitation with a full list is removed here only; the next fetch brings it back.
    auto tunables = std::make_shared<NetworkConfig>(*GameManager::Backend().NetworkConfiguration());
    // Set to the number of friends the player already has, which makes the list full. The change
    // is made on a copy, so the configuration object in use is left as it was.
    tunables->MaxNumberOfFriends = 2;
    GameManager::Backend().SetNetworkConfiguration(tunables);
    Server.ClearRequests();
    TheMailbox().SendResponseToFriendInvitations(true, nFriend, [&] { ++done; });
    // There is no Settle before this check: the full list is handled on the spot, and the
    // completion still runs.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_FULL_FRIENDS_LIST:2");
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_EQ(Numbers(TheMailbox().GetAllMessages()), (std::vector<int>{nGuild}));
    // The server never heard of the local removal, so a forced fetch returns the invitation.
    TheMailbox().GetAndRefreshIfNeeded(nullptr, true);
    Settle();
    EXPECT_EQ(Numbers(TheMailbox().GetAllMessages()), (std::vector<int>{nGuild, nFriend}));

    // An answer that never comes keeps the invitation and calls nothing.
    Stateful.AddRoute("users/mailbox/acceptOrDeclineFriendInvitation", [](StatefulBackend::Call&, StatefulBackend&) {
        return Reply{200, "", "application/json", 0, false, true};
    });
    // Declines this time, so the full friends list plays no part and the request is really sent.
    TheMailbox().SendResponseToFriendInvitations(false, nFriend, [&] { ++done; });
    Settle();
    // Still 2 from before: a lost connection must not look like a finished answer.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Alerts->Shown.back(), "WE_CANT_CONNECT_TO_SERVER");
    EXPECT_EQ(Numbers(TheMailbox().GetAllMessages()), (std::vector<int>{nGuild, nFriend}));
    EXPECT_FALSE(Blocker->Blocked);

    // The guild invitation accepted: the server makes the player a member.
    TheMailbox().SendResponseToGuildInvitation(true, "g-2", nGuild, [&](bool ok) { results.push_back(ok); });
    Settle();
    // The first true is from the developer message claimed earlier, the second from this
    // invitation.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(GameManager::Backend().LoggedInUser()->GuildId(), "g-2");
    EXPECT_EQ(Numbers(TheMailbox().GetAllMessages()), (std::vector<int>{nFriend}));

    // A failed fetch answers none and drops the copy, so the next read goes to the server.
    Stateful.AddRoute("users/mailbox/get", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    // Filled with an empty list beforehand, so the check for no value passes only if the callback
    // really ran and delivered none.
    got = Mailbox::Messages{};
    TheMailbox().GetAndRefreshIfNeeded([&](std::optional<Mailbox::Messages> messages) { got = messages; }, true);
    Settle();
    EXPECT_FALSE(got);
    // The copy itself is gone, not merely empty, so old messages cannot be shown after a failed
    // fetch.
    EXPECT_FALSE(TheMailbox().GetAllMessages());
    EXPECT_TRUE(TheMailbox().IsRefreshRequired());
}

TEST_F(FriendsMailboxFlowTest, TheFriendsProfilesComeInOneRequest)
{
    // Both friends get a profile on the server, so the list below can be complete with two
    // entries.
    Stateful.SetProfile("u-2", R"({"UserId":"u-2","NickName":"Two"})");
    Stateful.SetProfile("u-3", R"({"UserId":"u-3","NickName":"Three"})");
    Server.ClearRequests();
    int done = 0;
    TheFriends().DownloadListOnStart([&] { ++done; });
    Settle();
    EXPECT_EQ(done, 1);
    // Two friends but one request: the profiles are asked for together.
    EXPECT_EQ(Sent("getSafeUsers"), 1u);
    std::optional<std::vector<std::shared_ptr<SafeUser>>> friends;
    TheFriends().GetAllFriends([&](auto list) { friends = std::move(list); });
    Settle();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 2u);
    EXPECT_EQ(Sent("getSafeUsers"), 1u); // the profile cache answers the second time

    GameManager::Backend().SetLoggedInUser(nullptr);
    // Starts with a value for the same reason as in the mailbox test: only a callback that
    // delivers none can clear it.
    friends = std::vector<std::shared_ptr<SafeUser>>{};
    TheFriends().GetAllFriends([&](auto list) { friends = std::move(list); });
    // No Settle is needed, because without a logged-in user the call answers at once and shows its
    // own alert.
    EXPECT_FALSE(friends);
    EXPECT_EQ(Alerts->Shown.back(), "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
}

} // namespace
} // namespace Velmora
