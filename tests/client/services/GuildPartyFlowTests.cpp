// The guild party against the stateful backend: today's party refreshed, opened by the leader,
// an ingredient inserted (spent, cooled down, counted by the server), a second insert refused
// locally, and a milestone claimed with its reward granted once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildParty.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::StatefulBackend;
using ::Testing::StatefulGuilds;
using ::Testing::StatefulSocial;
using ::Testing::WireGuild;
using ::Testing::WireMember;

// This is 28800 seconds past UTC midnight; the second test subtracts those 28800 to reach the
// start of the server's day.
constexpr double SERVER_NOW = 1800000000; // 08:00 UTC
constexpr int FLOUR = 101;
constexpr int GEMS = 3;

class GuildPartyFlowTest : public Testing::BackendTransportFixture {
protected:
    // Declaration order matters: ServerGuilds is built on Stateful and ServerSocial on both, so
    // each must come after what it refers to.
    StatefulBackend Stateful{Server};
    StatefulGuilds ServerGuilds{Stateful};
    StatefulSocial ServerSocial{Stateful, ServerGuilds};

    // Leaves a logged-in leader of a two-member guild, with today's party on the server and the
    // party configuration in the client. The party itself is not yet downloaded; each test does
    // that with its own refresh.
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        UseBase(Stateful.BaseUrl());
        Stateful.SetClock(SERVER_NOW);
        Stateful.SetConfig("NetworkConfig", "{}");
        // 7200 seconds is the length of an opened party, which the first test reads back as the
        // time left.
        Stateful.SetConfig("GuildPartyConfig", R"({"GuildPartyTime":7200})");
        // The settings are reached through GameManager and outlive the fixture, so TearDown has to
        // turn this on again.
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
        auto templates = std::make_shared<ItemTemplates>();
        for (const int id : {GEMS, FLOUR}) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Amount = 1;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);

        bool loggedIn = false;
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
        WireGuild guild;
        guild.GuildId = "g-1";
        guild.Name = "First";
        WireMember me;
        me.UserId = "user-1";
        WireMember other;
        other.UserId = "u-2";
        guild.Members = {me, other};
        // The player is the guild's leader as well as a member, since the first test opens the
        // party as its leader.
        guild.Leader = me;
        ServerGuilds.AddGuild(guild);
        ::Testing::WireParty party;
        party.Id = 7;
        // 100 seconds before 08:00 falls on the same UTC day, so the refresh finds this as today's
        // party.
        party.CreatedTs = SERVER_NOW - 100;
        party.Season = 4;
        // Each unit of flour adds 1 point and 30 seconds of cooldown: 12 units give a score of 12
        // and a cooldown of 360 seconds.
        party.Ingredients = {{FLOUR, 1, 30.0f, 1, 50}};
        party.Milestones = {{1, 10, {{{GEMS, 10}}}}};
        ServerSocial.SetParty(party);
        // The guild and party were added to the server after the first login, so the client drops
        // its state and logs in again to pick them up. The check on MyGuild shows that it did.
        GameManager::Backend().ResetState();
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
        ASSERT_TRUE(GameManager::Backend().Guilds().MyGuild());
        // The configuration arrives through a callback, so it is in place only after the Settle
        // below; a test that opened the party earlier would run without it.
        GameManager::Backend().GetConfiguration<BackendConfigType::GuildParty>(
            [](std::shared_ptr<GuildPartyConfigModel> config) {
                GameManager::Backend().SetGuildPartyConfigModel(config);
            });
        Settle();
    }

    // Undoes the changes to objects shared through GameManager before the base fixture is torn
    // down, so that later tests start without these item templates.
    void TearDown() override
    {
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        GameManager::Items().Refresh(nullptr);
        BackendTransportFixture::TearDown();
    }

    static GuildParty& Party() { return GameManager::Backend().GuildParty(); }
};

TEST_F(GuildPartyFlowTest, OpenInsertCoolDownAndClaimAMilestoneOnce)
{
    // One counter serves both callbacks: 1 after the refresh and 2 after the opening, so a
    // callback that ran twice would show.
    int calls = 0;
    Party().RefreshTodayPartyData([&] { ++calls; });
    Settle();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(Party().IsPartyDownloaded());
    EXPECT_FALSE(Party().IsNeededToBeRefreshed());
    EXPECT_FALSE(Party().IsOpened());

    Party().OpenParty([&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(Party().IsOpened());
    EXPECT_EQ(Party().SecondsLeftTillFinish(), 7200);

    // 20 units less the 12 inserted leaves the 8 expected below.
    ThePlayer().GetInventory().AddItem(FLOUR, 20);
    // Answers are kept in order rather than in a single flag, so a repeated or missing callback
    // changes the list.
    std::vector<bool> results;
    Party().InsertIngredient(FLOUR, 12, [&](bool done) { results.push_back(done); });
    Settle();
    ASSERT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(FLOUR), 8);
    EXPECT_EQ(Party().GuildPartyScore(), 12);
    EXPECT_EQ(Party().GetIngredientById(FLOUR)->GetCooldown(), 360);
    // The score is read on the server's side too, so the insert was counted there and not only in
    // the client's copy.
    EXPECT_EQ(ServerGuilds.FindGuild("g-1")->GuildPartySave.Score, 12);

    // Cooling down: refused here, nothing reaches the server.
    Server.ClearRequests();
    // There is no Settle here: the refusal must call back before InsertIngredient returns.
    Party().InsertIngredient(FLOUR, 1, [&](bool done) { results.push_back(done); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Server.Requests().empty());

    // The balance is taken before the claim, so the checks measure the 10 granted and do not
    // depend on what the player started with.
    const double gems = GameManager::Pocket().Premium().Amount();
    Party().Milestones().at(0)->ClaimReward(nullptr);
    Settle();
    EXPECT_TRUE(Party().IsMilestoneClaimed(1));
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), gems + 10);
    EXPECT_EQ(ThePlayer().NumberOfGuildPartyMilestonesClaimed, 1u);
    // A second claim is refused here; the reward stays granted once.
    Alerts->Shown.clear();
    Party().Milestones().at(0)->ClaimReward(nullptr);
    Settle();
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_MILESTONE_ALREADY_CLAIMED"}));
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), gems + 10);
    EXPECT_FALSE(Blocker->Blocked);
}

// The clock is set to the day's midnight plus 86400 less 3000 seconds, which is 23:10 UTC. The
// 3000 seconds left are fewer than the 7200 a party lasts.
TEST_F(GuildPartyFlowTest, TheOpeningFollowsTheServersDayNotTheDevicesClock)
{
    // The server's day is nearly over (the device's clock is years behind it): the client refuses
    // without asking.
    Stateful.SetClock(SERVER_NOW - 28800 + 86400 - 3000);
    Party().RefreshTodayPartyData(nullptr); // learns the server's clock from the answer
    Settle();
    ASSERT_TRUE(Party().IsPartyDownloaded());
    // Drops the refresh's own request, so the empty list below speaks for OpenParty alone.
    Server.ClearRequests();
    Party().OpenParty(nullptr);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_GUILD_PARTY_CAN_BE_OPENED_HOURS");
    EXPECT_TRUE(Server.Requests().empty());
}

} // namespace
} // namespace Velmora
