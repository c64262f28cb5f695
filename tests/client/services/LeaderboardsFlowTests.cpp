// Rankings against the stateful backend: the cache kept until the server's refresh time on the
// server clock (the device clock years off), a failed refresh forgetting the ranking, the guild
// party ranking's key and its past-season rule, and the score reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/Leaderboards.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/UserScore.hpp"
#include "logic/support/LogCapture.hpp"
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

constexpr double SERVER_NOW = 1800000000;

class LeaderboardsFlowTest : public Testing::BackendTransportFixture {
protected:
    // Built in this order because the guilds refer to the backend and the social part to both.
    StatefulBackend Stateful{Server};
    StatefulGuilds ServerGuilds{Stateful};
    StatefulSocial ServerSocial{Stateful, ServerGuilds};

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        UseBase(Stateful.BaseUrl());
        Stateful.SetClock(SERVER_NOW);
        Stateful.SetConfig("NetworkConfig", "{}");
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
        bool loggedIn = false;
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
        // Forgets the login's requests, so the tests can count their own from zero.
        Server.ClearRequests();
    }

    void TearDown() override
    {
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        BackendTransportFixture::TearDown();
    }

    static Leaderboards& Players() { return GameManager::Backend().Leaderboards(); }
    static GuildLeaderboards& Guilds() { return GameManager::Backend().GuildLeaderboards(); }
    // Moves only the device's clock and frame. The stateful server's clock stays at SERVER_NOW, so
    // the client has to work out the passing server time from the device's progress.
    void Advance(double seconds)
    {
        Now += seconds;
        ++Frame;
    }
};

TEST_F(LeaderboardsFlowTest, APlayerRankingIsKeptUntilTheServersRefreshTime)
{
    // The ranking is good until 100 seconds after the server's present time.
    ServerSocial.SetRanking("experience_weekly", R"([{"UserId":"u-2","Rank":1,"Score":50}])", SERVER_NOW + 100);
    std::shared_ptr<Leaderboard> got;
    auto ask = [&] {
        // Cleared before each ask, so a ranking left from an earlier answer cannot pass for a new
        // one.
        got.reset();
        Players().GetLeaderboard(LeaderboardType::WeeklyExperience, [&](std::shared_ptr<Leaderboard> l) { got = l; });
        Settle();
    };
    ask();
    ASSERT_TRUE(got);
    ASSERT_EQ(got->Ranking().size(), 1u);
    EXPECT_EQ(got->Ranking()[0]->UserId(), "u-2");
    EXPECT_EQ(got->GetLeaderboardType(), LeaderboardType::WeeklyExperience);
    EXPECT_EQ(got->SecondsLeftTillRefresh(), 100);
    EXPECT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Server.Requests()[0].Param("rankType"), "experience_weekly");
    // The season parameter belongs to the guild party ranking and is left out for player rankings.
    EXPECT_FALSE(Server.Requests()[0].Param("partySeason"));

    // The device clock is years behind the server's; only the server's counts.
    Advance(100);
    ask();
    EXPECT_TRUE(got);
    EXPECT_EQ(Server.Requests().size(), 1u); // at the refresh time: still the cached one
    // One second past the refresh time, 101 against 100, is what makes the next ask go to the
    // server.
    Advance(1);
    ask();
    EXPECT_EQ(Server.Requests().size(), 2u);

    // A failed refresh answers none and forgets the ranking; the next ask fetches again.
    Advance(1000);
    // The HTTP status stays 200 and the failure is in the envelope's 500. The route remains for
    // the rest of the test, so later asks that reach the server fail too.
    Stateful.AddRoute("leaderboards/getLeaderboard", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    ask();
    EXPECT_FALSE(got);
    EXPECT_FALSE(Players().Cached(LeaderboardType::WeeklyExperience));
    ask();
    // Two requests before, one for the failed refresh and one for the ask after it. Had the old
    // ranking been kept, the last ask would not have needed the server.
    EXPECT_EQ(Server.Requests().size(), 4u);

    // Logged out: none, nothing sent; a type the server has no ranking of: none, nothing sent.
    Players().GetLeaderboard(LeaderboardType::MineFriendsAndGuild, [&](std::shared_ptr<Leaderboard> l) { got = l; });
    GameManager::Backend().SetLoggedInUser(nullptr);
    ask();
    EXPECT_FALSE(got);
    // Still 4, which covers both the unsupported type and the ask made while logged out.
    EXPECT_EQ(Server.Requests().size(), 4u);
}

