// The guild screens against the stateful backend: the role gates of the guild popup, donating and
// its pending state, the members list's rows, the edit chain, the guild list, the skills views, the
// automatic invitation timer and the guild house entry.
#include <gtest/gtest.h>

#include "GuildScreensFixture.hpp"
#include "client/ui/guild/GuildCreateChangePopup.hpp"
#include "client/ui/guild/GuildEmblem.hpp"
#include "client/ui/guild/GuildMembersList.hpp"
#include "client/ui/guild/GuildPopup.hpp"
#include "client/ui/guild/GuildSkillsViews.hpp"
#include "client/ui/guild/GuildsListPopup.hpp"
#include "client/ui/kit/LayoutCheck.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/EventManager.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {
namespace {

using GuildScreensTest = Testing::GuildScreensTest;
using QuorlinLogic::GameManager;
using ::Testing::WireGuild;

// ---- Pieces without a server

TEST(GuildEmblemTest, IndexesAreClampedBySetupAndWrapWhenStepped)
{
    Platform::FrameHost host;
    // Makes this host the global current one that Platform::FrameHost::Current() returns. It is a
    // local object, so the last line of the test clears the pointer again before the host is
    // destroyed.
    host.MakeCurrent();
    Platform::SceneObject* root = host.CreateObject("Root");
    root->AddComponent<Platform::RectTransform>();
    GuildEmblemBehaviour* emblem = CreateEmblem(*root);
    // The counts are read at run time, so the table writes the last index as count minus one and
    // keeps working when choices are added. The fixed indexes still need room: symbol 4 and
    // background 3 must exist, or Setup would clamp them and those rows would fail.
    const int bgs = GuildEmblemBackgroundCount();
    const int symbols = GuildEmblemSymbolCount();
    // Step is a pointer to the stepping method under test; null means the row checks Setup alone.
    // The want fields hold both indexes, so a row also proves that stepping one leaves the other
    // as it was: Setup(0, 4) followed by PrevBg gives the last background and still symbol 4.
    struct Case {
        const char* Name;
        int Bg, Symb;
        void (GuildEmblemBehaviour::*Step)();
        int WantBg, WantSymb;
    } cases[] = {
        {"a stored index beyond the choices shows the last", 99, 99, nullptr, bgs - 1, symbols - 1},
        {"a negative index shows the first", -3, -1, nullptr, 0, 0},
        {"previous background from the first wraps to the last", 0, 4, &GuildEmblemBehaviour::PrevBg, bgs - 1, 4},
        {"next symbol from the last wraps to the first", 2, symbols - 1, &GuildEmblemBehaviour::NextSymb, 2, 0},
        {"next background steps by one", 1, 1, &GuildEmblemBehaviour::NextBg, 2, 1},
        {"previous symbol from the first wraps to the last", 3, 0, &GuildEmblemBehaviour::PrevSymb, 3, symbols - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One emblem serves all the rows, so Setup must come first in each pass to overwrite the
        // indexes that the previous row left behind.
        emblem->Setup(c.Bg, c.Symb);
        if (c.Step)
            (emblem->*c.Step)();
        EXPECT_EQ(emblem->BgIndex(), c.WantBg);
        EXPECT_EQ(emblem->SymbIndex(), c.WantSymb);
    }
    // A seeded pick is the same for the same seed, and always within the choices.
    emblem->Randomize(7);
    const int bg = emblem->BgIndex(), symb = emblem->SymbIndex();
    emblem->Randomize(7);
    EXPECT_EQ(emblem->BgIndex(), bg);
    EXPECT_EQ(emblem->SymbIndex(), symb);
    // Fifty different seeds make it likely that a pick outside the choices shows up, while the
    // fixed range keeps the test repeatable.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        emblem->Randomize(seed);
        EXPECT_TRUE(emblem->BgIndex() >= 0 && emblem->BgIndex() < bgs);
        EXPECT_TRUE(emblem->SymbIndex() >= 0 && emblem->SymbIndex() < symbols);
    }
    // Clears the global pointer while the host is still alive; otherwise a later test asking for
    // the current host would get a dangling one.
    Platform::FrameHost::SetCurrent(nullptr);
}

TEST(GuildExperienceTextTest, DigitsGroupByThreeFromTheRightOverSevenGroups)
{
    // The largest 64-bit value has 20 digits, which fill seven groups. A smaller value leaves one
    // space for each group it does not use: 7 fills one group and gets six spaces, 12345 fills two
    // and gets five, 1000000 fills three and gets four. Zero is the exception and comes without
    // padding.
    const struct {
        std::uint64_t Experience;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {7, "      7"},
        {12345, "     12 345"},
        {1000000, "    1 000 000"},
        {18446744073709551615ull, "18 446 744 073 709 551 615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Experience);
        EXPECT_EQ(FormatGuildExperience(c.Experience), c.Text);
    }
}

// ---- The guild popup

TEST_F(GuildScreensTest, TheGuildPopupShowsWhatEachRoleMayDoAndItsHandlersKeepToTheirRoles)
{
    const std::string P = GUILD_POPUP;
    // One row gives a role, the guild's joining rules and what must then be visible. SetUp puts
    // the player at level 10, so a minimum level of 50 is out of reach and the locked notice
    // replaces both joining buttons. A member of another guild sees neither the buttons nor the
    // notice.
    struct Case {
        const char* Name;
        const char* Role; // leader, officer, member, outsider, member-elsewhere
        bool FreeToJoin;
        int MinLevel;
        bool LeaderMenu, OfficerMenu, Donate, NotMember, Ranking, Leave, Join, Apply, Locked;
        bool EditOpens, OfficersOpen;
    } cases[] = {
        {"the leader", "leader", true, 0, true, false, true, false, true, true, false, false, false, true, true},
        {"an officer", "officer", true, 0, false, true, true, false, true, true, false, false, false, false, false},
        {"a member", "member", true, 0, false, false, true, false, true, true, false, false, false, false, false},
        {"an outsider, free to join", "outsider", true, 0, false, false, false, true, false, false, true, false, false,
            false, false},
        {"an outsider, by application", "outsider", false, 0, false, false, false, true, false, false, false, true,
            false, false, false},
        {"an outsider below the minimum level", "outsider", true, 50, false, false, false, true, false, false, false,
            false, true, false, false},
        {"a member of another guild", "elsewhere", true, 0, false, false, false, true, false, false, false, false,
            false, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string role = c.Role;
        // A new id each time: another guild than the player's may come from the logic's cache.
        const std::string id = "g-shown-" + std::to_string(index++);
        // MakeGuild puts the leader into the member list itself, so the player is added to the
        // others only for the officer and member roles. Adding him for the leader role as well
        // would list him twice.
        const WireMember lead = role == "leader" ? Me() : Member("u-lead", "Lead");
        std::vector<WireMember> others{Member("u-plain", "Plain")};
        if (role == "officer" || role == "member")
            others.push_back(Me());
        // An officer is a plain member whose id also appears in this list, so the officer role
        // needs both this entry and the one among the others.
        const std::vector<std::string> officers
            = role == "officer" ? std::vector<std::string>{PLAYER} : std::vector<std::string>{};
        WireGuild shown = MakeGuild(id, lead, others, officers, c.FreeToJoin, c.MinLevel);
        if (role == "elsewhere") {
            // The player's own guild is loaded first and the shown one is only put on the server.
            // Passing the shown guild to PutGuild instead would change the guild id stored for the
            // player, and he would no longer be a member elsewhere.
            PutGuild(MakeGuild("g-mine", Me(), {}), true);
            ServerGuilds.AddGuild(shown);
        } else {
            PutGuild(shown, role != "outsider");
        }
        Open(PopAbleType::GuildPopup, id);
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildPopup));
        EXPECT_EQ(Text(P + "Content/Header/Name"), "Guild " + id);
        EXPECT_EQ(Driver->IsActive(P + "Content/Menus/LeaderMenu"), c.LeaderMenu);
        EXPECT_EQ(Driver->IsActive(P + "Content/Menus/OfficerMenu"), c.OfficerMenu);
        EXPECT_EQ(Driver->IsActive(P + "Content/Donate/Donate"), c.Donate);
        EXPECT_EQ(Driver->IsActive(P + "Content/Donate/ExtraDonate"), c.Donate);
        EXPECT_EQ(Driver->IsActive(P + "Content/Donate/NotMember"), c.NotMember);
        EXPECT_EQ(Driver->IsActive(P + "Content/Buttons/First/Ranking"), c.Ranking);
        // The table has no column of its own for these buttons; they must follow the Ranking
        // column.
        EXPECT_EQ(Driver->IsActive(P + "Content/Buttons/Own"), c.Ranking) << "party and chat with the ranking";
        EXPECT_EQ(Driver->IsActive(P + "Leave"), c.Leave);
        EXPECT_EQ(Driver->IsActive(P + "Joining/Unlocked/Join"), c.Join);
        EXPECT_EQ(Driver->IsActive(P + "Joining/Unlocked/Apply"), c.Apply);
        EXPECT_EQ(Driver->IsActive(P + "Joining/Locked"), c.Locked);
        // The handlers check the role again: a button reached without it does nothing.
        auto& popup = PopupOf<GuildPopup>(PopAbleType::GuildPopup);
        // Calls the handler directly, because a click through the driver could not reach a button
        // that is hidden for this role. Only the leader's row expects the edit popup to open.
        popup.OnClickEditGuild();
        Settle();
        EXPECT_EQ(Popups().IsOpened(PopAbleType::GuildChangeCreate), c.EditOpens);
        Popups().HideAll(nullptr);
        Settle();
        // HideAll closed the guild popup along with whatever the first handler opened, so it is
        // shown again before the second handler is tried. The reference taken above stays in use,
        // which relies on the registered popup object outliving its hiding.
        Open(PopAbleType::GuildPopup, id);
        popup.OnClickManageOfficers();
        Settle();
        EXPECT_EQ(Popups().IsOpened(PopAbleType::GuildMembersPopup), c.OfficersOpen);
        Popups().HideAll(nullptr);
        Settle();
        Alerts->Shown.clear();
    }
}

TEST_F(GuildScreensTest, TheOwnGuildIsFetchedAgainOnEveryOpeningAndAMissingGuildClosesThePopup)
{
    PutGuild(MakeGuild("g-mine", Me(), {Member("u-a", "Ava")}), true);
    // Changes the guild on the server only. The copy loaded by PutGuild still carries the name
    // Guild g-mine, so the new name can reach the header only through another fetch.
    ServerGuilds.UpdateGuild("g-mine", [](WireGuild& g) { g.Name = "Renamed elsewhere"; });
    // Counted after PutGuild, which loads the guild itself, so that only the request made by
    // opening the popup shows up in the difference.
    const std::size_t before = RequestsTo("users/guilds/get");
    Open(PopAbleType::GuildPopup, std::string("g-mine"));
    EXPECT_EQ(RequestsTo("users/guilds/get"), before + 1) << "the own guild is never taken from the cache";
    EXPECT_EQ(Text(std::string(GUILD_POPUP) + "Content/Header/Name"), "Renamed elsewhere");
    Popups().HideAll(nullptr);
    Settle();

    // No guild with this id was added, so the fetch finds nothing: the popup must report it and
    // must not stay open without a guild.
    Open(PopAbleType::GuildPopup, std::string("g-nowhere"));
    EXPECT_TRUE(Said("ALERT_GET_GUILD_IN_POPUP"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildPopup));
}

TEST_F(GuildScreensTest, DonationRowsShowTheNewestAndNamesAndDescriptionsReadAsTyped)
{
    WireGuild guild = MakeGuild("g-mine", Me(), {Member("u-a", "<b>Ava</b>")});
    guild.Description = "We <color=red>shine</color>";
    // The donations are out of order on purpose. By age they are 30 s (u-gone), 60 s (u-a), 7200 s
    // (the player), then 8000 s and 9000 s, and the first three must appear as rows 0 to 2. The id
    // u-gone is not among the members, so no name can be found for it.
    guild.Donations = {{"u-a", SERVER_NOW - 60, 100, false}, {PLAYER, SERVER_NOW - 7200, 250, true},
        {"u-gone", SERVER_NOW - 30, 50, false}, {"u-a", SERVER_NOW - 9000, 100, false},
        {"u-a", SERVER_NOW - 8000, 100, false}};
    PutGuild(guild, true);
    Open(PopAbleType::GuildPopup, std::string("g-mine"));
    const std::string rows = std::string(GUILD_POPUP) + "Content/Donations/Row[";
    // Comparing the position with 0 checks that the row begins with this text, so whatever follows
    // the amount does not matter here.
    EXPECT_EQ(Text(rows + "0]/Text").find("Unknown player donated 50 XP"), 0u)
        << "the newest, by a former member: " << Text(rows + "0]/Text");
    // The tags in the nickname must come through as plain characters. If they were read as markup,
    // a player could style the text of other people's screens.
    EXPECT_EQ(Text(rows + "1]/Text").find("<b>Ava</b> donated 100 XP"), 0u) << Text(rows + "1]/Text");
    EXPECT_EQ(Text(rows + "2]/Text").find("Me donated 250 XP"), 0u) << Text(rows + "2]/Text");
    EXPECT_EQ(Text(std::string(GUILD_POPUP) + "Content/Description"), "We <color=red>shine</color>");
}

TEST_F(GuildScreensTest, ADonationIsSentOnceAndItsPendingStateEndsWithItsAnswerAnAlertOrAReopening)
{
    // Normal leaves the backend's own route in place, ServerAlert answers with an alert in place
    // of the result, and Held gives no answer until the held requests are released at the end.
    enum class Answer { Normal, ServerAlert, Held };
    const struct {
        const char* Name;
        Answer How;
        bool PendingAfterAnswer;
    } cases[] = {
        {"an answered donation", Answer::Normal, false},
        {"an answer lost to a server alert", Answer::ServerAlert, false},
        {"an answer still under way", Answer::Held, true},
    };
    // The order of the cases matters. Nothing in the loop removes a route, so the normal case has
    // to run before the alert route is added, and the held case relies on its newer route taking
    // the place of the alert one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutGuild(MakeGuild("g-mine", Me(), {}), true);
        if (c.How == Answer::ServerAlert)
            AlertOn("users/guilds/donate", "Slow down");
        if (c.How == Answer::Held)
            Stateful.AddRoute(
                "users/guilds/donate", [](::Testing::StatefulBackend::Call&, ::Testing::StatefulBackend&) {
                    ::Testing::Reply reply;
                    // A silent reply keeps the request open, which is how the test holds the popup
                    // in its pending state.
                    reply.Silent = true;
                    return reply;
                });
        Open(PopAbleType::GuildPopup, std::string("g-mine"));
        auto& popup = PopupOf<GuildPopup>(PopAbleType::GuildPopup);
        const std::size_t before = RequestsTo("users/guilds/donate");
        // The first press marks the donation as sent, and the two that follow must be ignored. The
        // extra donation is pressed as well because both buttons share the one pending state.
        popup.OnClickDonate();
        popup.OnClickDonate();
        popup.OnClickExtraDonate();
        // With the answer held back there is no end to wait for, so this case runs a fixed number
        // of frames and then looks at the state.
        if (c.How == Answer::Held)
            Frames(20);
        else
            Settle();
        if (c.How != Answer::Held) {
            EXPECT_EQ(RequestsTo("users/guilds/donate"), before + 1) << "one request for three presses";
        }
        EXPECT_EQ(popup.IsDonateSent(), c.PendingAfterAnswer);
        if (c.How == Answer::ServerAlert) {
            // The route sends the alert as Slow down, and the client shows it with a leading
            // exclamation mark. Said needs that mark because it compares the whole text, or the
            // part before a colon.
            EXPECT_TRUE(Said("!Slow down"));
        }
        if (c.How == Answer::Held) {
            // Showing the popup again never leaves the buttons dead.
            Popups().HideAll(nullptr);
            Frames(40);
            // Shown directly and followed by a fixed number of frames, because Open would settle
            // while the donation is still unanswered.
            Popups().Show(PopAbleType::GuildPopup, std::string("g-mine"));
            Frames(40);
            EXPECT_FALSE(popup.IsDonateSent());
            // The answer never arrived in this case, so input is unblocked by hand before the
            // popup is closed in the steps shared by all cases.
            QuorlinLogic::InputBlocker::Unblock();
        }
        if (c.How == Answer::Normal) {
            // The server must have recorded one donation, which shows that the two extra presses
            // had no effect there either.
            EXPECT_EQ(ServerGuilds.FindGuild("g-mine")->Donations.size(), 1u);
            EXPECT_TRUE(Driver->IsActive(std::string(GUILD_POPUP) + "Content/Donate/Locked")) << "the cooldown runs";
            EXPECT_NE(Text(std::string(GUILD_POPUP) + "Content/Donate/Locked/Timer").find("Next donation in"),
                std::string::npos);
        }
        Popups().HideAll(nullptr);
        Settle();
        Alerts->Shown.clear();
    }
    // Released after the loop, since an earlier release would answer the donation and end the
    // pending state that the held case checks.
    Server.ReleaseHeld();
}

