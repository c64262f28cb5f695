// The guild operations against the stateful backend's guild routes: every operation as leader,
// officer, member and outsider (local refusals send nothing; allowed operations reach the server and
// patch the model), the server's own refusals, the identity check, donations with their costs,
// coins, task and statistic, and the automatic invitation's offer.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/LootRandom.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildAutoInvite.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/support/LogCapture.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::RecordedRequest;
using ::Testing::Reply;
using ::Testing::StatefulBackend;
using ::Testing::StatefulGuilds;
using ::Testing::WireGuild;
using ::Testing::WireMember;

// Installed as the stateful backend's clock in SetUp, and member activity is dated relative to it,
// so server-side times do not depend on when the tests run.
constexpr double SERVER_NOW = 1800000000;

// The order is also an index: a role picks its entry in ROLE_NAMES and in the per-role refusal
// arrays. The enum is unscoped so that it converts to that index without a cast. Reordering or
// inserting a role means changing those arrays in the same way.
enum Role { Leader, Officer, Member, Outsider };
constexpr const char* ROLE_NAMES[] = {"leader", "officer", "member", "outsider"};

// Builds a wire member from an id alone: "u-mem" gets the nickname "nick-u-mem" and was last
// active 60 seconds before the server's clock. Experience stays 0 unless given.
WireMember Person(const std::string& id, double experience = 0)
{
    WireMember member;
    member.UserId = id;
    member.NickName = "nick-" + id;
    member.Experience = experience;
    member.LastActive = SERVER_NOW - 60;
    return member;
}

// The tests share one rhythm: Seed puts server and client into a known state, an operation is
// started with Done or Result as its callback, Settle lets the exchange finish, and then the
// recorded requests, the alerts, the local guild and the server's guild are compared. Nothing may
// be checked before Settle, because the answers arrive through callbacks.
class GuildOperationsTest : public Testing::BackendTransportFixture {
public:
    // Public: the cases' functions reach them through the fixture.
    StatefulBackend Stateful{Server};
    // Built on Stateful, so it must stay declared after it: members are initialized in the order
    // of declaration.
    StatefulGuilds ServerGuilds{Stateful};
    // Counts callbacks of both kinds, those from Done and those from Result. The listing cases
    // raise it from their own lambdas.
    int Calls = 0;
    // The values handed to Result callbacks, in order of arrival. It stays empty for operations
    // that take a Done, so an empty list does not mean that nothing was called back.
    std::vector<bool> Results;

    // The base fixture comes first, then the address, clock and configuration that the log-in
    // relies on. The automatic invitation is switched off before the log-in, and the two
    // invitation tests turn it on themselves after Seed.
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        UseBase(Stateful.BaseUrl());
        Stateful.SetClock(SERVER_NOW);
        Stateful.SetConfig("NetworkConfig", "{}");
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
        bool loggedIn = false;
        // The lambda writes to a local by reference, so Settle has to run before this function
        // returns.
        TheBackend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
    }

protected:
    // Settings, item templates and the loot source are reached through static accessors and would
    // otherwise carry over into the next test. They are put back before the base fixture is torn
    // down.
    void TearDown() override
    {
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        GameManager::Items().Refresh(nullptr);
        LootRandom::SetSource(nullptr);
        BackendTransportFixture::TearDown();
    }

