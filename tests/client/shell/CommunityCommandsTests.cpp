// The headless game's party, friend, mail and ranking commands against the stateful backend, and
// what "state" shows of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/GameState.hpp"
#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace {

using Velmora::Testing::HeadlessProcessTest;
using Velmora::Testing::RunResult;

// Plays one scripted session of the headless game against a loopback backend and checks it from
// three sides: the printed lines, the "state" line, and the guild record on the server. The
// backend is filled first, then a single script runs the commands in an order where later ones
// need earlier ones. The constants tie both sides together: the server's clock, and the item that
// is granted, inserted and mailed.
constexpr double SERVER_NOW = 1800000000; // 08:00 UTC
constexpr int STARDUST = 7; // an item of the packaged game data

TEST_F(HeadlessProcessTest, AScriptOpensThePartyInsertsClaimsBlessesReadsMailAndRankings)
{
    // Each helper is built on the ones before it, so the order of these four lines matters; they
    // are destroyed in reverse.
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    Testing::StatefulGuilds guilds(backend);
    Testing::StatefulSocial social(backend, guilds);
    backend.SetClock(SERVER_NOW);
    backend.SetConfig("NetworkConfig", "{}");
    backend.SetConfig("GuildPartyConfig", R"({"GuildPartyTime":7200})");
    // Grants 20 of item 7, enough for the 12 the script inserts.
    backend.SetCoupon("PARTYITEM", R"({"7":20})");
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};
    // A first process logs in before anything is set up for "user-1". The main run below uses the
    // same data folder and backend.
    ASSERT_NE(RunScript("login\nawait 10\n", online).Out.find("login true"), std::string::npos);

    Testing::WireGuild guild;
    guild.GuildId = "g-1";
    guild.Name = "Party people";
    Testing::WireMember me;
    me.UserId = "user-1";
    guild.Members = {me};
    guild.Leader = me;
    guilds.AddGuild(guild);
    Testing::WireParty party;
    party.Id = 1;
    // Created 100 seconds before the server's clock, well within the 7200 configured above.
    party.CreatedTs = SERVER_NOW - 100;
    party.Season = 4;
    party.Ingredients = {{STARDUST, 1, 30.0f, 1, 50}};
    party.Milestones = {{1, 10, {{{3, 10}}}}};
    social.SetParty(party);
    social.MakeFriends("user-1", "u-2");
    Testing::WireMessage gift;
    gift.SenderId = "u-2";
    gift.ItemIds = {STARDUST};
    gift.ItemAmounts = {3};
    // The number is given out by the backend, so the script and the expected lines are built from
    // it.
    const int number = social.AddMessage("user-1", gift);
    // The key ends in the party's season, 4, which the script asks for. The score is fixed text
    // and does not come from the insert.
    social.SetRanking("guild-party-4", R"([{"GuildId":"g-1","Guild":"g-1","Rank":1,"Score":12}])", SERVER_NOW + 100);

    const std::string n = std::to_string(number);
    // The awaits let each answer arrive before the next command relies on it: the coupon pays for
    // the insert, and the insert comes before the claim. The bad amount stands after "state", so
    // it cannot disturb what is shown.
    RunResult run = RunScript("login\nawait 10\ncoupon PARTYITEM\nawait 10\nparty open\nawait 10\nparty insert 7 12\n"
                              "await 10\nparty claim 1\nawait 10\nfriend bless u-2\nawait 10\nmail\nawait 10\n"
                              "mail claim "
            + n + "\nawait 10\nranking guild-party 4\nawait 10\nstate\nparty insert 7 x\n",
        online);
    EXPECT_EQ(run.Status, 1) << "the bad amount is an error";
    for (const std::string& line :
        {std::string("party open true\n"), std::string("party insert true\n"), std::string("friend bless u-2\n"),
            "mail claim " + n + " true\n", std::string(R"(ranking guild-party [{"id":"g-1","rank":1,"score":12.0}])")})
        EXPECT_NE(run.Out.find(line), std::string::npos) << line << run.Out << run.Err;
    EXPECT_NE(run.Out.find(R"(mail [{"number":)" + n + R"(,"kind":"gift","sender":"u-2","items":{"7":3.0})"),
        std::string::npos)
        << run.Out;
    EXPECT_NE(run.Err.find("error: party: usage: party insert ITEM AMOUNT"), std::string::npos) << run.Err;

    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 1u) << run.Out;
    const auto& shown = states[0].Online.Community;
    ASSERT_TRUE(shown.Party);
    EXPECT_TRUE(shown.Party->Opened);
    EXPECT_EQ(shown.Party->GuildScore, 12);
    EXPECT_EQ(shown.Party->Score, 12);
    EXPECT_EQ(shown.Party->Claimed, (std::vector<int>{1}));
    // 12 inserted at the ingredient's 30 seconds each make 360.
    EXPECT_NEAR(shown.Party->Cooldowns.at(STARDUST), 360, 1);
    ASSERT_EQ(shown.Friends.size(), 1u);
    EXPECT_EQ(shown.Friends[0].Id, "u-2");
    EXPECT_NEAR(shown.Friends[0].SecondsToBless, 86400, 1);
    ASSERT_TRUE(shown.Messages);
    // The list was fetched, and claiming its one message emptied it.
    EXPECT_TRUE(shown.Messages->empty());
    EXPECT_EQ(guilds.FindGuild("g-1")->GuildPartySave.Score, 12);
}

} // namespace