TEST_F(GuildScreensTest, EveryGuildScreenReadsWellForALeaderAndAnOutsider)
{
    // The guild is filled so that the screens have something to lay out: members with short and
    // long names, an officer, skills, donations, an application, a minimum level and joining by
    // application. An empty guild would hide overlaps and cut texts.
    WireGuild guild = MakeGuild(
        "g-mine", Me(), {Member("u-a", "Ava", 30, 1200), Member("u-b", "Bartholomew", 5000)}, {"u-a"}, false, 4);
    guild.Experience = 80000;
    guild.GuildSkills = {{1, 2}, {3, 1}};
    guild.Donations = {{"u-a", SERVER_NOW - 60, 100, false}, {PLAYER, SERVER_NOW - 7200, 250, true}};
    guild.PendingApplications = {Member("u-new", "Newt")};
    PutGuild(guild, true);
    // This table has to be built after PutGuild, because the three member list rows take MyGuild()
    // at this point. The parameter's type depends on the popup: a guild id, a list setup, a skill,
    // or nothing.
    const struct {
        const char* Name;
        PopAbleType Kind;
        Harrowby::PopupParameter Parameter;
    } screens[] = {
        {"the guild popup", PopAbleType::GuildPopup, std::string("g-mine")},
        {"the members", PopAbleType::GuildMembersPopup,
            GuildMembersList::SetupConfig{
                GameManager::Backend().Guilds().MyGuild(), GuildMembersList::Mode::Normal, nullptr}},
        {"the officers", PopAbleType::GuildMembersPopup,
            GuildMembersList::SetupConfig{
                GameManager::Backend().Guilds().MyGuild(), GuildMembersList::Mode::ManageOfficers, nullptr}},
        {"the applications", PopAbleType::GuildMembersPopup,
            GuildMembersList::SetupConfig{
                GameManager::Backend().Guilds().MyGuild(), GuildMembersList::Mode::Applications, nullptr}},
        {"the editing", PopAbleType::GuildChangeCreate, {}},
        {"the skills", PopAbleType::GuildLeaderSkillsPopup, {}},
        {"a skill", PopAbleType::GuildSkillDescription,
            GuildSkillDescriptionPopup::Config{QuorlinLogic::GuildSkillType::DonateModifier}},
        {"the invitation setting", PopAbleType::GuildLeaderAutoInvitePopup, {}},
        {"the promotion", PopAbleType::GuildPromotionPanel, {}},
        {"another guild", PopAbleType::GuildPopup, std::string("g-stars")},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.Name);
        Open(screen.Kind, screen.Parameter);
        // Checked before the layout, because a popup that failed to open has no faults to find and
        // the row would pass without testing anything.
        ASSERT_TRUE(Popups().IsOpened(screen.Kind));
        const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        Popups().HideAll(nullptr);
        Settle();
    }
    // An outsider's list and creation.
    PutGuild(guild, false);
    Open(PopAbleType::GuildsListPopup);
    // The parameter true opens the popup for creating a guild, while the table above passes
    // nothing to edit the existing one. It now lies over the list opened just before.
    Open(PopAbleType::GuildChangeCreate, true);
    // The popup on top is checked first and then hidden, so that the list beneath is checked in
    // the second pass without it.
    for (PopAbleType kind : {PopAbleType::GuildChangeCreate, PopAbleType::GuildsListPopup}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        Popups().Hide(kind, nullptr);
        Settle();
    }
}