public:
    Backend& TheBackend() { return GameManager::Backend(); }
    Guilds& TheGuilds() { return GameManager::Backend().Guilds(); }
    // A callback for operations that report completion without a value. It raises Calls and leaves
    // Results alone.
    Guilds::Done Done()
    {
        return [this] { ++Calls; };
    }
    // A callback for operations that report success or failure. It raises Calls and also records
    // the value, so a test can tell a failure from a missing answer.
    Guilds::Result Result()
    {
        return [this](bool result) {
            ++Calls;
            Results.push_back(result);
        };
    }

    // g-1 (level 2, free to join) with u-lead leading, u-off as officer, u-mem and the pending
    // applicant u-app; the player user-1 joins it in the role (and leads it instead of u-lead).
    // Beside it g-free (free to join) and g-closed (by application). Then a fresh log-in, the
    // player's wallets filled, and the counters cleared.
    void Seed(Role role)
    {
        // The member counts in the checks come from here: three members plus the player make four.
        // Accepting u-app gives 5, kicking u-mem gives 3, and the player leaving gives 3.
        WireGuild guild;
        guild.GuildId = "g-1";
        guild.Name = "First";
        guild.Description = "The first guild";
        guild.Experience = 22000;
        guild.Members = {Person("u-lead", 500), Person("u-off", 400), Person("u-mem", 300)};
        // The leader is a copy of a member entry, so the member list has to be filled first. For
        // the leader role it is replaced below by the player's own entry.
        guild.Leader = guild.Members.front();
        guild.GuildOfficerIds = {"u-off"};
        guild.PendingApplications = {Person("u-app")};
        // An earlier case may have left the player in a guild, for example after creating or
        // joining one, so the user record starts without a guild for every role.
        Stateful.UpdateUser("user-1", [](StatefulBackend::UserRecord& user) { user.GuildId.clear(); });
        if (role != Outsider) {
            guild.Members.push_back(Person("user-1", 100));
            if (role == Leader)
                guild.Leader = guild.Members.back();
            // The player is added beside u-off, so this role has two officers, still below the
            // limit of three.
            if (role == Officer)
                guild.GuildOfficerIds.push_back("user-1");
        }
        // Seed runs many times within one test. Without this, guilds from earlier cases would pile
        // up and the listing case would not find exactly three.
        ServerGuilds.Clear();
        ServerGuilds.AddGuild(guild);
        WireGuild free;
        free.GuildId = "g-free";
        free.Name = "Free";
        free.Members = {Person("u-9")};
        free.Leader = free.Members.front();
        ServerGuilds.AddGuild(free);
        // A copy of the free guild, with the same single member u-9. Besides id and name it
        // differs only in needing an application.
        WireGuild closed = free;
        closed.GuildId = "g-closed";
        closed.Name = "Closed";
        closed.Settings.IsFreeToJoin = false;
        ServerGuilds.AddGuild(closed);

        // The client is reset and logged in again after the server's guilds are in place, so that
        // its local guild is read from the new data and not kept from the case before.
        TheBackend().ResetState();
        bool loggedIn = false;
        TheBackend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
        // Confirms that the log-in gave the player a guild exactly for the roles that belong to
        // one. A failed assertion here returns from Seed only; the calling test goes on.
        ASSERT_EQ(TheGuilds().MyGuild() != nullptr, role != Outsider);
        // Enough for every paid operation: a donation takes 200000 Watts, or 400000 Watts and 25
        // premium when boosted, and creating a guild takes 500 premium. Tests of too small a
        // balance lower these after seeding.
        GameManager::Pocket().Watts().Initialize(1000000);
        GameManager::Pocket().Premium().Initialize(1000);
        // Clearing comes last, so the log-in's own requests and alerts are not counted. Tests that
        // expect a request count of 0 depend on this order.
        Server.ClearRequests();
        Alerts->Shown.clear();
        Calls = 0;
        Results.clear();
    }
    // Tells whether a request to the route was recorded since the last clearing. Routes are given
    // without the "/api/" prefix, and the path matches with or without a trailing slash.
    bool Asked(const std::string& route)
    {
        for (const RecordedRequest& request : Server.Requests())
            if (request.Path == "/api/" + route || request.Path == "/api/" + route + "/")
                return true;
        return false;
    }
    // Fetches a guild from the server and returns its short form, or null when no guild comes
    // back. The requests are cleared afterwards, so the lookup is not mistaken for traffic of the
    // operation under test; anything recorded before the call is lost too.
    std::shared_ptr<MiniGuild> MiniOf(const std::string& id)
    {
        std::shared_ptr<MiniGuild> mini;
        TheGuilds().GetGuild(
            id, [&](std::shared_ptr<Guild> guild) { mini = guild ? guild->GetAsMini() : nullptr; }, true);
        // Must run before the return, since the callback writes to the local by reference.
        Settle();
        Server.ClearRequests();
        return mini;
    }
    // A profile that carries nothing but the user id, which is enough for handing over leadership
    // and for recording an invitation.
    std::shared_ptr<SafeUser> Profile(const std::string& id)
    {
        auto record = std::make_shared<SafeUserModel>();
        record->UserId = id;
        return std::make_shared<SafeUser>(record);
    }
};

