// The profile popup over the logic's social state (a logged-in user record, the player's guild and
// friend lists set directly): whose profile shows which buttons, the sixteen statistics with their
// differences, the VIP timer, the nickname shown as typed, and the tips line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/progression/StatisticsPanel.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::SafeUser;
using QuorlinLogic::SafeUserModel;

// ME goes into the settings and into the logged-in record, so a profile with this id counts as the
// player's own and one with OTHER as somebody else's.
constexpr const char* ME = "me-1";
constexpr const char* OTHER = "other-2";

// The fixture fills the logic's social state by hand and then opens the popup on a chosen record.
// LogIn sets the friend side, MyGuild the guild rights and Profile the record on show; Open comes
// last, so the panel is drawn from a complete state. No server takes part, and what the tests read
// afterwards is the drawn panel.
class StatisticsPanelTest : public Testing::ControlsTest {
protected:
    // A text that cannot be found reads as an empty string, so a wrong path shows up as a failed
    // comparison and not as a crash.
    std::string Txt(const std::string& path) const { return Driver->PlainText(path).value_or(""); }
    static constexpr const char* PANEL = "Shell/Popups/Statistics/Window/Content/";

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        GameManager::Settings().SetUserId(ME);
        ShellScreen::Build();
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    void TearDown() override
    {
        // The guild and the user live in the global backend and would outlast the test. Both are
        // cleared before the base fixture takes its own parts down.
        GameManager::Backend().Guilds().SetMyGuild(nullptr);
        GameManager::Backend().SetLoggedInUser(nullptr);
        ControlsTest::TearDown();
    }

    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    StatisticsPanelBehaviour& Panel()
    {
        return *Driver->Find("Shell/Popups/Statistics")->GetComponent<StatisticsPanelBehaviour>();
    }
    // The path is relative to the panel's content, unlike the full paths that Txt takes.
    bool Shown(const std::string& path) const { return Driver->IsActive(std::string(PANEL) + path); }
    void Open(std::shared_ptr<SafeUser> user)
    {
        // Without a user the parameter stays empty, and the panel then shows the local player.
        Harrowby::PopupParameter parameter;
        if (user)
            parameter = user;
        Popups().Show(PopAbleType::Statistics, parameter, 0);
        Run(0.5);
    }

    // Logs the local player in with a friend list, friend invitations and a guild id.
    static void LogIn(std::vector<std::string> friends, std::vector<std::string> invited, const std::string& guildId)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = ME;
        model->NickName = "Selene";
        model->GuildId = guildId;
        model->FriendIds = std::move(friends);
        std::vector<QuorlinLogic::FriendInvitationModel> invitations;
        // The invitations carry the current server time, so they count as fresh ones.
        for (const std::string& id : invited)
            invitations.push_back({id, QuorlinLogic::Timer::ServerTimestamp()});
        model->FriendInvitations = invitations;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
    // The player's guild, led by `leader`, with officers and a pending invitation of `invited`.
    static void MyGuild(const std::string& leader, std::vector<std::string> officers, const std::string& invited)
    {
        auto model = std::make_shared<QuorlinLogic::GuildModel>();
        // This must be the same id that the tests hand to LogIn as the player's guild, or the user
        // record and the guild would disagree.
        model->GuildId = "g-1";
        model->Name = "Starforge";
        model->Leader = std::make_shared<SafeUserModel>();
        model->Leader->UserId = leader;
        // Members has to be created before anything can be added to it. Its one entry is the
        // leader's own record, shared and not copied.
        model->Members.emplace();
        model->Members->push_back(model->Leader);
        model->GuildOfficerIds = std::move(officers);
        // The list is created even when nobody is invited, so the panel meets an empty list and
        // not a missing one.
        model->GuildInvitations.emplace();
        if (!invited.empty()) {
            auto invitation = std::make_shared<QuorlinLogic::GuildInvitationModel>();
            invitation->ReciverId = invited;
            invitation->Timestamp = QuorlinLogic::Timer::ServerTimestamp();
            model->GuildInvitations->push_back(invitation);
        }
        GameManager::Backend().Guilds().SetMyGuild(std::make_shared<QuorlinLogic::Guild>(model));
    }
    static std::shared_ptr<SafeUser> Profile(
        const std::string& id, const std::string& guild = {}, const std::string& nick = "Orla", double vipFromNow = 0)
    {
        auto model = std::make_shared<SafeUserModel>();
        model->UserId = id;
        model->NickName = nick;
        model->GuildId = guild;
        model->Avatar = 36;
        // The model holds a point in time, not a duration: 3 gives a VIP period ending three
        // seconds from now, while zero or less leaves 0, for no VIP.
        model->VipValidity = vipFromNow > 0 ? QuorlinLogic::Timer::ServerTimestamp() + vipFromNow : 0;
        // The two days are chosen to differ both ways: quests 12 - 9 = +3, experience 50000 -
        // 60000 = -10000. The panel's difference texts are checked against these values.
        QuorlinLogic::PlayerStatistics::Stats today;
        today.Quests = 12;
        today.Exp = 50000;
        QuorlinLogic::PlayerStatistics::Stats yesterday;
        yesterday.Quests = 9;
        yesterday.Exp = 60000;
        // The model carries the statistics as JSON text, so they pass through the serializer as a
        // stored record would.
        model->Stats = Harrowby::JsonSerializer().Serialize(today);
        model->YesterdayStats = Harrowby::JsonSerializer().Serialize(yesterday);
        return std::make_shared<SafeUser>(model);
    }
};

