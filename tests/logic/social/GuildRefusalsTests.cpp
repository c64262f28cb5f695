// The guild's donation and leader changes asked before they are sent: each query answers the
// refusal its operation shows (and shows nothing itself), and the leader changes share one answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SocialFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

// Runs guild queries and operations against the same state. In the first two tests the query is
// asked first and must stay silent, then the operation runs and must report that same refusal.
// Alerts and log lines are recorded, and requests wait in the kept transport until a test answers
// them by hand. That lets the last test settle two pending changes with different outcomes.
class GuildRefusalsTest : public Testing::SocialFixture {
public:
    Guilds& TheGuilds() { return GameManager::Backend().Guilds(); }

    // Callers take get() from the returned temporary, which lives until the surrounding
    // CallOnFinished call has ended.
    static std::shared_ptr<RequestResponse> Ok(const std::string& data)
    {
        auto answer = std::make_shared<RequestResponse>();
        answer->Status = ResponseStatus::Ok;
        answer->RawData = data;
        return answer;
    }
};

// Each case fails one condition and leaves the others generous, so the alert names a single cause.
// Short amounts sit one below the cost: 99 against 100, 199 against 200 with the extra, 29 gems
// against 30.
TEST_F(GuildRefusalsTest, TheDonationQueryAnswersTheRefusalTheDonationShows)
{
    NetworkConfig tunables;
    tunables.GuildPowderDonateCost = 100;
    tunables.GuildExtraPowderDonateCost = 200;
    tunables.GuildExtraGemsDonateCost = 30;
    // The query reads this copy, and the same local is serialized below as the fetched answer, so
    // query and donation compare against equal costs.
    GameManager::Backend().SetNetworkConfiguration(std::make_shared<NetworkConfig>(tunables));
    struct Case {
        const char* Name;
        bool LoggedIn;
        bool Banned;
        bool Extra;
        double Watts;
        double Gems;
        std::vector<std::string> Alert;
    };
    const Case cases[] = {
        {"logged out", false, false, false, 1000, 1000, {"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}},
        {"banned", true, true, false, 1000, 1000, {"YOU_ARE_BANNED"}},
        {"the Watts short", true, false, false, 99, 1000, {"NOT_ENOUGH_POWDER_ALERT:100"}},
        {"the extra's Watts short", true, false, true, 199, 1000, {"NOT_ENOUGH_POWDER_ALERT:200"}},
        {"the extra's gems short", true, false, true, 1000, 29, {"NOT_ENOUGH_GEMS_ALERT:30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.LoggedIn) {
            LogIn();
            // Set after LogIn, which replaces UserRecord; the ban of one case is therefore gone in
            // the next.
            UserRecord->IsBanned = c.Banned;
        } else {
            GameManager::Backend().SetLoggedInUser(nullptr);
        }
        GameManager::Pocket().Watts().Initialize(c.Watts);
        GameManager::Pocket().Premium().Initialize(c.Gems);
        Alerts->Shown.clear();
        Network->Sent.clear();
        const Refused refusal = TheGuilds().DonateRefusal(c.Extra);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);

        std::vector<bool> results;
        TheGuilds().DonateGuild(c.Extra, [&](bool done) { results.push_back(done); });
        // The costs are checked against the tunables the donation fetches first.
        if (!Network->Sent.empty())
            Network->Sent.back()->CallOnFinished(Ok(GameManager::Serializer()->Serialize(tunables, false)).get());
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(Alerts->Shown, c.Alert);
        EXPECT_EQ(GameManager::Pocket().Watts().Amount(), c.Watts);
    }
    // Exactly the cost is enough: 200 Watts and 30 gems pass, with the unbanned user of the last
    // case still logged in.
    GameManager::Pocket().Watts().Initialize(200);
    GameManager::Pocket().Premium().Initialize(30);
    EXPECT_FALSE(TheGuilds().DonateRefusal(true));
}

// Refusals take two forms here: a log line for a user who is not the leader, and an alert for an
// empty or too long tag. The call counter runs through the whole test.
TEST_F(GuildRefusalsTest, TheTagAndSettingsQueriesAnswerTheRefusalOfTheirChange)
{
    Testing::LogCapture capture;
    LogIn(true, false);
    Alerts->Shown.clear();
    const Refused member = TheGuilds().ChangeGuildTagRefusal("TAG");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->LogLine, "User is not a leader or is not in guild and wanted to change settings of the guild");
    EXPECT_FALSE(capture.Contains(member->LogLine)) << "asking writes no line";
    int calls = 0;
    TheGuilds().ChangeGuildTag("TAG", [&] { ++calls; });
    EXPECT_TRUE(capture.Contains(member->LogLine));

    LogIn(true, true);
    for (const std::string& tag : {std::string(), std::string("TOOLONGTAG")}) {
        SCOPED_TRACE(tag);
        Alerts->Shown.clear();
        const Refused refusal = TheGuilds().ChangeGuildTagRefusal(tag);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty());
        EXPECT_EQ(Testing::AsShown(refusal),
            std::vector<std::string>{"ALERT_MAX_GUILD_TAG_CHAR:" + std::to_string(Guilds::MaxTagCharacters())});
        TheGuilds().ChangeGuildTag(tag, [&] { ++calls; });
        EXPECT_EQ(Alerts->Shown, Testing::AsShown(refusal));
    }
    EXPECT_FALSE(TheGuilds().ChangeGuildTagRefusal("TAG"));

    // Unchanged settings: an info line, no request.
    GuildRecord->Settings = std::make_shared<GuildSettingsModel>();
    // A copy with equal content, so the comparison has to go by values and not by identity.
    const GuildSettingsModel same = *GuildRecord->Settings;
    const Refused unchanged = TheGuilds().ChangeGuildSettingsRefusal(same);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(*unchanged, Refusal::Info("Settings are not changed"));
    TheGuilds().ChangeGuildSettings(same, [&] { ++calls; });
    EXPECT_TRUE(capture.Contains("Settings are not changed"));
    // Refused changes still call back: once for the member, twice for the bad tags and once for
    // the unchanged settings.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(Network->Sent.empty());
}

TEST_F(GuildRefusalsTest, TheLeaderChangesShareOneAnswer)
{
    LogIn(true, true);
    int refreshes = 0;
    GameManager::EventManager().OnGuildRefreshed.Add(this, [&] { ++refreshes; });
    int calls = 0;
    TheGuilds().ChangeGuildTag("NEW", [&] { ++calls; });
    TheGuilds().ChangeGuildFlag(4, 5, [&] { ++calls; });
    ASSERT_EQ(Network->Sent.size(), 2u);
    Network->Sent[0]->CallOnFinished(Ok("true").get());
    // A null answer counts as a failure: the caller is still called back, but the flag stays, no
    // refresh is raised and an alert appears.
    Network->Sent[1]->CallOnFinished(nullptr);
    // The handler captures a local counter by reference, so it has to go before that counter
    // leaves scope.
    GameManager::EventManager().OnGuildRefreshed.Remove(this);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(GuildRecord->Tag, "NEW");
    EXPECT_NE(GuildRecord->FlagBg, 5);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_PROBLEM_WITH_CHANGING_GUILD_FLAG"});
}

} // namespace
} // namespace QuorlinLogic