TEST_F(GuildOperationsTest, EveryOperationByRole)
{
    // Per role (leader, officer, member, outsider): none when the request goes out, else the
    // refusal's log or alert text ("" for a silent one).
    using Refusals = std::array<const char*, 4>;
    // Shared by the settings, flag and tag cases, where an outsider gets the same text as an
    // officer or a member.
    const char* notLeaderOrNotIn = "User is not a leader or is not in guild and wanted to change settings of the guild";
    // One operation with its expected outcome for each role. The case table is run as a full cross
    // product with the roles, so a new row covers all four without further code.
    struct Case {
        const char* Name;
        // Written without the "/api/" prefix, which Asked adds.
        const char* Route;
        std::function<void(GuildOperationsTest&)> Run;
        Refusals Refused;
        // Whether a local refusal still calls the callback. It is ignored for roles whose request
        // goes out, since those must be called back exactly once.
        bool CallsBackWhenRefused;
        // Checked after the answer for the roles whose request went out.
        std::function<void(GuildOperationsTest&, Role)> Check;
    };
    // Read the refusal arrays by position. In "kick an officer", for example, the leader's entry
    // is null, so the request goes out, while an officer is told that only a leader may do it, and
    // members and outsiders get the general kick refusal.
    const Case cases[] = {
        {"invite", "users/mailbox/inviteToGuild",
            [](GuildOperationsTest& t) { t.TheGuilds().InviteUserToGuild("u-new", t.Result()); },
            {nullptr, nullptr, "user is not a leader, only leaders can send invites",
                "user is not a leader, only leaders can send invites"},
            false, [](GuildOperationsTest& t, Role) { EXPECT_EQ(t.Results, std::vector<bool>{true}); }},
        {"accept", "users/guilds/acceptMember",
            [](GuildOperationsTest& t) { t.TheGuilds().AcceptMember("u-app", t.Done()); },
            {nullptr, nullptr, "user is not a leader and is not officer but could accept a member",
                "user is not a leader and is not officer but could accept a member"},
            false, [](GuildOperationsTest& t, Role) { EXPECT_EQ(t.TheGuilds().MyGuild()->Members().size(), 5u); }},
        {"dismiss", "users/guilds/dismissMember",
            [](GuildOperationsTest& t) { t.TheGuilds().DismissMember("u-app", t.Done()); },
            {nullptr, nullptr, "user is not a leader and is not officer but could dismiss a member",
                "user is not a leader and is not officer but could dismiss a member"},
            false,
            [](GuildOperationsTest& t, Role) {
                // Both sides are checked: the local guild was patched from the answer, and the
                // server's record really changed.
                EXPECT_TRUE(t.TheGuilds().MyGuild()->PendingApplications().empty());
                EXPECT_TRUE(t.ServerGuilds.FindGuild("g-1")->PendingApplications.empty());
            }},
        {"kick a member", "users/guilds/kick",
            [](GuildOperationsTest& t) { t.TheGuilds().KickMember("u-mem", t.Done()); },
            {nullptr, nullptr, "user is not a leader and is not officer but could kick a member",
                "user is not a leader and is not officer but could kick a member"},
            true, [](GuildOperationsTest& t, Role) { EXPECT_EQ(t.TheGuilds().MyGuild()->Members().size(), 3u); }},
        {"kick an officer", "users/guilds/kick",
            [](GuildOperationsTest& t) { t.TheGuilds().KickMember("u-off", t.Done()); },
            {nullptr, "user is not a leader but could kick a officer",
                "user is not a leader and is not officer but could kick a member",
                "user is not a leader and is not officer but could kick a member"},
            true,
            [](GuildOperationsTest& t, Role) { EXPECT_FALSE(t.TheGuilds().MyGuild()->IsUserAnOfficer("u-off")); }},
        {"kick the leader", "users/guilds/kick",
            [](GuildOperationsTest& t) {
                // Under the leader role this is the player himself, under officer and member it is
                // u-lead. An outsider has no local guild to ask, so the id is given directly.
                t.TheGuilds().KickMember(
                    t.TheGuilds().MyGuild() ? t.TheGuilds().MyGuild()->Leader()->UserId() : "u-lead", t.Done());
            },
            {"Can't kick leader", "Can't kick leader",
                "user is not a leader and is not officer but could kick a member",
                "user is not a leader and is not officer but could kick a member"},
            true, nullptr},
        {"rename", "users/guilds/changeName",
            [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildName("New Name", t.Done()); },
            {nullptr, "user is not a leader but could change the name",
                "user is not a leader but could change the name", "User is not in guild, he can't change name"},
            true,
            [](GuildOperationsTest& t, Role) {
                EXPECT_EQ(t.TheGuilds().MyGuild()->Name(), "New Name");
                EXPECT_EQ(t.ServerGuilds.FindGuild("g-1")->Name, "New Name");
            }},
        {"describe", "users/guilds/changeDescription",
            [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildDescription("A new text", t.Done()); },
            {nullptr, "user is not a leader but could change a desc", "user is not a leader but could change a desc",
                "User is not in guild, he can't change description"},
            true,
            [](GuildOperationsTest& t, Role) { EXPECT_EQ(t.TheGuilds().MyGuild()->Description(), "A new text"); }},
        {"settings", "users/guilds/changeSettings",
            [](GuildOperationsTest& t) {
                // Both values differ from the seeded settings (free to join, minimum level 0); an
                // unchanged pair would be refused locally before anything is sent.
                t.TheGuilds().ChangeGuildSettings({false, 3}, t.Done());
            },
            {nullptr, notLeaderOrNotIn, notLeaderOrNotIn, notLeaderOrNotIn}, true,
            [](GuildOperationsTest& t, Role) {
                // One value is read from the local guild and the other from the server, so between
                // them the two lines cover both sides of the change.
                EXPECT_EQ(t.TheGuilds().MyGuild()->Settings().MinLevel(), 3);
                EXPECT_FALSE(t.ServerGuilds.FindGuild("g-1")->Settings.IsFreeToJoin);
            }},
        {"flag", "users/guilds/changeFlag",
            [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildFlag(2, 3, t.Done()); },
            {nullptr, notLeaderOrNotIn, notLeaderOrNotIn, notLeaderOrNotIn}, true,
            [](GuildOperationsTest& t, Role) {
                // The two arguments are distinct numbers, so swapping symbol and background
                // anywhere on the way would show: the symbol must arrive as 2 and the background
                // as 3.
                EXPECT_EQ(t.TheGuilds().MyGuild()->FlagSymb(), 2);
                EXPECT_EQ(t.ServerGuilds.FindGuild("g-1")->FlagBg, 3);
            }},
        {"tag", "users/guilds/changeTag", [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildTag("NEW", t.Done()); },
            {nullptr, notLeaderOrNotIn, notLeaderOrNotIn, notLeaderOrNotIn}, true,
            [](GuildOperationsTest& t, Role) { EXPECT_EQ(t.TheGuilds().MyGuild()->Tag(), "NEW"); }},
        {"hand over", "users/guilds/assignLeader",
            [](GuildOperationsTest& t) { t.TheGuilds().AssignNewLeader(t.Profile("u-off"), t.Result()); },
            {nullptr, "User is not a leader or is not in guild and wanted to change leader of the guild",
                "User is not a leader or is not in guild and wanted to change leader of the guild",
                "Can't change guild leader myGuild is null"},
            true,
            [](GuildOperationsTest& t, Role) {
                // Handing over changes two things at once: u-off becomes leader, and leaves the
                // officer list in the same step. The player loses the leader's rights locally
                // without a new log-in.
                EXPECT_EQ(t.Results, std::vector<bool>{true});
                EXPECT_FALSE(t.TheGuilds().IsLeader()) << "the former leader";
                EXPECT_EQ(t.TheGuilds().MyGuild()->Leader()->UserId(), "u-off");
                EXPECT_FALSE(t.TheGuilds().MyGuild()->IsUserAnOfficer("u-off")) << "off the officer list";
                EXPECT_EQ(t.ServerGuilds.FindGuild("g-1")->Leader.UserId, "u-off");
            }},
        {"appoint", "users/guilds/assignOfficerRole",
            [](GuildOperationsTest& t) { t.TheGuilds().AssignOfficerRole("u-mem", t.Result()); },
            {nullptr, "User is not a leader or is not in guild", "User is not a leader or is not in guild",
                "Can't assign new officer myGuild is null"},
            true, [](GuildOperationsTest& t, Role) { EXPECT_TRUE(t.TheGuilds().MyGuild()->IsUserAnOfficer("u-mem")); }},
        {"remove an officer", "users/guilds/removeOfficerRole",
            [](GuildOperationsTest& t) { t.TheGuilds().RemoveOfficerRole("u-off", t.Result()); },
            {nullptr, "User is not a leader or is not in guild", "User is not a leader or is not in guild",
                "Can't remove officer myGuild is null"},
            true,
            [](GuildOperationsTest& t, Role) { EXPECT_FALSE(t.TheGuilds().MyGuild()->IsUserAnOfficer("u-off")); }},
        {"skill", "users/guilds/upgradeSkill",
            [](GuildOperationsTest& t) { t.TheGuilds().UpgradeSkill(GuildSkillType::EnergyIncome, t.Result()); },
            {nullptr, "User is not a leader or is not in guild and wanted to upgrade guild skill",
                "User is not a leader or is not in guild and wanted to upgrade guild skill", ""},
            true,
            [](GuildOperationsTest& t, Role) {
                // The seeded guild has no skills, so the first upgrade goes from 0 to 1 and gives
                // the server its single skill entry.
                EXPECT_EQ(t.TheGuilds().MyGuild()->GetSkillByType(GuildSkillType::EnergyIncome)->CurrentLevel(), 1);
                EXPECT_EQ(t.ServerGuilds.FindGuild("g-1")->GuildSkills.size(), 1u);
            }},
        {"participation", "users/guilds/guildChangeAutoInviteSetting",
            [](GuildOperationsTest& t) { t.TheBackend().GuildAutoInvite().SetNewAutoInviteSetting(false, t.Done()); },
            {nullptr, nullptr, "", ""}, false,
            [](GuildOperationsTest& t, Role) {
                // The switch belongs to the guild and not to the player, so it has to change in
                // the local guild and in the server's record.
                EXPECT_FALSE(t.TheGuilds().MyGuild()->IsAcceptingAutoInvite());
                EXPECT_FALSE(t.ServerGuilds.FindGuild("g-1")->IsAcceptingAutoInvite);
            }},
        {"leave", "users/guilds/leave", [](GuildOperationsTest& t) { t.TheGuilds().LeaveGuild(t.Done()); },
            {nullptr, nullptr, nullptr, "User is not in guild so he cannot leave"}, true,
            [](GuildOperationsTest& t, Role) {
                // The local guild is dropped altogether, while on the server the guild lives on
                // with its other three members. The same holds when the leader leaves.
                EXPECT_EQ(t.TheGuilds().MyGuild(), nullptr);
                EXPECT_FALSE(Guilds::IsInGuild());
                EXPECT_EQ(t.ServerGuilds.FindGuild("g-1")->Members.size(), 3u);
            }},
        {"donate (the server refuses outsiders)", "users/guilds/donate",
            [](GuildOperationsTest& t) { t.TheGuilds().DonateGuild(false, t.Result()); },
            {nullptr, nullptr, nullptr, nullptr}, true,
            [](GuildOperationsTest& t, Role role) {
                // Nothing stops an outsider locally, so the request goes out for every role and
                // the refusal arrives as a false result.
                EXPECT_EQ(t.Results, std::vector<bool>{role != Outsider});
                if (role != Outsider) {
                    EXPECT_EQ(t.TheGuilds().MyGuild()->Donations().size(), 1u);
                }
            }},
        {"create", "users/guilds/create",
            [](GuildOperationsTest& t) {
                // The empty braces stand for default guild settings.
                t.TheGuilds().CreateGuild("Fresh Guild", "A new guild", "FG", 1, 2, {}, t.Done());
            },
            {"User is already in guild, he can't create 2nd guild",
                "User is already in guild, he can't create 2nd guild",
                "User is already in guild, he can't create 2nd guild", nullptr},
            true,
            [](GuildOperationsTest& t, Role) {
                // Asserted first because the next lines dereference the guild; on failure it
                // leaves this lambda only.
                ASSERT_TRUE(t.TheGuilds().MyGuild());
                EXPECT_EQ(t.TheGuilds().MyGuild()->Name(), "Fresh Guild");
                EXPECT_TRUE(t.TheGuilds().IsLeader());
                // Creation costs 500 premium out of the seeded 1000.
                EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 500);
            }},
        {"join (the server refuses members)", "users/guilds/join",
            [](GuildOperationsTest& t) { t.TheGuilds().JoinGuild(t.MiniOf("g-free"), t.Done()); },
            {nullptr, nullptr, nullptr, nullptr}, true,
            [](GuildOperationsTest& t, Role role) {
                // Members are not stopped locally either. The request goes out, the server refuses
                // it, and the player's guild id stays g-1.
                EXPECT_EQ(t.TheBackend().LoggedInUser()->GuildId(), role == Outsider ? "g-free" : "g-1");
            }},
        {"apply", "users/guilds/apply",
            [](GuildOperationsTest& t) { t.TheGuilds().ApplyToGuild(t.MiniOf("g-closed"), t.Done()); },
            {nullptr, nullptr, nullptr, nullptr}, true,
            [](GuildOperationsTest& t, Role role) {
                // An application is recorded on the logged-in user only for the outsider; for the
                // other roles the request is sent but leaves no application behind.
                EXPECT_EQ(t.TheBackend().LoggedInUser()->GuildApplications().has_value(), role == Outsider);
            }},
        {"list", "users/guilds/getGuilds",
            [](GuildOperationsTest& t) {
                // The checks sit inside the callback, because the list is handed over there and
                // kept nowhere else. Three guilds are expected whatever the role, led by g-1 with
                // its experience of 22000.
                t.TheGuilds().ListGuilds(false, true, false, "", [&t](auto list) {
                    ++t.Calls;
                    ASSERT_TRUE(list);
                    EXPECT_EQ(list->size(), 3u);
                    EXPECT_EQ(list->front()->GuildId(), "g-1") << "most experienced first";
                });
            },
            {nullptr, nullptr, nullptr, nullptr}, true, nullptr},
    };
    // Every pair of case and role gets its own Seed, so an operation that changes the guild, such
    // as leaving or handing over, cannot influence the next pair.
    for (const Case& c : cases)
        for (Role role : {Leader, Officer, Member, Outsider}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + ROLE_NAMES[role]);
            Seed(role);
            // Created after Seed, so messages from the log-in cannot be mistaken for the refusal.
            QuorlinLogic::Testing::LogCapture log;
            c.Run(*this);
            Settle();
            const char* refusal = c.Refused[role];
            // The central rule: a request is sent exactly when no refusal is listed for the role.
            EXPECT_EQ(Asked(c.Route), refusal == nullptr);
            if (refusal) {
                EXPECT_EQ(Calls, c.CallsBackWhenRefused ? 1 : 0);
                // An empty text marks a silent refusal: there is no message to look for, only the
                // missing request and the callback count.
                if (*refusal) {
                    EXPECT_TRUE(log.Contains(refusal)) << refusal;
                }
            } else {
                EXPECT_EQ(Calls, 1) << "called back once";
                if (c.Check)
                    c.Check(*this, role);
            }
            // Each block of the interface must be matched by an unblock, whether the operation was
            // refused, answered or failed. The counters run on across cases, so one lost unblock
            // keeps failing from there on.
            EXPECT_EQ(Blocker->Blocks, Blocker->Unblocks);
        }
}