// ---- The members list

TEST_F(GuildScreensTest, MemberRowsOfferTheActionsOfTheListModeAndThePlayersRole)
{
    // Read from the configuration rather than written as a number, so the full case still fills
    // the officers exactly when the limit changes.
    const int maximum = QuorlinLogic::NetworkConfig{}.GuildMaximumOfficersCount;
    // The flags say which buttons and lights the row shows. The lights follow the time since the
    // member was last active: at 0 s and 30 s both are on, at 600 s only yellow, and at 1000 s
    // neither. The ages given to the members below are chosen to fall on either side of these
    // changes.
    struct Row {
        const char* Nick;
        bool Kick, MakeOfficer, OfficerLimit, RemoveOfficer, Green, Yellow;
    };
    struct Case {
        const char* Name;
        bool PlayerLeads;
        GuildMembersList::Mode Mode;
        bool FullOfficers;
        std::vector<Row> Rows;
    };
    const std::vector<Case> cases = {
        {"an officer kicks plain members only", false, GuildMembersList::Mode::Normal, false,
            {{"Lead", false, false, false, false, false, false}, {"Offi", false, false, false, false, false, true},
                {"Plain", true, false, false, false, true, true}, {"Me", false, false, false, false, true, true}}},
        {"the leader kicks everybody but himself", true, GuildMembersList::Mode::Normal, false,
            {{"Me", false, false, false, false, true, true}, {"Offi", true, false, false, false, false, true},
                {"Plain", true, false, false, false, true, true}}},
        {"the leader names officers below the limit", true, GuildMembersList::Mode::ManageOfficers, false,
            {{"Me", false, false, false, false, true, true}, {"Offi", false, false, false, true, false, true},
                {"Plain", false, true, false, false, true, true}}},
        {"the officer limit covers every candidate", true, GuildMembersList::Mode::ManageOfficers, true,
            {{"Plain", false, false, true, false, true, true}, {"Offi", false, false, false, true, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<WireMember> others{Member("u-off", "Offi", 600), Member("u-plain", "Plain", 30)};
        std::vector<std::string> officers{"u-off"};
        // When the player does not lead he joins as an officer, which takes an entry in both
        // lists. This makes the first case test an officer facing a leader, another officer and a
        // plain member.
        if (!c.PlayerLeads) {
            others.push_back(Me());
            officers.push_back(PLAYER);
        }
        // Tops the officers up to the limit. The player leads in the full case, so u-off is the
        // only officer at the start and the loop adds maximum minus one more. The new officers
        // join the members too, and without FullOfficers the loop does not run at all.
        for (int i = 1; c.FullOfficers && static_cast<int>(officers.size()) < maximum; ++i) {
            const std::string id = "u-extra" + std::to_string(i);
            others.push_back(Member(id, "Extra" + std::to_string(i), 5000));
            officers.push_back(id);
        }
        const WireMember lead = c.PlayerLeads ? Me() : Member("u-lead", "Lead", 1000);
        // The cases reuse one guild id. That works because PutGuild loads the guild anew each time
        // instead of keeping the copy from the case before.
        PutGuild(MakeGuild("g-mine", lead, others, officers), true);
        Open(PopAbleType::GuildMembersPopup,
            GuildMembersList::SetupConfig{GameManager::Backend().Guilds().MyGuild(), c.Mode, nullptr});
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildMembersPopup));
        const std::string list = "Shell/Popups/GuildMembersPopup/Window/Content/Rows/List/Content/";
        for (const Row& row : c.Rows) {
            SCOPED_TRACE(row.Nick);
            // Rows are found by nickname, so the test does not depend on how the list is sorted. A
            // negative index means that the name is not in the list.
            const int i = CellOf(list, "Name", row.Nick);
            ASSERT_GE(i, 0);
            const std::string cell = list + "Cell[" + std::to_string(i) + "]/";
            EXPECT_EQ(Driver->IsActive(cell + "Kick"), row.Kick);
            EXPECT_EQ(Driver->IsActive(cell + "MakeOfficer"), row.MakeOfficer);
            EXPECT_EQ(Driver->IsActive(cell + "OfficerLimit"), row.OfficerLimit);
            EXPECT_EQ(Driver->IsActive(cell + "RemoveOfficer"), row.RemoveOfficer);
            EXPECT_EQ(Driver->IsActive(cell + "Lights/Green"), row.Green);
            EXPECT_EQ(Driver->IsActive(cell + "Lights/Yellow"), row.Yellow);
        }
        Popups().HideAll(nullptr);
        Settle();
    }
}

TEST_F(GuildScreensTest, AcceptingTheLastApplicantClosesTheListAndANoKeepsAnApplication)
{
    WireGuild guild = MakeGuild("g-mine", Me(), {Member("u-a", "Ava")}, {}, false);
    guild.PendingApplications = {Member("u-new", "Newt"), Member("u-other", "Otto")};
    PutGuild(guild, true);
    Open(PopAbleType::GuildPopup, std::string("g-mine"));
    // Goes through the leader's menu button instead of opening the list directly, so the mode and
    // the guild handed over by the guild popup are tested too.
    ASSERT_TRUE(Driver->Click(std::string(GUILD_POPUP) + "Content/Menus/LeaderMenu/First/Applications"));
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildMembersPopup));
    const std::string list = "Shell/Popups/GuildMembersPopup/Window/Content/Rows/List/Content/";
    EXPECT_EQ(Text("Shell/Popups/GuildMembersPopup/Window/Title"), "Applications");

    // No to the dismiss question leaves the application.
    const int otto = CellOf(list, "Name", "Otto");
    ASSERT_GE(otto, 0);
    ASSERT_TRUE(Driver->Click(list + "Cell[" + std::to_string(otto) + "]/Dismiss"));
    Settle();
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/No"));
    Settle();
    EXPECT_EQ(ServerGuilds.FindGuild("g-mine")->PendingApplications.size(), 2u);
    // Yes dismisses it; accepting the last one empties the list, which closes with its alert.
    ASSERT_TRUE(Driver->Click(list + "Cell[" + std::to_string(CellOf(list, "Name", "Otto")) + "]/Dismiss"));
    Settle();
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Settle();
    // One applicant is left after the dismissal, so the list has to stay open. Without this check,
    // a list that closed after any action could pass as one that closes when empty.
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildMembersPopup));
    ASSERT_TRUE(Driver->Click(list + "Cell[" + std::to_string(CellOf(list, "Name", "Newt")) + "]/Accept"));
    Settle();
    const auto server = ServerGuilds.FindGuild("g-mine");
    EXPECT_TRUE(server->PendingApplications.empty());
    // The leader, Ava and the accepted Newt make three; the dismissed Otto must not have been
    // added.
    EXPECT_EQ(server->Members.size(), 3u);
    EXPECT_TRUE(Said("ALERT_PROBLEM_WITH_DOWNLOAD_GUILD_APPLICATIONS"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildMembersPopup));
}