TEST_F(LeaderboardsFlowTest, APastPartySeasonStaysCachedAndTheCurrentOneRefreshes)
{
    auto party = std::make_shared<GuildPartyModel>();
    // With season 4 as the current one, season 3 counts as past, and the cache treats the two
    // differently.
    party->Season = 4;
    GameManager::Backend().GuildParty().Refresh(party);
    // Both seasons get the same refresh time, 10 seconds ahead, so any difference later comes from
    // the season and not from the times.
    ServerSocial.SetRanking("guild-party-3", R"([{"GuildId":"g-1","Rank":1,"Score":900}])", SERVER_NOW + 10);
    ServerSocial.SetRanking("guild-party-4", R"([{"GuildId":"g-2","Rank":1,"Score":100}])", SERVER_NOW + 10);
    std::shared_ptr<GuildLeaderboard> got;
    auto ask = [&](std::optional<int> season) {
        got.reset();
        Guilds().GetLeaderboard(
            GuildLeaderboardType::Party, [&](std::shared_ptr<GuildLeaderboard> l) { got = l; }, season);
        Settle();
    };
    ask(3);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Ranking().at(0)->Score(), 900u);
    ASSERT_EQ(Server.Requests().size(), 1u);
    // The request sends the type and the season apart, while the name made by GetTypeInString
    // joins them, as in "guild-party-12".
    EXPECT_EQ(Server.Requests()[0].Param("rankType"), "guild-party");
    EXPECT_EQ(Server.Requests()[0].Param("partySeason"), "3");
    // Compares pointers: the cache holds the same object that the callback was given.
    EXPECT_EQ(Guilds().GetCurrentLeaderboard(GuildLeaderboardType::Party, 3), got);
    EXPECT_EQ(GuildLeaderboards::GetTypeInString(GuildLeaderboardType::Party, 12), "guild-party-12");
    ask(4);
    EXPECT_EQ(Server.Requests().size(), 2u);

    // 1000 seconds is well past the 10 both rankings were given. Season 3 is still answered from
    // the cache, while season 4 is fetched again and brings the count from 2 to 3.
    Advance(1000);
    ask(3);
    EXPECT_TRUE(got);
    EXPECT_EQ(Server.Requests().size(), 2u); // a past season does not change
    ask(4);
    EXPECT_EQ(Server.Requests().size(), 3u);

    // Without a season: none, both errors, nothing sent.
    QuorlinLogic::Testing::LogCapture capture;
    // The capture is declared before this call so that it sees both errors logged by it.
    ask(std::nullopt);
    EXPECT_FALSE(got);
    EXPECT_TRUE(capture.Contains("Not provided season for type of the party"));
    EXPECT_TRUE(capture.Contains("CANT DOWNLOAD LEADERBOARD!!!"));
    EXPECT_EQ(Server.Requests().size(), 3u);
}

TEST_F(LeaderboardsFlowTest, ScoresAreReportedOnceForAllAndOncePerBigBang)
{
    ThePlayer().Experience = 1234;
    Players().ReportAll();
    Settle();
    // ReportAll sends a single report here, the experience, written as a whole number.
    ASSERT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Server.Requests()[0].Param("rankType"), "experience");
    EXPECT_EQ(Server.Requests()[0].Param("score"), "1234");

    Players().SetCallbacks();
    // Called twice on purpose: one big bang must still add one report, from 1 to 2. A second
    // subscription would make it 3.
    Players().SetCallbacks();
    GameManager::EventManager().OnBigBangDone.Invoke();
    Settle();
    EXPECT_EQ(Server.Requests().size(), 2u);

    // The reported score makes the server's experience ranking.
    std::shared_ptr<Leaderboard> got;
    Players().GetLeaderboard(LeaderboardType::Experience, [&](std::shared_ptr<Leaderboard> l) { got = l; });
    Settle();
    ASSERT_TRUE(got);
    // No ranking was set up in this test. The server made it from the two reports, which count as
    // one entry because they come from the same player.
    ASSERT_EQ(got->Ranking().size(), 1u);
    EXPECT_EQ(got->Ranking()[0]->Score(), 1234);
}

} // namespace
} // namespace Velmora