TEST_F(GuildOperationsTest, TheServersOwnRefusalsPatchNothing)
{
    // The server demoted the player while the local guild still shows the leader.
    Seed(Leader);
    // The front member is u-lead. The client is not told, so its own leader check still passes and
    // the decision falls to the server.
    ServerGuilds.UpdateGuild("g-1", [](WireGuild& guild) { guild.Leader = guild.Members.front(); });
    TheGuilds().ChangeGuildName("Renamed", Done());
    Settle();
    EXPECT_TRUE(Asked("users/guilds/changeName"));
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_PROBLEM_WITH_CHANGING_GUILD_NAME"});
    // The name must not be changed ahead of the answer: after a refusal the local guild still has
    // the old one.
    EXPECT_EQ(TheGuilds().MyGuild()->Name(), "First");
    EXPECT_EQ(Calls, 1);

    // A fourth officer, the leader kicked by an officer: refused by the server as well.
    Seed(Leader);
    // The local guild still lists u-off as its one officer, so the local limit of three does not
    // stop the request.
    ServerGuilds.UpdateGuild("g-1", [](WireGuild& guild) { guild.GuildOfficerIds = {"u-off", "u-mem", "u-lead"}; });
    TheGuilds().AssignOfficerRole("u-app", Result());
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{false});

    // A request whose device id does not match its user id: the 403 envelope fails it.
    Seed(Leader);
    // Changed only after the log-in, so the session is valid and just this one request carries the
    // wrong device.
    Device->Id = "device-other";
    TheGuilds().ChangeGuildDescription("Not mine at all", Done());
    Settle();
    // Put back after Settle has sent the request, so the mismatch does not reach anything that
    // follows.
    Device->Id = "device-1";
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_PROBLEM_WITH_CHANGING_GUILD_DESC"});
    EXPECT_EQ(TheGuilds().MyGuild()->Description(), "The first guild");
    EXPECT_EQ(ServerGuilds.FindGuild("g-1")->Description, "The first guild");
}