TEST_F(StatisticsPanelTest, TheButtonsFollowWhoseProfileItIsAndThePlayersGuildRights)
{
    const struct {
        const char* Name;
        std::string Shown; // the profile's id
        std::string Leader; // of the player's guild; empty: no guild
        std::vector<std::string> Officers;
        std::string GuildInvited;
        std::string ProfileGuild;
        std::vector<std::string> Friends;
        std::vector<std::string> FriendInvited;
        // The flags are filled by position, so their order here must match the rows below. Nick
        // also stands for the avatar button, which appears under the same condition.
        bool Nick, InviteGuild, InGuildMark, InvitedGuildMark, InviteFriend, InvitedFriendMark;
    } cases[] = {
        {"own profile", ME, ME, {}, "", "", {}, {}, true, false, false, false, false, false},
        {"plain member sees no guild button", OTHER, "x-9", {}, "", "", {}, {}, false, false, false, false, true,
            false},
        {"leader may invite", OTHER, ME, {}, "", "", {}, {}, false, true, false, false, true, false},
        {"officer may invite; already in a guild", OTHER, "x-9", {ME}, "", "g-7", {}, {}, false, true, true, false,
            true, false},
        {"leader sees the pending invitation", OTHER, ME, {}, OTHER, "", {}, {}, false, true, false, true, true, false},
        {"a friend gets no friend button", OTHER, "", {}, "", "", {OTHER}, {}, false, false, false, false, false,
            false},
        {"an invited player shows the mark", OTHER, "", {}, "", "", {}, {OTHER}, false, false, false, false, true,
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The guild id and the guild itself have to agree: without a leader both are empty,
        // otherwise both are "g-1". Both are set anew in every case, so nothing is left over from
        // the one before.
        LogIn(c.Friends, c.FriendInvited, c.Leader.empty() ? "" : "g-1");
        if (c.Leader.empty())
            GameManager::Backend().Guilds().SetMyGuild(nullptr);
        else
            MyGuild(c.Leader, c.Officers, c.GuildInvited);
        Open(Profile(c.Shown, c.ProfileGuild));
        EXPECT_EQ(Shown("Buttons/Basic/ChangeNick"), c.Nick);
        EXPECT_EQ(Shown("Buttons/Basic/ChangeAvatar"), c.Nick);
        EXPECT_EQ(Shown("Buttons/Basic/InviteToGuild"), c.InviteGuild);
        EXPECT_EQ(Shown("Buttons/Basic/InviteToGuild/InGuild"), c.InGuildMark);
        EXPECT_EQ(Shown("Buttons/Basic/InviteToGuild/InvitedToGuild"), c.InvitedGuildMark);
        EXPECT_EQ(Shown("Buttons/Friends/InviteToFriends"), c.InviteFriend);
        EXPECT_EQ(Shown("Buttons/Friends/InviteToFriends/InvitedForAFriend"), c.InvitedFriendMark);
        // The group shows only when one of its buttons does. For a plain member looking at another
        // player neither applies, so the whole group goes.
        EXPECT_EQ(Shown("Buttons/Basic"), c.Nick || c.InviteGuild);
        EXPECT_EQ(Shown("Buttons/Friends"), c.InviteFriend);
        // compare returns 0 for equal strings, so the negation is true exactly when the profile is
        // the player's own.
        EXPECT_EQ(Shown("Header/Blessings"), !std::string(c.Shown).compare(ME)) << "blessings are the player's own";
        // The popup is closed between cases so that each one is opened and drawn afresh.
        Popups().Hide();
        Run(0.5);
    }
}

TEST_F(StatisticsPanelTest, SixteenStatisticsWithTheirDifferencesAndTooFewRowsWarnOnce)
{
    Open(Profile(OTHER));
    int shown = 0;
    for (int i = 0; i < 16; ++i)
        shown += Shown("Stats/Row[" + std::to_string(i) + "]") ? 1 : 0;
    EXPECT_EQ(shown, 16);
    // The names of the first and last row fix both ends of the list, so a statistic put in before
    // the others or after them is noticed.
    EXPECT_EQ(Txt(std::string(PANEL) + "Stats/Row[0]/Name"), "Biggest income per second");
    EXPECT_EQ(Txt(std::string(PANEL) + "Stats/Row[15]/Name"), "Guild donations");
    // Quests grew by 3, experience shrank by 10000: the coloured forms of the logic.
    std::vector<std::string> diffs;
    // The differences are collected from all rows and searched by text, so the test does not
    // depend on which row holds quests or experience.
    for (int i = 0; i < 16; ++i)
        diffs.push_back(Txt(std::string(PANEL) + "Stats/Row[" + std::to_string(i) + "]/Difference"));
    EXPECT_NE(std::find(diffs.begin(), diffs.end(), "+3"), diffs.end());
    EXPECT_NE(std::find(diffs.begin(), diffs.end(), "-10000"), diffs.end()) << testing::PrintToString(diffs);
    Popups().Hide();
    Run(0.5);

    // Fourteen rows for sixteen statistics.
    Panel()._statSlots.resize(14);
    ::Testing::LogCapture log;
    // The log is captured only from just before this second opening. Two statistics find no row
    // (16 - 14), yet the warning must come once and not once per statistic.
    Open(Profile(OTHER));
    EXPECT_EQ(log.CountContaining("Not enough stat slots"), 1u);
}

TEST_F(StatisticsPanelTest, TappingAnotherPlayersAvatarOpensTheirProfileAndTheOwnAvatarDoesNothing)
{
    AvatarBehaviour* other = MakeAvatarView("Other", *Canvas, {-300.0f, 0.0f});
    AvatarViewOptions local;
    // The own avatar is marked as not another player's and needs no Setup, which is why only the
    // other one is given a record below.
    local.OtherPlayer = false;
    local.RequireSetup = false;
    MakeAvatarView("Own", *Canvas, {300.0f, 0.0f}, local);
    const std::shared_ptr<SafeUser> user = Profile(OTHER, "", "Orla");
    other->Setup(user);
    Run(0.5);
    // The own avatar is tapped first, while the popup is still closed. After the other tap the
    // popup is open and could no longer show that this one did nothing.
    ASSERT_TRUE(Driver->Click("Canvas/Own/Picture/Well/Icon"));
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Statistics));
    ASSERT_TRUE(Driver->Click("Canvas/Other/Picture/Well/Icon"));
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Statistics)) << "the attached record opens at once";
    // The pointers are compared, so the panel must show the very record attached to the avatar and
    // not an equal one.
    EXPECT_EQ(Panel().User(), user);
    EXPECT_EQ(Txt(std::string(PANEL) + "Header/Name"), "Orla");
}