// ---- The edit chain

struct EditCase {
    // Becomes the last part of the test's name, so it needs a value of its own: the case without a
    // failure has an empty Fails, and an empty string is no valid name.
    const char* Name;
    // The step made to fail: "" none, else the field's name.
    std::string Fails;
};

// Each EditCase runs as a test of its own with a new SetUp, so a route made to fail for one step
// cannot affect the next case.
class GuildEditChainTest : public GuildScreensTest, public ::testing::WithParamInterface<EditCase> { };

TEST_P(GuildEditChainTest, EachStepIsSentInOrderAndARefusedOrFailedStepRestoresItsField)
{
    const EditCase& c = GetParam();
    WireGuild guild = MakeGuild("g-edit", Me(), {});
    guild.Name = "Old Name";
    guild.Description = "The old description";
    guild.Tag = "OLD";
    guild.FlagBg = 1;
    guild.FlagSymb = 2;
    PutGuild(guild, true);
    // Name, description and tag fail where the logic refuses them; settings and flag where the
    // server does; "alert" drops the description's answer with a server alert.
    if (c.Fails == "settings")
        FailOn("users/guilds/changeSettings");
    if (c.Fails == "flag")
        FailOn("users/guilds/changeFlag");
    if (c.Fails == "alert")
        AlertOn("users/guilds/changeDescription", "Try later");
    Open(PopAbleType::GuildChangeCreate);
    auto& popup = PopupOf<GuildCreateChangePopupBehaviour>(PopAbleType::GuildChangeCreate);
    ASSERT_FALSE(popup.IsCreation());
    // Here ab is too short for a name, abc too short for a description and TOOLONGTAG too long for
    // a tag. The other cases type values that are accepted, so the one failure comes from the step
    // named in Fails.
    popup._ifGuildName->SetText(c.Fails == "name" ? "ab" : "New Name");
    popup._ifDescription->SetText(c.Fails == "description" ? "abc" : "A brand new description");
    popup._ifLevel->SetText("3");
    // MakeGuild made the guild free to join, so one switch turns that off. Together with the level
    // typed above it forms the settings step, while the next background moves the flag from 1 to
    // 2.
    popup.OnClickSwitchFreeToJoin();
    popup.OnClickNextBg();
    popup._ifTagField->SetText(c.Fails == "tag" ? "TOOLONGTAG" : "NEW");
    Alerts->Shown.clear();
    ASSERT_TRUE(Driver->Click("Shell/Popups/GuildChangeCreate/Window/Apply"));
    Settle();

    const auto server = ServerGuilds.FindGuild("g-edit");
    ASSERT_TRUE(server);
    const bool dropped = c.Fails == "alert";
    // Compares one field on the server and on the screen. A refused or failed step stops only
    // itself: with Fails set to tag, the other four fields still change. A dropped answer ends the
    // chain: with alert, the name has already gone through, but the description and all after it
    // stay as they were. In that case only the description's shown text is compared.
    const auto expect = [&](const std::string& field, bool changed, const std::string& shown, const std::string& was,
                            const std::string& wanted) {
        SCOPED_TRACE(field);
        EXPECT_EQ(changed, c.Fails != field && !(dropped && field != "name")) << "on the server";
        if (c.Fails == field || (dropped && field == "description")) {
            EXPECT_EQ(shown, was) << "the field shows the guild's value again";
        } else if (!dropped) {
            EXPECT_EQ(shown, wanted);
        }
    };
    expect("name", server->Name == "New Name", popup._ifGuildName->GetText(), "Old Name", "New Name");
    expect("description", server->Description == "A brand new description", popup._ifDescription->GetText(),
        "The old description", "A brand new description");
    // The settings count as changed only when both parts arrived, the level 3 and the closed
    // joining. On the screen the level field stands for both.
    expect("settings", server->Settings.MinLevel == 3 && !server->Settings.IsFreeToJoin, popup._ifLevel->GetText(), "0",
        "3");
    expect("flag", server->FlagBg == 2, std::to_string(popup._emblemBehaviour->BgIndex()), "1", "2");
    expect("tag", server->Tag == "NEW", popup._ifTagField->GetText(), "OLD", "NEW");
    EXPECT_EQ(Said("ALERT_GUILD_CHANGE_SUCCESFUL"), c.Fails.empty()) << "success only when every step went through";
    EXPECT_FALSE(popup.IsUpdating()) << "apply works again";

    // Pressing apply again retries nothing the guild already has and, with nothing left, succeeds.
    if (!dropped) {
        Alerts->Shown.clear();
        const std::size_t before = Server.RequestCount();
        ASSERT_TRUE(Driver->Click("Shell/Popups/GuildChangeCreate/Window/Apply"));
        Settle();
        EXPECT_EQ(Server.RequestCount(), before) << "a restored field is no change";
        EXPECT_TRUE(Said("ALERT_GUILD_CHANGE_SUCCESFUL"));
    }
}

