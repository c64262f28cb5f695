// Users, profiles and the own guild against the stateful loopback backend: the profile cache on the
// server clock, the nickname, avatar and frame flows, the guild fetch with its cache, the login's
// guild step and the envelope's guild record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/support/LogCapture.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::RecordedRequest;
using ::Testing::Reply;
using ::Testing::StatefulBackend;

constexpr double SERVER_NOW = 1800000000;

// A guild record with its members (the first is the leader) as JSON.
std::string GuildJson(const std::string& id, const std::vector<std::string>& members, const std::string& extra = {})
{
    std::string list;
    for (const std::string& member : members)
        list += std::string(list.empty() ? "" : ",") + R"({"UserId":")" + member + R"(","NickName":"nick-)" + member
            + R"(","GuildId":")" + id + R"("})";
    return R"({"GuildId":")" + id + R"(","Name":"Guild )" + id + R"(","Experience":22000,"Leader":{"UserId":")"
        + members.front() + R"("},"Members":[)" + list + "]" + extra + "}";
}

class ProfilesAndGuildsTest : public Testing::BackendTransportFixture {
protected:
    StatefulBackend Stateful{Server};
    int GuildEvents = 0;

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        UseBase(Stateful.BaseUrl());
        Stateful.SetClock(SERVER_NOW);
        GameManager::EventManager().OnGuildRefreshed.Add(this, [this] { ++GuildEvents; });
    }
    void TearDown() override
    {
        GameManager::EventManager().OnGuildRefreshed.Remove(this);
        BackendTransportFixture::TearDown();
    }

    Backend& TheBackend() { return GameManager::Backend(); }
    Users& TheUsers() { return GameManager::Backend().Users(); }
    Guilds& TheGuilds() { return GameManager::Backend().Guilds(); }

    // Logs in as a fresh install (user-1), in the guild given, and forgets what that asked.
    void LogIn(const std::string& guildId = {})
    {
        Stateful.AddRoute(
            "connectDevice",
            [guildId](StatefulBackend::Call& call, StatefulBackend& backend) {
                StatefulBackend::UserRecord& user = backend.UserForDevice(call.Request.Header("deviceId").value_or(""));
                user.GuildId = guildId;
                return Reply{200, backend.Envelope(200, "\"data\":" + StatefulBackend::Quote(user.UserId))};
            },
            true);
        bool result = false;
        TheBackend().LogIn([&](bool loggedIn) { result = loggedIn; });
        Settle();
        ASSERT_TRUE(result);
        Server.ClearRequests();
        Alerts->Shown.clear();
        Blocker->Blocks = Blocker->Unblocks = 0;
        GuildEvents = 0;
    }
    // Moves the device clock (and so the server clock, its offset kept).
    void Advance(double seconds)
    {
        Now += seconds;
        ++Frame;
    }
    std::vector<std::string> Paths()
    {
        std::vector<std::string> paths;
        for (const RecordedRequest& request : Server.Requests())
            paths.push_back(request.Path);
        return paths;
    }
    void AddProfile(const std::string& id)
    {
        Stateful.SetProfile(id, R"({"UserId":")" + id + R"(","NickName":"nick-)" + id + R"("})");
    }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<SafeUser>>& users)
    {
        std::vector<std::string> ids;
        for (const auto& user : users)
            ids.push_back(user ? user->UserId() : "none");
        return ids;
    }
};