TEST_F(StatisticsPanelTest, ANicknameWithMarkupShowsAsTyped)
{
    // An unclosed colour, a sprite and a complete link are tried. Taken as markup, the tags would
    // vanish from the plain text, so equality with the typed name shows that they are drawn as
    // letters.
    const std::string typed[] = {"<color=red>Orla", "<sprite index=1>", "<link=\"x\">go</link>"};
    for (const std::string& nick : typed) {
        SCOPED_TRACE(nick);
        Open(Profile(OTHER, "", nick));
        EXPECT_EQ(Txt(std::string(PANEL) + "Header/Name"), nick);
        Popups().Hide();
        Run(0.5);
    }
}

TEST_F(StatisticsPanelTest, TheVipTimerRedrawsEachSecondAndLeavesAtZero)
{
    // The VIP period ends three seconds from now. The clock is moved on by 1 and then by 5
    // seconds, 6 in all, so the end is well past at the last check.
    Open(Profile(OTHER, "", "Orla", 3));
    ASSERT_TRUE(Shown("Header/Vip"));
    const std::string first = Txt(std::string(PANEL) + "Header/Vip/Timer");
    Run(1.0);
    Clock->Advance(1.0);
    Frames(2);
    // Only a change is asked for, not a certain text, so the timer's format may change freely.
    EXPECT_NE(Txt(std::string(PANEL) + "Header/Vip/Timer"), first);
    Clock->Advance(5.0);
    Frames(5);
    EXPECT_FALSE(Shown("Header/Vip"));
}