// Besides the run without a failure there is one case for each step of the chain and one for the
// dropped answer. The last argument names the tests after the case, so a failure report tells
// which step broke.
INSTANTIATE_TEST_SUITE_P(Steps, GuildEditChainTest,
    ::testing::Values(EditCase{"none", ""}, EditCase{"name", "name"}, EditCase{"description", "description"},
        EditCase{"settings", "settings"}, EditCase{"flag", "flag"}, EditCase{"tag", "tag"}, EditCase{"alert", "alert"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.Name); });

TEST_F(GuildScreensTest, ALevelAboveThePlayersIsCutWhenTheFieldIsLeftAndAStoredFlagIsClamped)
{
    WireGuild guild = MakeGuild("g-edit", Me(), {});
    // Neither index is a possible choice: the emblem shows 500 as the last background and -4 as
    // the first symbol. The popup has to compare against these clamped values. Compared with the
    // stored ones, an untouched flag would look edited and be sent.
    guild.FlagBg = 500;
    guild.FlagSymb = -4;
    PutGuild(guild, true);
    Open(PopAbleType::GuildChangeCreate);
    auto& popup = PopupOf<GuildCreateChangePopupBehaviour>(PopAbleType::GuildChangeCreate);
    popup._ifLevel->SetText("99");
    // Setting the text from code does not leave the field, so the check that belongs to leaving it
    // is called by hand. The player is at level 10 from SetUp, which turns 99 into 10.
    popup.InvalidateLevel();
    EXPECT_EQ(popup._ifLevel->GetText(), "10");
    // Zero is the minimum level the guild was made with, so typing it back leaves nothing to send,
    // and applying has to succeed without a step.
    popup._ifLevel->SetText("0");
    Alerts->Shown.clear();
    const std::size_t before = RequestsTo("changeFlag");
    popup.OnClickUpdateGuildData();
    Settle();
    EXPECT_EQ(RequestsTo("changeFlag"), before) << "the clamped flag is the initial one";
    EXPECT_TRUE(Said("ALERT_GUILD_CHANGE_SUCCESFUL"));
}

