// The backend facade against the stateful loopback backend: device connection and login, joined
// log-ins, refusals, the cloud save, and the server configurations with their memory and copies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RecordingAnalizer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::RecordedRequest;
using ::Testing::Reply;
using ::Testing::StatefulBackend;

// Drives the backend singleton through the real network client against a scripted local server,
// and checks both what callers are told and which routes were requested. A test passes Record() to
// a call, runs Settle() so that the answers in flight are delivered on the test thread, and only
// then asserts on Results, Paths() and the server's own records. Routes added by a test replace
// the answer of one path to stage refusals and odd data. The configuration tests build on the same
// fixture but start logged in, and move the device clock to age what is remembered. Registrations
// and subscriptions go to global objects, so set-up and tear-down must stay paired.
class BackendFlowTest : public Testing::BackendTransportFixture {
protected:
    // Built from the base fixture's Server, which exists by then and outlives it, because base
    // members are constructed first and destroyed last.
    StatefulBackend Stateful{Server};
    // One entry for each Record() callback that ran, in order, so a comparison of the whole vector
    // also catches a result reported twice or not at all.
    std::vector<bool> Results;
    int UserEvents = 0;
    std::shared_ptr<QuorlinLogic::Testing::RecordingAnalizer> Analytics
        = std::make_shared<QuorlinLogic::Testing::RecordingAnalizer>();

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        // Has to follow the base set-up, which points requests at the plain server address; the
        // later call wins.
        UseBase(Stateful.BaseUrl());
        // Same moment as T0 in the configuration tests, which count their 299, 300 and 301 seconds
        // from it.
        Stateful.SetClock(1800000000);
        GameManager::RegisterAnalizer(Analytics);
        // The subscription is keyed by this fixture and captures it, so the same key must be
        // removed before the fixture dies, or a later event would call into a destroyed object.
        GameManager::EventManager().OnUserRefreshed.Add(this, [this] { ++UserEvents; });
        // A login without a guild fetches the invitation candidates; the guild steps' test turns
        // that on, the others count the login's own requests.
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
    }
    void TearDown() override
    {
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        // Removed before the base tear-down resets the backend, so nothing raised by that reset
        // reaches this fixture.
        GameManager::EventManager().OnUserRefreshed.Remove(this);
        GameManager::RegisterAnalizer(nullptr);
        BackendTransportFixture::TearDown();
    }

    Backend& TheBackend() { return GameManager::Backend(); }
    // Hands out a new callback on each call, but they share the one Results vector, which is how
    // several joined log-ins can be counted together. It holds the fixture by pointer and must not
    // outlive the test.
    Backend::Result Record()
    {
        return [this](bool loggedIn) { Results.push_back(loggedIn); };
    }
    // The routes the server was asked, in order.
    std::vector<std::string> Paths()
    {
        // Tests compare the full list, so an unexpected extra request fails them just as a missing
        // one does.
        std::vector<std::string> paths;
        for (const RecordedRequest& request : Server.Requests())
            paths.push_back(request.Path);
        return paths;
    }
    // Logs in as a fresh install and forgets what that asked of the server.
    void LogInFresh()
    {
        TheBackend().LogIn(Record());
        Settle();
        // A failed ASSERT leaves only this helper, not the calling test, and the clearing below is
        // then skipped. Results has to be empty on entry for the comparison to hold.
        ASSERT_EQ(Results, std::vector<bool>{true});
        Results.clear();
        Server.ClearRequests();
        UserEvents = 0;
    }
    // Replaces the device connection with one that answers `data` (JSON text) and, when asked, the
    // user record in the envelope.
    void ConnectAnswers(std::string data, bool withUser = false)
    {
        // The text goes into the envelope unquoted, so a caller supplies its own JSON quotes; that
        // also lets a test send a bare null in place of a string.
        Stateful.AddRoute(
            "connectDevice",
            [data, withUser](StatefulBackend::Call& call, StatefulBackend& backend) {
                std::string members = "\"data\":" + data;
                if (withUser) {
                    // The record belongs to the device that asked and is independent of the data
                    // text, so a valid user can arrive next to an unusable id.
                    StatefulBackend::UserRecord& user
                        = backend.UserForDevice(call.Request.Header("deviceId").value_or(""));
                    // Without a guild the log-in has no guild to load, so the connection stays the
                    // only request.
                    user.GuildId = "";
                    members += ",\"user\":" + StatefulBackend::UserJson(user);
                }
                return Reply{200, backend.Envelope(200, members)};
            },
            true);
    }
};