TEST_F(StatisticsPanelTest, TheLocalPlayerOfflineWithoutNicknameIsUnregisteredAndLoggedInIsAskedForOne)
{
    // With the stored nickname empty and nobody logged in, the panel has neither a name nor a
    // record to show.
    GameManager::Settings().SetCurrentNickname("");
    Open(nullptr);
    EXPECT_EQ(Txt(std::string(PANEL) + "Header/Name"), "Unregistered god");
    EXPECT_FALSE(Shown("Stats/Row[0]")) << "without a record no statistics";
    EXPECT_TRUE(Shown("Buttons/Basic/ChangeNick"));
    Popups().Hide();
    Run(0.5);

    // The record made here carries a nickname of its own, while the stored one is still empty. The
    // prompt comes all the same, so a name on the record alone does not keep it away.
    LogIn({}, {}, "");
    Open(nullptr);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::ChangeNickname));
    // The missing close button means that the player cannot dismiss the prompt that way.
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/ChangeNickname/Window/Close")) << "asked, not offered";
}

TEST_F(StatisticsPanelTest, TheFirstTipComesAtOnceAndTheNextFadesOutAndIn)
{
    Open(Profile(OTHER));
    auto* tips = Driver->Find(std::string(PANEL) + "Tips")->GetComponent<TipsBehaviour>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(Txt(std::string(PANEL) + "Tips/Text").empty()) << "the first tip at once";
    // One key: the same tip comes again, faded out and in.
    tips->_tipsTags = {"TIP_BIG_BANG"};
    // With a single key left, the next tip has a known text, so it can be compared exactly after
    // the fade.
    tips->ShowNext();
    EXPECT_TRUE(tips->IsFading());
    // Half a second has to cover both halves of the fade, as the tip must then be still and fully
    // opaque.
    Run(0.5);
    EXPECT_FALSE(tips->IsFading());
    EXPECT_EQ(Txt(std::string(PANEL) + "Tips/Text"), "Tip: a big bang gives experience for your avatar's level");
    EXPECT_EQ(Driver->Find(std::string(PANEL) + "Tips/Text")->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
}

} // namespace
} // namespace Velmora