// ---- The guild list and creation

TEST_F(GuildScreensTest, AGuildIsFoundJoinedAndAnotherCreatedThroughTheScreens)
{
    PutGuild(MakeGuild("g-free", Member("u-l", "Lia"), {}), false);
    ServerGuilds.AddGuild(MakeGuild("g-apply", Member("u-m", "Max"), {}, {}, false));
    GuildsButtonBehaviour::OpenGuilds();
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildsListPopup));
    const std::string P = "Shell/Popups/GuildsListPopup/Window/";
    const std::string list = P + "Content/Rows/Holder/List/Content/";
    EXPECT_TRUE(Driver->IsActive(P + "Create"));
    auto& popup = PopupOf<GuildsListPopupBehaviour>(PopAbleType::GuildsListPopup);

    // A search with no match shows the notice; the filters stay as they are.
    popup._inputField->SetText("Nothing like it");
    ASSERT_TRUE(Driver->Click(P + "Content/Search/Go"));
    Settle();
    EXPECT_TRUE(Driver->IsActive(P + "Content/Rows/Empty"));

    // Applying shows the applied state and keeps the apply button.
    popup._inputField->SetText("g-apply");
    ASSERT_TRUE(Driver->Click(P + "Content/Search/Go"));
    Settle();
    const int apply = CellOf(list, "Name", "Guild g-apply");
    ASSERT_GE(apply, 0);
    const std::string applyCell = list + "Cell[" + std::to_string(apply) + "]/";
    // Checked before the click, so that a disabled button is reported here and not as a missing
    // application further down.
    EXPECT_TRUE(Driver->IsInteractable(applyCell + "Apply"));
    ASSERT_TRUE(Driver->Click(applyCell + "Apply"));
    Settle();
    EXPECT_EQ(ServerGuilds.FindGuild("g-apply")->PendingApplications.size(), 1u);
    EXPECT_TRUE(Driver->IsActive(applyCell + "Applied/On"));
    EXPECT_TRUE(Driver->IsActive(applyCell + "Apply"));

    // Joining closes the list and opens the own guild.
    popup._inputField->SetText("g-free");
    ASSERT_TRUE(Driver->Click(P + "Content/Search/Go"));
    Settle();
    const int free = CellOf(list, "Name", "Guild g-free");
    ASSERT_GE(free, 0);
    ASSERT_TRUE(Driver->Click(list + "Cell[" + std::to_string(free) + "]/Join"));
    Settle();
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildsListPopup));
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildPopup));
    EXPECT_EQ(Text(std::string(GUILD_POPUP) + "Content/Header/Name"), "Guild g-free");

    // Leaving (yes to the question), then creating a guild of one's own.
    ASSERT_TRUE(Driver->Click(std::string(GUILD_POPUP) + "Leave"));
    Settle();
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Settle();
    EXPECT_FALSE(QuorlinLogic::Guilds::IsInGuild());
    Popups().HideAll(nullptr);
    Settle();
    Open(PopAbleType::GuildsListPopup);
    ASSERT_TRUE(Driver->Click(P + "Create"));
    Settle();
    auto& create = PopupOf<GuildCreateChangePopupBehaviour>(PopAbleType::GuildChangeCreate);
    ASSERT_TRUE(create.IsCreation());
    // The tag is left empty on purpose while the name and description are valid. The first press
    // must therefore fail on the tag alone and leave the player without a guild.
    create._ifGuildName->SetText("Night Owls");
    create._ifDescription->SetText("We play at night");
    ASSERT_TRUE(Driver->Click("Shell/Popups/GuildChangeCreate/Window/Create"));
    Settle();
    EXPECT_TRUE(Said("EMPTY_GUILD_TAG"));
    EXPECT_FALSE(QuorlinLogic::Guilds::IsInGuild());
    create._ifTagField->SetText("OWL");
    // SetUp gives 1000 gems; the larger amount makes sure that the price can be paid. The balance
    // is read after this call, so the comparison below measures the creation alone and does not
    // depend on the exact price.
    SetGems(100000);
    const double gems = Gems();
    ASSERT_TRUE(Driver->Click("Shell/Popups/GuildChangeCreate/Window/Create"));
    Settle();
    ASSERT_TRUE(QuorlinLogic::Guilds::IsInGuild());
    EXPECT_LT(Gems(), gems) << "the price is spent";
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildChangeCreate));
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildPopup));
    EXPECT_EQ(Text(std::string(GUILD_POPUP) + "Content/Header/Name"), "Night Owls");
}