TEST_F(BackendFlowTest, AFreshInstallConnectsThenLogsInAndStoresTheId)
{
    EXPECT_FALSE(TheBackend().IsDeviceConnected());
    TheBackend().LogIn(Record());
    // Read before Settle(), while no answer can have been delivered yet: the flag is set by the
    // call itself.
    EXPECT_TRUE(TheBackend().IsLogInUnderWay());
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{true});
    // The order matters: the connection yields the id, and the log-in can only be sent for an id
    // that is known.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/connectDevice/", "/api/users/login/"}));
    EXPECT_EQ(GameManager::Settings().UserId(), "user-1");
    EXPECT_TRUE(TheBackend().IsDeviceConnected());
    // An ASSERT, because the next lines dereference the logged-in user.
    ASSERT_TRUE(TheBackend().IsLoggedIn());
    EXPECT_EQ(TheBackend().LoggedInUser()->UserId(), "user-1");
    EXPECT_EQ(TheBackend().LoggedInUser()->NickName(), "Player 1");
    EXPECT_FALSE(TheBackend().IsLogInUnderWay());
    EXPECT_EQ(UserEvents, 1); // the new user is announced once
    EXPECT_EQ(Analytics->UserProperties.back(), (std::pair<std::string, std::string>{"IsInGuild", "False"}));

    // Logged in already: true at once, nothing sent.
    Server.ClearRequests();
    TheBackend().LogIn(Record());
    // There is no Settle() between the call and this check, so the second result must have been
    // reported inside LogIn itself.
    EXPECT_EQ(Results, (std::vector<bool>{true, true}));
    EXPECT_EQ(Server.RequestCount(), 0u);

    // A later start with the id stored logs in without connecting again.
    TheBackend().ResetState();
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(Results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/users/login/"}));
    // Still one account on the server: connecting a second time was not needed and did not happen.
    EXPECT_EQ(Stateful.UserCount(), 1u);
}

TEST_F(BackendFlowTest, AConnectionIdThatCannotBeAnIdFailsOnceAndStoresNothing)
{
    // One character over the longest id that is accepted, 128.
    const std::string longId(129, 'a');
    struct Case {
        const char* Name;
        std::string Data;
        bool WithUser = false; // the envelope brings the user as well
    };
    // The raw strings hold JSON escapes, so the line breaks, the tab and the accented letter come
    // into being only when the client parses the answer. The check therefore has to work on the
    // parsed id, not on the received text.
    const Case cases[] = {
        {"CR LF, with the user", R"("user-1\r\n")", true},
        {"empty", R"("")"},
        {"a space", R"("user 1")"},
        {"CR LF", R"("user-1\r\nX-Evil: 1")"},
        {"a tab", R"("user\t1")"},
        {"non-ASCII", R"("us\u00e9r")"},
        {"129 characters", "\"" + longId + "\""},
        {"not a text", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing resets the backend or the stored id between cases. If one case stored its id,
        // the next would skip the connection and fail on its paths.
        Results.clear();
        Server.ClearRequests();
        ConnectAnswers(c.Data, c.WithUser);
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check below.
        QuorlinLogic::Testing::LogCapture log;
        TheBackend().LogIn(Record());
        Settle();
        // False in the first case as well, although its envelope carries a complete user: an
        // unusable id outweighs the user that came with it.
        EXPECT_EQ(Results, std::vector<bool>{false});
        EXPECT_EQ(Paths(), std::vector<std::string>{"/api/connectDevice/"}); // no second connection
        EXPECT_FALSE(TheBackend().IsDeviceConnected());
        EXPECT_FALSE(TheBackend().IsLoggedIn());
        EXPECT_FALSE(TheBackend().IsLogInUnderWay());
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "a user id that cannot be stored"));
        // The log reports the problem without repeating the received id, whose line break would
        // otherwise start a forged line of its own.
        EXPECT_FALSE(log.Contains("X-Evil"));
    }
    // The longest id that fits is stored.
    Results.clear();
    // Follows the refused ids without a reset; the connection is asked again because none of them
    // was stored.
    ConnectAnswers("\"" + std::string(128, 'b') + "\"");
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(GameManager::Settings().UserId(), std::string(128, 'b'));
}