// These refusals do not even call back, unlike the local refusals of officer limit, tag length and
// unchanged values, which do so once. Code that waits for the callback would wait in vain here.
TEST_F(GuildOperationsTest, KeptAsWrittenRefusalsSendNothingAndBlockNothing)
{
    struct Case {
        const char* Name;
        Role As;
        std::function<void(GuildOperationsTest&)> Run;
    };
    const Case cases[] = {
        {"a list while logged out", Member,
            [](GuildOperationsTest& t) {
                t.TheBackend().SetLoggedInUser(nullptr);
                t.TheGuilds().ListGuilds(false, false, false, "", [&t](auto) { ++t.Calls; });
            }},
        {"an invitation already sent", Leader,
            [](GuildOperationsTest& t) {
                // The invitation is entered in the local guild only, so the refusal has to come
                // from the client's own list and not from the server.
                t.TheGuilds().MyGuild()->UpdateGuildInvitationsWithNewUserInvitation(*t.Profile("u-new"));
                t.TheGuilds().InviteUserToGuild("u-new", t.Result());
            }},
        {"a creation without enough premium", Outsider,
            [](GuildOperationsTest& t) {
                // One below the 500 that creating a guild costs.
                GameManager::Pocket().Premium().Initialize(499);
                t.TheGuilds().CreateGuild("Fresh Guild", "A new guild", "FG", 0, 0, {}, t.Done());
            }},
        {"a participation switch by a member", Member,
            [](GuildOperationsTest& t) { t.TheBackend().GuildAutoInvite().SetNewAutoInviteSetting(true, t.Done()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Seed(c.As);
        // Reset after Seed, since the log-in may have blocked the interface. A refusal must not
        // block at all, not even for a moment.
        Blocker->Blocks = 0;
        c.Run(*this);
        Settle();
        EXPECT_EQ(Server.RequestCount(), 0u);
        EXPECT_EQ(Calls, 0);
        EXPECT_EQ(Blocker->Blocks, 0);
    }

    // A failed leave calls nothing back.
    Seed(Member);
    // The transport succeeds with 200 and the failure is in the envelope's own status, so this
    // exercises the client's reading of the envelope and not a connection error.
    Stateful.AddRoute("users/guilds/leave", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    TheGuilds().LeaveGuild(Done());
    Settle();
    EXPECT_EQ(Calls, 0);
    // The player is still in the guild locally, in line with the server, which removed nobody.
    EXPECT_TRUE(TheGuilds().MyGuild());
}

// The refusals here come from rules about values, not about roles, so every case runs as leader.
// States that are awkward to reach through operations are written straight into the client's guild
// data.
TEST_F(GuildOperationsTest, TheOfficerLimitAndTheTagLengthAreCheckedLocally)
{
    struct Case {
        const char* Name;
        std::function<void(GuildOperationsTest&)> Run;
        // The runner accepts the text in either place, so a case does not say which of the two it
        // expects.
        const char* Refusal; // an alert "KEY:argument" or a log text
    };
    const Case cases[] = {
        {"a fourth officer",
            [](GuildOperationsTest& t) {
                // Three officers fill the limit. Only the client's copy is changed, so a missing
                // local check would show up as a request.
                t.TheGuilds().MyGuild()->Data()->GuildOfficerIds = std::vector<std::string>{"u-off", "u-mem", "u-lead"};
                t.TheGuilds().AssignOfficerRole("u-app", t.Result());
            },
            "Can't assign new officer, the officer limit has been reached"},
        {"an officer again", [](GuildOperationsTest& t) { t.TheGuilds().AssignOfficerRole("u-off", t.Result()); },
            "User is already an officer"},
        {"removing a member who is no officer",
            [](GuildOperationsTest& t) { t.TheGuilds().RemoveOfficerRole("u-mem", t.Result()); },
            "User is not an officer"},
        {"handing over to oneself",
            [](GuildOperationsTest& t) { t.TheGuilds().AssignNewLeader(t.Profile("user-1"), t.Result()); },
            "Skipping request current user want to change guild leader for himself"},
        {"a tag of 7", [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildTag("SEVENCH", t.Done()); },
            "ALERT_MAX_GUILD_TAG_CHAR:6"},
        {"an empty tag", [](GuildOperationsTest& t) { t.TheGuilds().ChangeGuildTag("", t.Done()); },
            "ALERT_MAX_GUILD_TAG_CHAR:6"},
        {"unchanged settings",
            [](GuildOperationsTest& t) {
                // Exactly what the seeded guild already has: free to join with minimum level 0.
                t.TheGuilds().ChangeGuildSettings({true, 0}, t.Done());
            },
            "Settings are not changed"},
        {"a skill at its maximum",
            [](GuildOperationsTest& t) {
                // Level 20 is the skill's maximum, so the upgrade is refused for the level itself.
                t.TheGuilds().MyGuild()->Data()->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
                    std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::EnergyIncome, 20})};
                t.TheGuilds().UpgradeSkill(GuildSkillType::EnergyIncome, t.Result());
            },
            "ALERT_MAX_GUILD_SKILL_LEVEL"},
        {"no skill point left",
            [](GuildOperationsTest& t) {
                // The points come from the guild's level and are shared between skills. In this
                // level 2 guild, two levels in one skill use them up, so a different skill at
                // level 0 cannot be raised either.
                t.TheGuilds().MyGuild()->Data()->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
                    std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::PowderIncome, 2})};
                t.TheGuilds().UpgradeSkill(GuildSkillType::EnergyIncome, t.Result());
            },
            "Guild skill cannot be upgraded right now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Seed(Leader);
        QuorlinLogic::Testing::LogCapture log;
        c.Run(*this);
        Settle();
        EXPECT_EQ(Server.RequestCount(), 0u);
        EXPECT_EQ(Calls, 1);
        // Cases with a Done leave the list empty, and those with a Result must have received a
        // single false.
        EXPECT_TRUE(Results.empty() || Results == std::vector<bool>{false});
        // Only the first alert is compared, with its argument attached after a colon, so the tag
        // cases also fix the maximum of 6 that the player is shown.
        const bool alerted = !Alerts->Shown.empty() && Alerts->Shown.front() == c.Refusal;
        EXPECT_TRUE(alerted || log.Contains(c.Refusal)) << c.Refusal;
    }
    // A tag of 6 goes out with the default maximum.
    Seed(Leader);
    TheGuilds().ChangeGuildTag("SIXCHR", Done());
    Settle();
    EXPECT_EQ(TheGuilds().MyGuild()->Tag(), "SIXCHR");
}