TEST_F(GuildScreensTest, TheGuildEntryChecksTheLevelThenOpensTheListOrTheOwnGuild)
{
    // Level 2 is below the required 5, so an alert replaces the list. The next attempt at exactly
    // 5 must work, which shows that the limit includes the level itself.
    SetLevel(2);
    GuildsButtonBehaviour::OpenGuilds();
    Settle();
    EXPECT_TRUE(Said("REQUAIRED_LEVEL:5"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildsListPopup));
    SetLevel(5);
    GuildsButtonBehaviour::OpenGuilds();
    Settle();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::GuildsListPopup));
    Popups().HideAll(nullptr);
    Settle();
    PutGuild(MakeGuild("g-mine", Me(), {}), true);
    GuildsButtonBehaviour::OpenGuilds();
    Settle();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::GuildPopup));
    Popups().HideAll(nullptr);
    Settle();
    // The way to the guild house clicks its button once it exists, and gives up quietly after 3 s
    // when it never comes.
    Alerts->Shown.clear();
    ShowHeavenThenGuildHouse();
    // Runs past the 3 s for which the button is awaited, so the waiting has ended one way or the
    // other before the result is read.
    Run(3.5);
    // Covers both outcomes: with a guild house button in the scene the guild popup must have
    // opened, and without one it must not.
    EXPECT_EQ(Popups().IsOpened(PopAbleType::GuildPopup), GuildsButtonBehaviour::Instance() != nullptr);
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(GuildScreensTest, ThePromotionPanelComesAfterABigBangUntilDismissedOnce)
{
    // The flag belongs to the player's data and decides whether the panel may still come, so it is
    // set to a known value before the event.
    GameManager::Player()->IsGuildPromotionPanelAlreadyShown = false;
    // Raises the event directly, which tests the panel's reaction without playing through to a big
    // bang.
    GameManager::EventManager().OnBigBangDone.Invoke();
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildPromotionPanel));
    ASSERT_TRUE(Driver->Click("Shell/Popups/GuildPromotionPanel/Window/Close"));
    Settle();
    EXPECT_TRUE(GameManager::Player()->IsGuildPromotionPanelAlreadyShown);
    GameManager::EventManager().OnBigBangDone.Invoke();
    Settle();
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildPromotionPanel));
}

// ---- The skills views

TEST_F(GuildScreensTest, SkillsAreGreyUntilRaisedAndTheLeaderSpendsEveryPointOnce)
{
    WireGuild guild = MakeGuild("g-mine", Me(), {});
    guild.Experience = 55000; // level 3: three points
    // One of the three points is already spent on the first skill, which leaves the two that the
    // next line expects. The views below depend on this number, so a wrong one stops the test
    // here.
    guild.GuildSkills = {{1, 1}};
    PutGuild(guild, true);
    ASSERT_EQ(GameManager::Backend().Guilds().MyGuild()->PointsToDistributeBetweenGuildSkills(), 2);

    // Another guild's skills in the guild popup: levels, grey look, never an upgrade button.
    Open(PopAbleType::GuildPopup, std::string("g-mine"));
    const std::string grid = std::string(GUILD_POPUP) + "Content/SkillsRow/Skills/";
    EXPECT_TRUE(Driver->IsActive(grid + "Skill[0]/Level"));
    EXPECT_EQ(Text(grid + "Skill[0]/Level/Label"), "1");
    EXPECT_FALSE(Driver->IsActive(grid + "Skill[1]/Level"));
    EXPECT_FALSE(Driver->IsActive(grid + "Skill[0]/Upgrade")) << "the popup's grid is never in leader mode";
    Popups().HideAll(nullptr);
    Settle();

    Open(PopAbleType::GuildLeaderSkillsPopup);
    const std::string leader = "Shell/Popups/GuildLeaderSkillsPopup/Window/Content/";
    const std::string skills = leader + "Grid/Skills/";
    auto& popup = PopupOf<GuildSkillsLeaderPopup>(PopAbleType::GuildLeaderSkillsPopup);
    // Fetches the image anew at each call, so the checks after an upgrade read the look the view
    // has then.
    auto image = [&](int i) { return popup._skills->GetBehaviour(i)->_image.Get(); };
    EXPECT_FALSE(image(0)->IsGrey());
    EXPECT_TRUE(image(1)->IsGrey()) << "a skill the guild never raised";
    EXPECT_EQ(Text(leader + "Points"), "Skill points to assign: 2");
    // All six views offer the upgrade while points remain, including the grey ones: a skill at
    // level zero is raised the same way as the others.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Driver->IsActive(skills + "Skill[" + std::to_string(i) + "]/Upgrade")) << i;

    // Two upgrades confirmed quickly on two views: one request.
    GuildSkillBehaviour* second = popup._skills->GetBehaviour(1);
    GuildSkillBehaviour* third = popup._skills->GetBehaviour(2);
    second->OnClickUpgrade();
    Settle();
    EXPECT_TRUE(Driver->IsInteractable("Shell/Popups/ConfirmPopup/Window/Yes"));
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    // Two frames are enough to send the request but not to finish it. Settling here would let the
    // answer in and miss the state in which the second upgrade has to be refused.
    Frames(2);
    // The wait is a static state shared by all skill views. A flag kept in each view would let
    // another view spend a point before the first answer is known.
    EXPECT_TRUE(GuildSkillBehaviour::IsWaitingForRequest());
    third->OnClickUpgrade();
    // Gives a question time to appear if one were coming, since checking at once could pass too
    // early.
    Frames(40);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup)) << "no question while an upgrade is under way";
    Settle();
    EXPECT_EQ(RequestsTo("upgradeSkill"), 1u);
    EXPECT_FALSE(image(1)->IsGrey()) << "the new first level is found in the own guild";
    EXPECT_EQ(Text(leader + "Points"), "Skill points to assign: 1");

    // The last point hides every upgrade button at once.
    ASSERT_TRUE(Driver->Click(skills + "Skill[2]/Upgrade"));
    Settle();
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Settle();
    EXPECT_EQ(Text(leader + "Points"), "Skill points to assign: 0");
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Driver->IsActive(skills + "Skill[" + std::to_string(i) + "]/Upgrade")) << i;

    // The description shows a skill in colour whatever its level.
    ASSERT_TRUE(Driver->Click(skills + "Skill[5]/Image"));
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildSkillDescription));
    auto& description = PopupOf<GuildSkillDescriptionPopup>(PopAbleType::GuildSkillDescription);
    EXPECT_EQ(description.Shown(), QuorlinLogic::GuildSkillType::GiftsCooldownModifier);
    EXPECT_FALSE(Text("Shell/Popups/GuildSkillDescription/Window/Content/Description").empty());
}