TEST_F(BackendFlowTest, AConnectionThatBringsTheUserLogsInWithoutALoginRequest)
{
    ConnectAnswers(R"("user-1")", true);
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{true});
    // The user in the envelope takes the place of the log-in answer, so the second request of a
    // normal first start is left out.
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/connectDevice/"});
    ASSERT_TRUE(TheBackend().IsLoggedIn());
    EXPECT_EQ(TheBackend().LoggedInUser()->UserId(), "user-1");
}

TEST_F(BackendFlowTest, TheGuildStepsRunAfterTheLoginAndAfterAConnectionThatBroughtTheUser)
{
    struct Case {
        const char* Name;
        bool ConnectBringsUser;
        std::string GuildId;
        bool Banned;
        bool Result;
        // A null pointer is turned into the text "none" before the comparison, the same text used
        // when the backend has no guild.
        const char* MyGuild; // none: no own guild
        bool InviteFetch;
    };
    // The ids with a space and the unregistered g-5 end alike: the log-in reports false and the
    // user is dropped again, rather than staying logged in without the guild.
    const Case cases[] = {
        {"login, in a guild", false, "g-1", false, true, "g-1", false},
        {"connection, in a guild", true, "g-2", false, true, "g-2", false},
        {"login, a guild that cannot load", false, "g 3", false, false, nullptr, false},
        {"connection, a guild that cannot load", true, "g 4", false, false, nullptr, false},
        {"login, no guild", false, "", false, true, nullptr, true},
        {"connection, no guild", true, "", false, true, nullptr, true},
        {"login, no guild, banned", false, "", true, true, nullptr, false},
        {"login, a guild the server does not know", false, "g-5", false, false, nullptr, false},
    };
    Stateful.SetGuild("g-1", R"({"GuildId":"g-1","Name":"One"})");
    Stateful.SetGuild("g-2", R"({"GuildId":"g-2","Name":"Two"})");
    // Set-up turned this off; here the candidate fetch is part of what is checked.
    GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both resets are needed for a fresh install. With the id left in the settings the
        // connection would be skipped, and the route below would never set the guild and the ban.
        TheBackend().ResetState();
        GameManager::Settings().SetUserId("");
        Server.ClearRequests();
        Results.clear();
        // The case is captured by copy because the route stays registered after this iteration,
        // until the next one replaces it.
        Stateful.AddRoute(
            "connectDevice",
            [c](StatefulBackend::Call& call, StatefulBackend& backend) {
                StatefulBackend::UserRecord& user = backend.UserForDevice(call.Request.Header("deviceId").value_or(""));
                // Writes through a reference into the server's own record, so in the cases where
                // the connection brings no user the following log-in answers with the same guild
                // and ban.
                user.GuildId = c.GuildId;
                user.IsBanned = c.Banned;
                std::string members = "\"data\":" + StatefulBackend::Quote(user.UserId);
                if (c.ConnectBringsUser)
                    members += ",\"user\":" + StatefulBackend::UserJson(user);
                return Reply{200, backend.Envelope(200, members)};
            },
            true);
        QuorlinLogic::Testing::LogCapture log;
        // Zeroed after the reset, so that only events of this log-in are counted.
        UserEvents = 0;
        TheBackend().LogIn(Record());
        Settle();
        EXPECT_EQ(Results, std::vector<bool>{c.Result});
        EXPECT_EQ(TheBackend().IsLoggedIn(), c.Result);
        const std::shared_ptr<Guild>& guild = TheBackend().Guilds().MyGuild();
        EXPECT_EQ(guild ? guild->GuildId() : std::string("none"), c.MyGuild ? c.MyGuild : "none");
        bool fetched = false;
        for (const std::string& path : Paths())
            fetched = fetched || path == "/api/users/guilds/getGuilds/";
        // The candidates are fetched only for a player with no guild who is not banned. The banned
        // case still logs in; just this step is skipped.
        EXPECT_EQ(fetched, c.InviteFetch);
        // A dropped login is announced too: the user was cleared through the setter.
        EXPECT_EQ(UserEvents, c.Result ? 1 : 2);
    }
}