TEST_F(GuildOperationsTest, DonationsSpendGrantAndCountOnlyAfterSuccess)
{
    // Installs a fresh template set with or without the coin. Without it the set is empty, not
    // null. TearDown removes the set again.
    auto useCoinTemplate = [](bool present) {
        auto templates = std::make_shared<ItemTemplates>();
        if (present) {
            auto coin = std::make_shared<ItemModel>();
            // The same id is used below to read the player's coins from the inventory.
            coin->Id = 47;
            templates->Items.push_back(coin);
        }
        GameManager::Items().Refresh(templates);
    };
    // The amounts of Watts and Gems are balances after the donation, while Coins and Statistic are
    // increases.
    struct Case {
        const char* Name;
        bool Extra;
        bool CoinTemplate;
        double Watts;
        double Gems;
        double Coins;
        std::uint32_t Statistic;
    };
    // A normal donation leaves 800000 of 1000000 Watts, touches no premium and gives 5 coins. The
    // boosted one leaves 600000 Watts and 975 of 1000 premium and gives 25 coins, yet still counts
    // as one donation in the statistic.
    const Case cases[] = {
        {"normal", false, true, 1000000 - 200000, 1000, 5, 1},
        {"extra", true, true, 1000000 - 400000, 975, 25, 1},
        {"no coin template: no coins, no statistic", false, false, 1000000 - 200000, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Seed(Member);
        useCoinTemplate(c.CoinTemplate);
        Player& player = *GameManager::Player();
        // The values before the donation are kept and only differences are compared, so what
        // earlier cases left on the player does not matter.
        const std::uint32_t donationsBefore = player.NumberOfGuildDonations;
        const double coinsBefore = player.GetInventory().GetAmount(47);
        // The progress may not exist yet before a donation and then counts as 0. Afterwards it
        // must exist, which is asserted before it is read.
        const double taskBefore = player.DailyTasksProgress ? (*player.DailyTasksProgress)[TaskType::Donate] : 0;
        TheGuilds().DonateGuild(c.Extra, Result());
        Settle();
        EXPECT_EQ(Results, std::vector<bool>{true});
        EXPECT_EQ(GameManager::Pocket().Watts().Amount(), c.Watts);
        EXPECT_EQ(GameManager::Pocket().Premium().Amount(), c.Gems);
        EXPECT_EQ(player.GetInventory().GetAmount(47) - coinsBefore, c.Coins);
        EXPECT_EQ(player.NumberOfGuildDonations - donationsBefore, c.Statistic);
        ASSERT_TRUE(player.DailyTasksProgress);
        EXPECT_EQ((*player.DailyTasksProgress)[TaskType::Donate] - taskBefore, 1) << "the task counts in every case";
        ASSERT_TRUE(TheGuilds().MyGuild()->MyLastDonation());
        // The boost has to survive the round trip, so that the guild's record shows which kind of
        // donation it was.
        EXPECT_EQ(TheGuilds().MyGuild()->MyLastDonation()->IsBoosted(), c.Extra);
        // Right after a donation the full cooldown of 7200 seconds, two hours, is left.
        EXPECT_EQ(TheGuilds().SecondsLeftToNextDonate(), 7200);
        EXPECT_FALSE(TheGuilds().IsAbleToDonate());
    }

    // A second donation inside the cooldown is refused by the server (the client would not offer it).
    Alerts->Shown.clear();
    Results.clear();
    // There is deliberately no Seed before this: the player has just donated in the last case, and
    // the client sends the request without checking the cooldown itself.
    TheGuilds().DonateGuild(false, Result());
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{false});
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER"});

    // Status 500: nothing spent. Not enough Watts or gems: nothing sent.
    Seed(Member);
    // The replaced route stays in force for the rest of this test, the balance checks below
    // included.
    Stateful.AddRoute("users/guilds/donate", [](StatefulBackend::Call&, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(500)};
    });
    TheGuilds().DonateGuild(true, Result());
    Settle();
    // A boosted donation would have taken 400000 Watts and 25 premium. Both are untouched, so the
    // cost is taken only after the server has agreed.
    EXPECT_EQ(GameManager::Pocket().Watts().Amount(), 1000000);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 1000);
    for (bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "gems" : "Watts");
        Server.ClearRequests();
        Alerts->Shown.clear();
        // Each pass is short by exactly one unit of a single currency: 199999 of 200000 Watts,
        // then 24 of 25 premium with plenty of Watts.
        GameManager::Pocket().Watts().Initialize(extra ? 1000000 : 199999);
        GameManager::Pocket().Premium().Initialize(extra ? 24 : 1000);
        Results.clear();
        TheGuilds().DonateGuild(extra, Result());
        Settle();
        EXPECT_EQ(Results, std::vector<bool>{false});
        // Needed beside the false result, because the replaced route would also end in false; only
        // the missing request proves that the refusal was local.
        EXPECT_FALSE(Asked("users/guilds/donate"));
        EXPECT_EQ(Alerts->Shown.size(), 1u) << "the currency's not-enough alert";
    }
}