TEST_F(GuildScreensTest, AnUpgradeLostToAServerAlertReleasesTheSharedWait)
{
    WireGuild guild = MakeGuild("g-mine", Me(), {});
    // Three points with no skill raised, so a refused second question could not be blamed on a
    // lack of points.
    guild.Experience = 55000;
    PutGuild(guild, true);
    AlertOn("users/guilds/upgradeSkill", "Not now");
    Open(PopAbleType::GuildLeaderSkillsPopup);
    auto& popup = PopupOf<GuildSkillsLeaderPopup>(PopAbleType::GuildLeaderSkillsPopup);
    popup._skills->GetBehaviour(0)->OnClickUpgrade();
    Settle();
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Settle();
    EXPECT_TRUE(Said("!Not now"));
    // The dropped request has no callback to end the wait, so the alert has to end it. Otherwise
    // no skill could be raised any more, because the wait holds for all the views.
    EXPECT_FALSE(GuildSkillBehaviour::IsWaitingForRequest());
    // Asks from a different view than the one that lost its answer, which proves that the shared
    // wait is over and not just the first view's part in it.
    popup._skills->GetBehaviour(1)->OnClickUpgrade();
    Settle();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::ConfirmPopup)) << "another upgrade can be asked";
}

// ---- The automatic invitation

TEST_F(GuildScreensTest, TheInvitationIsCheckedEverySeventyFiveSecondsAndADeclineRestartsTheCount)
{
    // The invitations depend on this setting, so the test turns it on rather than rely on the
    // default.
    GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
    WireGuild offered = MakeGuild("g-auto", Member("u-l", "Lia", 10), {Member("u-2", "Bo", 10)});
    PutGuild(offered, false);
    GuildAutoInvitePopupBehaviour* banner = GuildAutoInvitePopupBehaviour::Instance();
    ASSERT_NE(banner, nullptr);
    Platform::FrameHost& host = *Platform::FrameHost::Current();
    // Takes an absolute time and covers the distance in a single long frame, so 75 s pass without
    // thousands of frames. Settling then lets a check that fell due finish.
    const auto advanceTo = [&](double time) {
        RunFrames(1, time - host.UnscaledTime());
        Settle();
    };
    const double start = banner->LastCheckTimestamp();
    struct Step {
        double At; // application time
        bool Checks;
    };
    // The first check comes 75 s after the last (0 at start).
    const double first = start + GuildAutoInvitePopupBehaviour::CHECK_RATIO;
    // Makes sure that setting up has not already used up the first 75 s; otherwise the step one
    // second before the check would ask for a time in the past.
    ASSERT_GT(first, host.UnscaledTime());
    // The times lie just before the first check, just after it and 70 s later. The last one must
    // not check, because the count began again at about first + 0.5 and the next check is due near
    // first + 75.5.
    for (const Step& step : {Step{first - 1, false}, Step{first + 0.5, true}, Step{first + 70, false}}) {
        SCOPED_TRACE(step.At);
        // A check shows itself by moving this timestamp, so comparing it before and after tells
        // whether one took place, even if it offered no guild.
        const double before = banner->LastCheckTimestamp();
        advanceTo(step.At);
        EXPECT_EQ(banner->LastCheckTimestamp() != before, step.Checks);
    }
    // The second check offers the guild; the banner slides in.
    advanceTo(banner->LastCheckTimestamp() + 76);
    // Gives the banner a second to slide in before its state and text are read.
    Run(1);
    ASSERT_TRUE(banner->IsShown());
    EXPECT_EQ(Text("Shell/GuildAutoInvite/Banner/Name"), "Guild g-auto");
    // Declining restarts the count from the decline.
    advanceTo(banner->LastCheckTimestamp() + 40);
    const double declinedAt = host.UnscaledTime();
    ASSERT_TRUE(Driver->Click("Shell/GuildAutoInvite/Banner/Decline"));
    Frames(2);
    // The tolerance covers the two frames run after the click, as the timestamp may be a frame
    // later than the time noted before it.
    EXPECT_NEAR(banner->LastCheckTimestamp(), declinedAt, 0.1);
    const double declined = banner->LastCheckTimestamp();
    // At 74 s a count that had not restarted would have checked long ago, so an unchanged
    // timestamp proves the restart. The step to 75.5 s then shows that the checks go on after a
    // decline.
    advanceTo(declined + 74);
    EXPECT_EQ(banner->LastCheckTimestamp(), declined);
    advanceTo(declined + 75.5);
    EXPECT_GT(banner->LastCheckTimestamp(), declined);
}

} // namespace
} // namespace Velmora