TEST_F(BackendFlowTest, LogInsWhileOneIsUnderWayJoinIt)
{
    // The connection is held until released, so that more calls come while it is under way.
    Stateful.AddRoute(
        "connectDevice",
        [](StatefulBackend::Call& call, StatefulBackend& backend) {
            const std::string userId = backend.UserForDevice(call.Request.Header("deviceId").value_or("")).UserId;
            Reply reply{200, backend.Envelope(200, "\"data\":" + StatefulBackend::Quote(userId))};
            // The server keeps the reply back and counts it as held until ReleaseHeld().
            reply.Silent = true;
            return reply;
        },
        true);
    TheBackend().LogIn(Record());
    TheBackend().LogIn(Record());
    // A plain connection call joins as well, and its result waits with the others.
    TheBackend().ConnectDevice(Record());
    // Settle() would not do here: it waits for nothing to be in flight, and the held request stays
    // in flight until it is released or times out after two seconds.
    ASSERT_TRUE(MainThread.RunUntil([&] { return Server.HeldCount() == 1; }));
    TheBackend().LogIn(Record());
    // Not even the call made during the wait has been answered, so no caller gets an early or
    // provisional result.
    EXPECT_TRUE(Results.empty());
    Server.ReleaseHeld();
    Settle();
    // One connection and one login for all four (two connections would make two accounts); each
    // result once, with the outcome.
    EXPECT_EQ(Results, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/connectDevice/", "/api/users/login/"}));
    EXPECT_EQ(Stateful.UserCount(), 1u);
    EXPECT_EQ(UserEvents, 1);

    // A result that logs in again from its callback starts nothing: the user is there.
    Results.clear();
    Server.ClearRequests();
    // The id stays in the settings, so this round consists of the log-in request alone.
    TheBackend().ResetState();
    // The user must be in place before the callbacks run. Then the inner call reports true at
    // once; if the callbacks ran first, it would join or start another log-in.
    TheBackend().LogIn([this](bool loggedIn) {
        Results.push_back(loggedIn);
        TheBackend().LogIn(Record());
    });
    Settle();
    EXPECT_EQ(Results, (std::vector<bool>{true, true}));
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/users/login/"});
}

TEST_F(BackendFlowTest, OverlappingLogInsShareASuccessAndARefusal)
{
    // No held reply is needed for the overlap, since answers are delivered only once Settle() runs
    // the main thread.
    TheBackend().LogIn(Record());
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(Results, (std::vector<bool>{true, true}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/connectDevice/", "/api/users/login/"}));

    // A refused login (the server does not know this device's user) fails every waiting result.
    TheBackend().ResetState();
    // The settings still hold user-1 while the device now gives another id, a pair the server has
    // no record of, so it refuses the log-in.
    Device->Id = "device-2";
    Results.clear();
    Server.ClearRequests();
    TheBackend().LogIn(Record());
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(Results, (std::vector<bool>{false, false}));
    // One request serves both waiting calls, and the refusal does not fall back to a new
    // connection, which could create a second account.
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/users/login/"});
    EXPECT_FALSE(TheBackend().IsLoggedIn());
    EXPECT_TRUE(TheBackend().IsDeviceConnected()); // the stored id stays

    // No answer at all fails it too.
    Results.clear();
    // Nothing answers there, so the request ends without any envelope to read, unlike the refusal
    // above.
    UseBase("http://127.0.0.1:1/api");
    TheBackend().LogIn(Record());
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{false});
}

TEST_F(BackendFlowTest, TheCloudSaveGoesOnlyWhileLoggedInAndReportsItsAnswer)
{
    int calls = 0;
    TheBackend().UpdateCloudSave([&](bool) { ++calls; });
    Settle();
    // Logged out, the callback is dropped rather than called with false, so a caller must not wait
    // for it.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Server.RequestCount(), 0u);

    LogInFresh();
    // A recognisable value set just before the upload, to be looked for in the stored texts.
    ThePlayer().Experience = 321;
    TheBackend().UpdateCloudSave(Record());
    TheBackend().UpdateCloudSave(); // without a result
    Settle();
    // One entry for two uploads, as the second was given no callback; the two saves counted below
    // show that it was sent all the same.
    EXPECT_EQ(Results, std::vector<bool>{true});
    std::optional<StatefulBackend::UserRecord> stored = Stateful.FindUser("user-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Saves, 2);
    EXPECT_NE(stored->Save.find("\"Experience\":321"), std::string::npos);
    // The statistics write the number as a decimal under a shorter key, while the save itself
    // keeps it as an integer.
    EXPECT_NE(stored->Stats.find("\"Exp\":321.0"), std::string::npos);
    EXPECT_EQ(stored->OldStats.front(), '{');

    // The server refuses: false.
    Stateful.AddRoute("users/saveUser", [](StatefulBackend::Call&, StatefulBackend& backend) {
        // The HTTP status is 200 and only the envelope says 500, so success has to be read from
        // the envelope.
        return Reply{200, backend.Envelope(500, R"("error":"full")")};
    });
    TheBackend().UpdateCloudSave(Record());
    Settle();
    EXPECT_EQ(Results, (std::vector<bool>{true, false}));

    // The next login brings the uploaded save back, and it is offered to the local copy.
    TheBackend().ResetState();
    // Clears the local copy, so the 321 found afterwards can only have come from the server.
    GameManager::Settings().SetPlayerSave(nullptr);
    TheBackend().LogIn(Record());
    Settle();
    ASSERT_TRUE(TheBackend().GetLoggedInUserSave());
    EXPECT_EQ(TheBackend().GetLoggedInUserSave()->Experience, 321);
    ASSERT_TRUE(GameManager::Settings().PlayerSave());
    EXPECT_EQ(GameManager::Settings().PlayerSave()->Experience, 321);
}

// Starts with a logged-in user and cleared request records, so Fetches() begins at zero and the
// log-in requests do not disturb the counts.
class ConfigurationTest : public BackendFlowTest {
protected:
    static constexpr double T0 = 1800000000;
    std::vector<std::optional<int>> Answers; // MaxNumberOfFriends of each answer, none for none

    void SetUp() override
    {
        BackendFlowTest::SetUp();
        LogInFresh();
    }
    void AskNetworkConfig()
    {
        TheBackend().GetConfiguration<Backend::ConfigType::NetworkConfig>(
            [this](std::shared_ptr<NetworkConfig> config) {
                // MaxNumberOfFriends serves as a version mark: 30 is the first record and 40 the
                // changed one, so the number shows which of them answered.
                Answers.push_back(config ? std::optional<int>(config->MaxNumberOfFriends) : std::nullopt);
            });
    }
    std::size_t Fetches()
    {
        std::size_t count = 0;
        // The comparison adds 0 or 1. The configuration name is not looked at, so fetches of other
        // configurations count too.
        for (const RecordedRequest& request : Server.Requests())
            count += request.Path == "/api/configs/getConfig/";
        return count;
    }
};

TEST_F(ConfigurationTest, MemoryServesFor300ServerSecondsThenTheCopyAnswersAndTheServerRefreshes)
{
    Stateful.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":30})");
    AskNetworkConfig();
    EXPECT_TRUE(Answers.empty()); // no copy: the caller waits for the server
    // With no copy to show, input is blocked until the fetch ends.
    EXPECT_TRUE(Blocker->Blocked);
    Settle();
    EXPECT_EQ(Answers, (std::vector<std::optional<int>>{30}));
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_EQ(Blocker->Blocks, 1);
    EXPECT_EQ(Server.Requests().back().Param("configName"), "NetworkConfig");
    EXPECT_NE(Store->Texts["NetworkConfig"].find("\"MaxNumberOfFriends\":30"), std::string::npos);

    // 299 and 300 server seconds later: from memory, at once, nothing sent.
    Stateful.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":40})");
    const double fetchedAt = Now; // the device time at which the server's clock read T0
    // The limit is inclusive: at exactly 300 seconds memory still answers, and at 301 it no longer
    // does.
    for (double later : {299.0, 300.0}) {
        SCOPED_TRACE(later);
        Now = fetchedAt + later;
        AskNetworkConfig();
        // The server already holds 40, so 30 proves that it was not asked.
        EXPECT_EQ(Answers.back(), 30);
        EXPECT_EQ(Fetches(), 1u);
    }
    EXPECT_EQ(Answers.size(), 3u);

    // 301: the copy answers at once and one fetch goes; its record refreshes memory and copy
    // without a second answer.
    Now = fetchedAt + 301;
    // Moves the server's clock by the same 301 seconds as the device's, so the two agree when the
    // refreshed record arrives.
    Stateful.SetClock(T0 + 301);
    AskNetworkConfig();
    // Checked before Settle(): the copy answers within the call and does not wait for the fetch.
    EXPECT_EQ(Answers.size(), 4u);
    EXPECT_EQ(Answers.back(), 30);
    Settle();
    // The fresh record is kept for the next caller; calling back again would give this one two
    // answers to one question.
    EXPECT_EQ(Answers.size(), 4u);
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_NE(Store->Texts["NetworkConfig"].find("\"MaxNumberOfFriends\":40"), std::string::npos);
    AskNetworkConfig();
    EXPECT_EQ(Answers.back(), 40); // memory again
    EXPECT_EQ(Fetches(), 2u);
    // One block for each of the two fetches, the background one included, and none for the answers
    // from memory.
    EXPECT_EQ(Blocker->Blocks, 2);
    EXPECT_EQ(Blocker->Unblocks, 2);
}

TEST_F(ConfigurationTest, AFailedFetchAnswersTheCopyOnceOrNone)
{
    Stateful.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":30})");
    AskNetworkConfig();
    Settle();
    Stateful.AddRoute("configs/getConfig", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500, R"("error":"down")")};
    });
    // Makes the remembered record too old, so the call goes on to the copy and the failing fetch.
    Now += 301;
    AskNetworkConfig();
    Settle();
    EXPECT_EQ(Answers, (std::vector<std::optional<int>>{30, 30})); // the copy, once
    EXPECT_EQ(Fetches(), 2u);

    // No copy: none, once, after the fetch.
    int answers = 0;
    bool none = false;
    // This configuration has not been asked for before, so there is neither memory nor a copy to
    // fall back on.
    TheBackend().GetConfiguration<Backend::ConfigType::HellMine>([&](std::shared_ptr<HellMineConfigModel> config) {
        ++answers;
        none = config == nullptr;
    });
    EXPECT_EQ(answers, 0);
    Settle();
    EXPECT_EQ(answers, 1);
    // The callback still runs, with a null pointer, so callers have to check what they get.
    EXPECT_TRUE(none);
    EXPECT_FALSE(Blocker->Blocked);

    // No answer at all: the same.
    UseBase("http://127.0.0.1:1/api");
    Now += 301;
    AskNetworkConfig();
    Settle();
    // The third 30 shows that the earlier failed fetch did not damage or remove the copy.
    EXPECT_EQ(Answers, (std::vector<std::optional<int>>{30, 30, 30}));
}