TEST_F(GuildOperationsTest, TheAutomaticInvitationOffersAFetchedCandidateOnce)
{
    // A player of level 5 (the unlock level) without a guild, switch on.
    TheConfig().LevelThresholds = std::vector<std::uint64_t>(40, 10);
    ThePlayer().Experience = 40;
    Seed(Outsider);
    // Switched on after Seed, so the log-in itself runs with the automatic invitation off.
    GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
    std::vector<std::string> offered;
    // The listener holds a reference to a local list, so it must be removed under the same key
    // before the test ends.
    GameManager::EventManager().OnShowGuildAutoInvite.Add(
        this, [&](const std::shared_ptr<Guild>& guild) { offered.push_back(guild->GuildId()); });
    GuildAutoInvite& invite = TheBackend().GuildAutoInvite();

    // No candidates yet: they are fetched (free to join only, not full), nothing is offered.
    invite.TryShowAutoInvitation();
    Settle();
    EXPECT_TRUE(Asked("users/guilds/getGuilds"));
    EXPECT_EQ(Server.Requests().front().Param("withFull"), "False");
    ASSERT_TRUE(invite.Candidates());
    EXPECT_EQ(invite.Candidates()->size(), 2u) << "g-1 and g-free; g-closed is not free to join";
    EXPECT_TRUE(offered.empty());

    // Then one picked by the loot source is fetched and offered, and leaves the candidates.
    LootRandom::SetSource([](std::int64_t, std::int64_t max) { return max; });
    // Read before the call, because an offered guild leaves the list.
    const std::string picked = invite.Candidates()->back()->GuildId();
    invite.TryShowAutoInvitation();
    Settle();
    EXPECT_EQ(offered, std::vector<std::string>{picked});
    EXPECT_EQ(invite.Candidates()->size(), 1u);

    // Declining the other empties the list; the next try fetches again and skips the declined.
    auto declined = std::make_shared<GuildModel>();
    // The guild made for declining carries only an id, so declined guilds are recognized by id and
    // not by object.
    declined->GuildId = invite.Candidates()->front()->GuildId();
    invite.AddToDeclined(std::make_shared<Guild>(declined));
    EXPECT_TRUE(invite.Candidates()->empty());
    // This call finds the list empty and so only fetches again.
    invite.TryShowAutoInvitation();
    Settle();
    ASSERT_TRUE(invite.Candidates());
    // The server has two suitable guilds and one is declined, leaving one. It is the guild offered
    // before: being offered does not exclude a guild from later fetches, being declined does.
    EXPECT_EQ(invite.Candidates()->size(), 1u);
    EXPECT_EQ(invite.Candidates()->front()->GuildId(), picked);
    GameManager::EventManager().OnShowGuildAutoInvite.Remove(this);
}