TEST_F(ProfilesAndGuildsTest, AProfileIsCachedForSixHundredSecondsOfServerTime)
{
    LogIn();
    AddProfile("u-2");
    std::vector<std::string> answers;
    auto record = [&](std::shared_ptr<SafeUser> user) { answers.push_back(user ? user->NickName() : "none"); };
    TheUsers().GetProfile("u-2", record, true);
    EXPECT_TRUE(Blocker->Blocked);
    Settle();
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_EQ(answers, std::vector<std::string>{"nick-u-2"});
    EXPECT_EQ(TheUsers().CachedProfileCount(), 1u);

    // 600 s later (inclusive): from the cache, without blocking or a request.
    Server.ClearRequests();
    Advance(600);
    TheUsers().GetProfile("u-2", record, true);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_EQ(Blocker->Blocks, 1);

    // 600.5 s: the expired entry is removed first, then fetched again.
    Advance(0.5);
    Stateful.SetProfile("u-2", R"({"UserId":"u-2","NickName":"renamed"})");
    TheUsers().GetProfile("u-2", record, true);
    EXPECT_EQ(TheUsers().CachedProfileCount(), 0u);
    Settle();
    EXPECT_EQ(answers.back(), "renamed");
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/users/getSafeUser/"});
    EXPECT_EQ(Server.Requests().front().Param("userToGet"), "u-2");
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(ProfilesAndGuildsTest, AProfileFetchWithoutCallbackOrWithoutAnswerCachesNothing)
{
    LogIn();
    AddProfile("u-2");
    TheUsers().GetProfile("u-2", nullptr, true);
    Settle();
    EXPECT_EQ(Server.RequestCount(), 1u) << "the request is still sent";
    EXPECT_EQ(TheUsers().CachedProfileCount(), 0u);

    struct Case {
        const char* Name;
        std::string Id;
        bool WithAlerts;
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"status 200 without a record", "nobody", true, {"ALERT_CANT_GET_PROFILE"}},
        {"status 200 without a record, no alerts", "nobody", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        bool called = false;
        TheUsers().GetProfile(
            c.Id,
            [&](std::shared_ptr<SafeUser> user) {
                called = true;
                EXPECT_EQ(user, nullptr);
            },
            c.WithAlerts);
        Settle();
        EXPECT_TRUE(called);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_EQ(TheUsers().CachedProfileCount(), 0u);
    }
    // A failed status: the connection alert, with alerts only.
    for (bool withAlerts : {true, false}) {
        SCOPED_TRACE(withAlerts);
        Stateful.AddRoute("users/getSafeUser", [](StatefulBackend::Call&, StatefulBackend& backend) {
            return Reply{200, backend.Envelope(500)};
        });
        Alerts->Shown.clear();
        bool called = false;
        TheUsers().GetProfile(
            "u-2", [&](std::shared_ptr<SafeUser> user) { called = !user; }, withAlerts);
        Settle();
        EXPECT_TRUE(called);
        EXPECT_EQ(Alerts->Shown,
            withAlerts ? std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER"} : std::vector<std::string>{});
    }
}

TEST_F(ProfilesAndGuildsTest, ProfilesStartWithTheCachedOnesAndFetchTheRestInOneRequest)
{
    LogIn();
    for (const char* id : {"u-1", "u-2", "u-3", "u-4"})
        AddProfile(id);
    // u-2 and u-4 are cached.
    TheUsers().GetProfiles({"u-2", "u-4"}, nullptr, true);
    Settle();
    ASSERT_EQ(TheUsers().CachedProfileCount(), 2u);
    Server.ClearRequests();

    std::vector<std::string> answer;
    TheUsers().GetProfiles(
        {"u-1", "u-2", "u-3", "u-4"}, [&](auto users) { answer = Ids(users); }, true);
    Settle();
    EXPECT_EQ(answer, (std::vector<std::string>{"u-4", "u-2", "u-1", "u-3"}));
    ASSERT_EQ(Server.RequestCount(), 1u);
    const RecordedRequest asked = Server.Requests().front();
    EXPECT_EQ(asked.Path, "/api/users/getSafeUsers/");
    std::vector<std::string> sent;
    for (const auto& [name, value] : asked.Params)
        sent.push_back(name + "=" + value);
    EXPECT_EQ(sent, (std::vector<std::string>{"usersToGet[]=u-1", "usersToGet[]=u-3"}));

    // Everything cached: at once, in reverse order of the ids, nothing sent, input never blocked.
    Server.ClearRequests();
    Blocker->Blocks = 0;
    TheUsers().GetProfiles(
        {"u-1", "u-2", "u-3"}, [&](auto users) { answer = Ids(users); }, true);
    EXPECT_EQ(answer, (std::vector<std::string>{"u-3", "u-2", "u-1"}));
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_EQ(Blocker->Blocks, 0);

    // Nothing known: the list alert only while nothing was cached, and only with alerts.
    struct Case {
        const char* Name;
        std::vector<std::string> Ids;
        bool WithAlerts;
        std::vector<std::string> Answer;
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"unknown ids", {"x", "y"}, true, {}, {"ALERT_CANT_GET_PROFILES"}},
        {"unknown ids, no alerts", {"x"}, false, {}, {}},
        {"an unknown id beside a cached one", {"x", "u-1"}, true, {"u-1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        answer = {"not called"};
        TheUsers().GetProfiles(
            c.Ids, [&](auto users) { answer = Ids(users); }, c.WithAlerts);
        Settle();
        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
    }
}

TEST_F(ProfilesAndGuildsTest, NicknameAvatarAndFrameChanges)
{
    int avatarEvents = 0;
    int frameEvents = 0;
    GameManager::EventManager().OnAvatarChanged.Add(this, [&] { ++avatarEvents; });
    GameManager::EventManager().OnFrameChanged.Add(this, [&] { ++frameEvents; });
    Settings& settings = GameManager::Settings();

    // Logged out: the nickname answers true and sends nothing; avatar and frame alert.
    settings.SetCurrentNickname("Old");
    EXPECT_TRUE(TheUsers().ChangeNickName("x")) << "not even validated";
    settings.SetCurrentAvatarId(1);
    bool avatarDone = false;
    TheUsers().ChangeCurrentAvatar(
        2, [&] { avatarDone = true; }, false);
    std::vector<bool> frames;
    auto frameResult = [&](bool changed) { frames.push_back(changed); };
    TheUsers().ChangeCurrentFrame(2, frameResult, false);
    EXPECT_TRUE(avatarDone);
    EXPECT_EQ(frames, std::vector<bool>{false});
    EXPECT_EQ(Alerts->Shown,
        (std::vector<std::string>{
            "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN", "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}));
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_EQ(avatarEvents, 0);
    EXPECT_EQ(settings.CurrentNickname(), "Old");

    LogIn();
    // Success: stored, the server keeps it too.
    EXPECT_FALSE(TheUsers().ChangeNickName("ab")) << "too short";
    EXPECT_TRUE(TheUsers().ChangeNickName("NewName"));
    TheUsers().ChangeCurrentAvatar(
        7, [&] { EXPECT_EQ(avatarEvents, 0) << "the callback comes first"; }, false);
    Settle();
    EXPECT_EQ(settings.CurrentNickname(), "NewName");
    EXPECT_EQ(settings.CurrentAvatarId(), 7);
    EXPECT_EQ(avatarEvents, 1);
    EXPECT_EQ(Stateful.FindUser("user-1")->NickName, "NewName");
    EXPECT_EQ(Stateful.FindUser("user-1")->Avatar, 7);

    // Unchanged without force: no request, no event; forced: sent.
    Server.ClearRequests();
    avatarDone = false;
    TheUsers().ChangeCurrentAvatar(
        7, [&] { avatarDone = true; }, false);
    EXPECT_TRUE(avatarDone);
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_EQ(avatarEvents, 1);
    TheUsers().ChangeCurrentAvatar(7, nullptr, true);
    Settle();
    EXPECT_EQ(Server.RequestCount(), 1u);
    EXPECT_EQ(avatarEvents, 2);

    // Refused by the server: the alert, nothing stored, the callback and the event still come.
    for (const char* route : {"users/changeNick", "users/changeAvatar", "users/changeFrame"})
        Stateful.AddRoute(route, [](StatefulBackend::Call&, StatefulBackend& backend) {
            return Reply{200, backend.Envelope(500)};
        });
    Alerts->Shown.clear();
    // Each change is settled before the next: two requests in flight may answer in either order.
    EXPECT_TRUE(TheUsers().ChangeNickName("Other"));
    Settle();
    TheUsers().ChangeCurrentAvatar(8, nullptr, false);
    Settle();
    EXPECT_EQ(settings.CurrentNickname(), "NewName");
    EXPECT_EQ(settings.CurrentAvatarId(), 7);
    EXPECT_EQ(avatarEvents, 3);
    EXPECT_EQ(
        Alerts->Shown, (std::vector<std::string>{"WE_COULDNT_UPDATE_YOUR_NICKNAME", "WE_COULDNT_UPDATE_YOUR_AVATAR"}));
    EXPECT_EQ(Blocker->Blocks, Blocker->Unblocks);

    // A logged-in player who is not VIP: nothing at all, input never blocked, nothing pending.
    Server.ClearRequests();
    frames.clear();
    Alerts->Shown.clear();
    const int blocks = Blocker->Blocks;
    TheUsers().ChangeCurrentFrame(3, frameResult, true);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(Blocker->Blocks, blocks);
    EXPECT_EQ(Network->InFlightCount(), 0u);
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_TRUE(Alerts->Shown.empty());
    EXPECT_EQ(frameEvents, 0);

    // VIP: refused by the server (alert, false), then emulated locally (stored, event, true).
    TheBackend().LoggedInUser()->Data()->VipValidity = Timer::ServerTimestamp() + 3600;
    ASSERT_TRUE(GameManager::Player()->IsVip());
    TheUsers().ChangeCurrentFrame(3, frameResult, false);
    Settle();
    EXPECT_EQ(frames, std::vector<bool>{false});
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_COULDNT_UPDATE_YOUR_FRAME"});
    TheUsers().SetIsEmulatingServerOnFrames(true);
    Server.ClearRequests();
    TheUsers().ChangeCurrentFrame(3, frameResult, false);
    EXPECT_EQ(frames, (std::vector<bool>{false, true}));
    EXPECT_EQ(settings.CurrentFrameId(), 3);
    EXPECT_EQ(frameEvents, 1);
    EXPECT_EQ(Server.RequestCount(), 0u);
    TheUsers().ChangeCurrentFrame(3, frameResult, false);
    EXPECT_EQ(frames, (std::vector<bool>{false, true, false})) << "unchanged without force";

    GameManager::EventManager().OnAvatarChanged.Remove(this);
    GameManager::EventManager().OnFrameChanged.Remove(this);
}

TEST_F(ProfilesAndGuildsTest, AnotherGuildIsCachedForSixtySecondsAndTheOwnOneAlwaysFetched)
{
    Stateful.SetGuild("g-1", GuildJson("g-1", {"user-1", "u-2"}));
    Stateful.SetGuild("g-2", GuildJson("g-2", {"u-5"}));
    LogIn("g-1");
    ASSERT_TRUE(TheGuilds().MyGuild());
    std::vector<std::string> answers;
    auto record = [&](std::shared_ptr<Guild> guild) { answers.push_back(guild ? guild->GuildId() : "none"); };

    TheGuilds().GetGuild("g-2", record, false);
    Settle();
    Advance(59);
    TheGuilds().GetGuild("g-2", record, false);
    EXPECT_EQ(Server.RequestCount(), 1u) << "59 s: from the cache, at once";
    Advance(1);
    TheGuilds().GetGuild("g-2", record, false);
    Settle();
    EXPECT_EQ(Server.RequestCount(), 2u) << "60 s: fetched again";
    TheGuilds().GetGuild("g-2", record, true);
    Settle();
    EXPECT_EQ(Server.RequestCount(), 3u) << "forced";
    EXPECT_EQ(GuildEvents, 0) << "another guild never becomes MyGuild";

    // The own guild: fetched on every call, each answer a new MyGuild.
    const std::shared_ptr<Guild> before = TheGuilds().MyGuild();
    TheGuilds().GetGuild("g-1", record, false);
    Settle();
    TheGuilds().GetGuild("g-1", record, false);
    Settle();
    EXPECT_EQ(Server.RequestCount(), 5u);
    EXPECT_NE(TheGuilds().MyGuild(), before);
    EXPECT_EQ(GuildEvents, 2);
    EXPECT_EQ(answers, (std::vector<std::string>{"g-2", "g-2", "g-2", "g-2", "g-1", "g-1"}));
    EXPECT_EQ(Server.Requests().back().Param("guildId"), "g-1");
    EXPECT_EQ(Blocker->Blocks, 5);
    EXPECT_EQ(Blocker->Unblocks, 5);
    EXPECT_TRUE(Alerts->Shown.empty());

    // RefreshGuild is the forced fetch of the own guild.
    bool refreshed = false;
    TheGuilds().RefreshGuild([&] { refreshed = true; });
    Settle();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(GuildEvents, 3);
}

TEST_F(ProfilesAndGuildsTest, AGuildFetchThatBringsNoGuildAnswersNone)
{
    // Logged out: the alert, none, nothing sent.
    std::vector<std::string> answers;
    auto record = [&](std::shared_ptr<Guild> guild) { answers.push_back(guild ? guild->GuildId() : "none"); };
    TheGuilds().GetGuild("g-1", record, false);
    EXPECT_EQ(answers, std::vector<std::string>{"none"});
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"});
    EXPECT_EQ(Server.RequestCount(), 0u);

    LogIn();
    Stateful.AddRoute("users/guilds/get", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(200)};
    });
    QuorlinLogic::Testing::LogCapture log;
    TheGuilds().GetGuild("g-1", record, false);
    Settle();
    EXPECT_EQ(answers.back(), "none");
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER"});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "guild after ok response is null"));
    EXPECT_EQ(Blocker->Blocks, Blocker->Unblocks);

    Stateful.AddRoute("users/guilds/get", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    Alerts->Shown.clear();
    TheGuilds().GetGuild("g-1", record, false);
    Settle();
    EXPECT_EQ(answers.back(), "none");
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER"});
}

TEST_F(ProfilesAndGuildsTest, AGuildMembersLoginSetsMyGuildAndAnUnloadableGuildDropsIt)
{
    Stateful.SetGuild("g-1", GuildJson("g-1", {"u-9", "user-1"}, R"(,"GuildOfficerIds":["user-1"])"));
    LogIn("g-1");
    ASSERT_TRUE(TheGuilds().MyGuild());
    EXPECT_EQ(TheGuilds().MyGuild()->Name(), "Guild g-1");
    EXPECT_TRUE(Guilds::IsInGuild());
    EXPECT_FALSE(TheGuilds().IsLeader());
    EXPECT_TRUE(TheGuilds().IsOfficer());

    // A guild the server does not know: the login is dropped through the setter.
    TheBackend().ResetState();
    Stateful.UpdateUser("user-1", [](StatefulBackend::UserRecord& user) { user.GuildId = "g-gone"; });
    std::vector<bool> results;
    int userEvents = 0;
    GameManager::EventManager().OnUserRefreshed.Add(this, [&] { ++userEvents; });
    TheBackend().LogIn([&](bool loggedIn) { results.push_back(loggedIn); });
    Settle();
    GameManager::EventManager().OnUserRefreshed.Remove(this);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(TheBackend().IsLoggedIn());
    EXPECT_EQ(TheGuilds().MyGuild(), nullptr);
    EXPECT_EQ(userEvents, 2) << "logged in, then dropped";
}

TEST_F(ProfilesAndGuildsTest, TheEnvelopesGuildRecordRefreshesTheOwnGuildOnce)
{
    Stateful.SetGuild("g-1", GuildJson("g-1", {"user-1", "u-2"}));
    LogIn("g-1");
    std::shared_ptr<Guild> mine = TheGuilds().MyGuild();
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->Members().size(), 2u);
    EXPECT_TRUE(mine->Donations().empty());
    EXPECT_EQ(mine->MyLastDonation(), nullptr);
    EXPECT_TRUE(TheGuilds().IsLeader());

    // Any answer may carry the guild: here the save upload's, with a new member and donations.
    const std::string changed = GuildJson("g-1", {"u-3", "user-1", "u-2"},
        R"(,"Donations":[{"MemberId":"user-1","DonationTimestamp":1799999000,"Exp":10,"IsBoosted":true}])");
    Stateful.AddRoute("users/saveUser", [changed](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(200, R"("data":"true","guild":)" + changed)};
    });
    int membersSeen = 0;
    GameManager::EventManager().OnGuildRefreshed.Add(
        &membersSeen, [&] { membersSeen = static_cast<int>(TheGuilds().MyGuild()->Members().size()); });
    bool saved = false;
    TheBackend().UpdateCloudSave([&](bool ok) { saved = ok; });
    Settle();
    GameManager::EventManager().OnGuildRefreshed.Remove(&membersSeen);
    EXPECT_TRUE(saved);
    EXPECT_EQ(GuildEvents, 1);
    EXPECT_EQ(membersSeen, 3) << "the views follow the new record before the event";
    EXPECT_EQ(TheGuilds().MyGuild(), mine) << "refreshed in place";
    ASSERT_EQ(mine->Donations().size(), 1u);
    ASSERT_TRUE(mine->MyLastDonation());
    EXPECT_TRUE(mine->MyLastDonation()->IsBoosted());
    EXPECT_FALSE(TheGuilds().IsLeader()) << "u-3 leads now";
    EXPECT_EQ(mine->Leader()->UserId(), "u-3");

    // Without an own guild object the record changes nothing.
    TheGuilds().SetMyGuild(nullptr);
    GuildEvents = 0;
    TheBackend().UpdateCloudSave(nullptr);
    Settle();
    EXPECT_EQ(GuildEvents, 0);
    EXPECT_EQ(TheGuilds().MyGuild(), nullptr);
}

} // namespace
} // namespace Velmora