TEST_F(ConfigurationTest, TheGuildPartyCopyAndTheGuildPartyPropertyUseTwoKeys)
{
    Stateful.SetConfig("GuildPartyConfig", R"({"Season":3,"GuildPartyTime":7200})");
    std::shared_ptr<GuildPartyConfigModel> received;
    // The server knows this configuration by one name, and its local copy is kept under the
    // shorter key GuildParty.
    TheBackend().GetConfiguration<Backend::ConfigType::GuildParty>(
        [&](std::shared_ptr<GuildPartyConfigModel> config) { received = config; });
    Settle();
    EXPECT_EQ(Server.Requests().back().Param("configName"), "GuildPartyConfig");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Season, 3);
    EXPECT_EQ(received->GuildPartyTime, 7200);
    const std::string copy = Store->Texts["GuildParty"];
    EXPECT_NE(copy.find("\"GuildPartyTime\":7200"), std::string::npos) << copy;
    // Uses count because operator[] would insert an empty entry under the key and so create what
    // is being ruled out.
    EXPECT_EQ(Store->Texts.count("GuildPartyConfig"), 0u);
    EXPECT_FALSE(TheBackend().GuildPartyConfigModel()); // the property sees it only once stored

    TheBackend().SetGuildPartyConfigModel(received);
    // The setter writes the same text under the second key, leaving two separate entries in the
    // store.
    EXPECT_EQ(Store->Texts["GuildPartyConfig"], copy);
    // Drops what the backend holds in memory, so the property below has to be read back from the
    // store.
    TheBackend().ResetState();
    ASSERT_TRUE(TheBackend().GuildPartyConfigModel());
    EXPECT_EQ(TheBackend().GuildPartyConfigModel()->Season, 3);
}

} // namespace
} // namespace Velmora