// Runs the same offers twice from the same seed and compares the two sequences, so the pick must
// depend on nothing but the loot source and the candidate order.
TEST_F(GuildOperationsTest, TheOfferedGuildRepeatsUnderAFixedSeed)
{
    TheConfig().LevelThresholds = std::vector<std::uint64_t>(40, 10);
    ThePlayer().Experience = 40;
    std::vector<std::string> offered;
    GameManager::EventManager().OnShowGuildAutoInvite.Add(
        this, [&](const std::shared_ptr<Guild>& guild) { offered.push_back(guild->GuildId()); });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Seed(Outsider);
        // Four more guilds, free to join by default, beside g-1 and g-free make the six candidates
        // asserted below. They are added after the log-in, which is early enough because
        // candidates are fetched later.
        for (const char* id : {"g-a", "g-b", "g-c", "g-d"}) {
            WireGuild extra;
            extra.GuildId = id;
            extra.Name = id;
            extra.Members = {Person(std::string("lead-") + id)};
            extra.Leader = extra.Members.front();
            ServerGuilds.AddGuild(extra);
        }
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        GuildAutoInvite& invite = TheBackend().GuildAutoInvite();
        // The first run ends with three candidates left over. They have to go, or the next call
        // would offer one of them instead of fetching.
        invite.ResetState();
        invite.TryShowAutoInvitation(); // fetches the candidates
        Settle();
        ASSERT_TRUE(invite.Candidates());
        ASSERT_EQ(invite.Candidates()->size(), 6u);
        // Seeded after the fetch and directly before the picks, so both runs start drawing at the
        // same point of the sequence.
        LootRandom::Seed(20261229);
        // Each try takes its guild out of the list, so a run draws from six, then five, then four
        // candidates.
        for (int i = 0; i < 3; ++i) {
            invite.TryShowAutoInvitation();
            Settle();
        }
    }
    GameManager::EventManager().OnShowGuildAutoInvite.Remove(this);
    // Asserted, not just expected, because the slices below need six entries: three from each run.
    ASSERT_EQ(offered.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(offered.begin(), offered.begin() + 3),
        std::vector<std::string>(offered.begin() + 3, offered.end()));
}

} // namespace
} // namespace Velmora
