// The guild party screens against the stateful backend: the party popup fed through its drop zone
// and insert button, the guild refresh that a server alert takes, the party button's click road,
// the milestones' claim and the guild rankings with their season navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/guild/GuildPartyButton.hpp"
#include "client/ui/guild/GuildPartyPopup.hpp"
#include "client/ui/guild/GuildRankingPopups.hpp"
#include "client/ui/main/WorldView.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora::Testing {
namespace {

constexpr int STARDUST = 7;
// The paths end in a slash, so a test appends just the name of the element it wants.
constexpr const char* PARTY = "Shell/Popups/GuildPartyPopup/Window/";
constexpr const char* ZONE = "Shell/Popups/GuildPartyPopup/Window/Content/Zone/";
constexpr const char* CONFIRM = "Shell/Popups/ConfirmPopup/Window/";
constexpr const char* MILESTONES = "Shell/Popups/Milestones/Window/Content/Slots/";
constexpr const char* SEASONS = "Shell/Popups/GuildLeaderboardParty/Window/";

// The tests work on two sides. ServerGuilds, ServerSocial and Stateful hold what the server knows,
// while GameManager holds what the client has loaded. A change made on the server shows in the
// client after a refresh or a login, so tests that write to the server refresh the guild before
// they look at the screen.
class GuildPartyScreensTest : public SocialScreensTest {
protected:
    // The player in a guild of two with today's party (stardust at a quarter point an item, 30 s
    // of cooldown an item); opened ten minutes ago unless `opened` is false.
    void JoinPartyGuild(bool leader, bool opened)
    {
        ::Testing::WireGuild guild;
        guild.GuildId = "g-party";
        guild.Name = "Lanterns";
        guild.Tag = "LAN";
        const ::Testing::WireMember me{PLAYER, "Me", "g-party", 100, 0, SERVER_NOW};
        const ::Testing::WireMember orion{"u-orion", "Orion", "g-party", 100, 0, SERVER_NOW};
        guild.Members = {me, orion};
        // The player is in the guild either way; the flag just decides who leads it and so who may
        // open the party.
        guild.Leader = leader ? me : orion;
        if (opened)
            guild.GuildPartySave = {1, SERVER_NOW - 600, 0, {}, {}};
        ServerGuilds.AddGuild(guild);
        ::Testing::WireParty party;
        party.Id = 1;
        party.CreatedTs = SERVER_NOW - 3600;
        party.Season = 2;
        // The numbers behind the expected texts: 30 s of cooldown and 0.25 points for each
        // stardust, and at most 50 in one insert. The first milestone stands at 1 point and pays
        // 10, the second at 500 and pays 50.
        party.Ingredients = {{STARDUST, 1, 30.0f, 0.25, 50}};
        party.Milestones = {{1, 1, {{{3, 10}}}}, {2, 500, {{{3, 50}}}}};
        ServerSocial.SetParty(party);
        // 7200 seconds make the party two hours long, which the button test reads back as 2:00:00.
        // The single reward for place 1 is what the rewards popup lists as "#1".
        Stateful.SetConfig("GuildPartyConfig",
            R"({"Season":2,"GuildPartyTime":7200,"RankingRewards":[{"FirstPlace":1,"LastPlace":1,"Reward":{}}]})");
        // The client starts over and logs in after the server has been filled, so it loads the
        // guild set up above and keeps nothing of an earlier state.
        GameManager::Backend().ResetState();
        bool loggedIn = false;
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        // The callback writes to a local variable, so its result is read only after Settle has let
        // the login finish.
        ASSERT_TRUE(loggedIn);
        ASSERT_TRUE(GameManager::Backend().Guilds().MyGuild());
        // The configuration is handed to the backend before today's party is loaded, so that both
        // are in place when a popup opens.
        GameManager::Backend().GetConfiguration<QuorlinLogic::BackendConfigType::GuildParty>(
            [](std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> config) {
                GameManager::Backend().SetGuildPartyConfigModel(std::move(config));
            });
        Party().RefreshTodayPartyData({});
        Settle();
        ASSERT_TRUE(Party().IsPartyDownloaded());
        // Alerts raised while joining must not count for the test that follows.
        Alerts->Shown.clear();
    }

    static QuorlinLogic::GuildParty& Party() { return GameManager::Backend().GuildParty(); }
    static QuorlinLogic::Inventory& Inventory() { return GameManager::Player()->GetInventory(); }

    ::Testing::WirePartySave ServerSave() const
    {
        // Reads what the server stored and not what the client shows. It returns a copy, and an
        // empty save if the guild is not found.
        const auto guild = ServerGuilds.FindGuild("g-party");
        return guild ? guild->GuildPartySave : ::Testing::WirePartySave{};
    }

    // Picks up the first ingredient in the popup's list and drops it on the zone's slot. The
    // centres are looked up on each call, so the popup has to be open and laid out by then.
    void DropFirstIngredient()
    {
        const auto from = Driver->CenterOf(std::string(PARTY) + "Content/Items/Icon[0]");
        const auto to = Driver->CenterOf(std::string(ZONE) + "Slot");
        ASSERT_TRUE(from && to);
        Driver->Drag(*from, *to, 8);
        Frames(12);
    }

    // Answers the open question with a real click. The assertion on the popup comes first, so a
    // question that never appeared is reported as such and not as a failed click.
    void Answer(bool yes)
    {
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::ConfirmPopup));
        ASSERT_TRUE(Driver->Click(std::string(CONFIRM) + (yes ? "Yes" : "No")));
        Settle();
    }

    bool Alerted(const std::string& key) const
    {
        // The key may stand anywhere in the list, so other alerts shown around it do no harm.
        return std::find(Alerts->Shown.begin(), Alerts->Shown.end(), key) != Alerts->Shown.end();
    }
};

TEST_F(GuildPartyScreensTest, AnIngredientDroppedOnTheZoneIsInsertedAfterTheQuestionAndTheLastOnesEmptyTheZone)
{
    JoinPartyGuild(false, true);
    // Six are enough for one insert of the minimum of 5 and leave 1, which is too few for another.
    Inventory().AddItem(STARDUST, 6);
    Popups().Show(PopAbleType::GuildPartyPopup, {}, 0);
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::GuildPartyPopup));
    EXPECT_EQ(Text(std::string(PARTY) + "Content/Timer/Title"), "The party ends in");
    EXPECT_EQ(Text(std::string(PARTY) + "Content/Scores/Today/Value"), "0");
    EXPECT_TRUE(Driver->IsActive(std::string(ZONE) + "Info/Empty")) << "every opening starts empty";

    DropFirstIngredient();
    const std::string details = std::string(ZONE) + "Info/Details/";
    ASSERT_TRUE(Driver->IsActive(details + "Name"));
    // A quarter point an item: the slider starts at 1 / 0.25 + 1 = 5 items, worth one point.
    EXPECT_EQ(Text(details + "PointsPerItem"), "2.5 points for 10 items");
    // The slider stands at its minimum of 5, and its maximum is the 6 owned, since that is below
    // the limit of 50.
    EXPECT_EQ(Text(details + "Amount"), "5/6");
    // 5 items at 0.25 make 1.25 points, shown as whole points.
    EXPECT_EQ(Text(details + "PointsToGet"), "+1 points");
    EXPECT_EQ(Text(details + "Max/Value"), "50");
    EXPECT_TRUE(Driver->IsInteractable(details + "Insert"));

    // No keeps everything; the choice stays in the zone under the question.
    ASSERT_TRUE(Driver->Click(details + "Insert"));
    Settle();
    Answer(false);
    EXPECT_TRUE(ServerSave().Log.empty());
    ASSERT_TRUE(Driver->IsActive(details + "Name")) << "the zone keeps its ingredient under the question";

    // Inserting again without a new drag works only because the refused question left the
    // ingredient in the zone.
    ASSERT_TRUE(Driver->Click(details + "Insert"));
    Settle();
    Answer(true);
    const ::Testing::WirePartySave save = ServerSave();
    // If the insert was refused, the alerts printed here tell why.
    ASSERT_EQ(save.Log.size(), 1u) << ::testing::PrintToString(Alerts->Shown);
    EXPECT_EQ(save.Log[0].A, 5) << "the slider's whole amount";
    // The client's own inventory has to follow the server: 6 - 5 = 1.
    EXPECT_EQ(Inventory().GetAmount(STARDUST), 1);
    EXPECT_EQ(Text(std::string(PARTY) + "Content/Scores/Today/Value"), "1");
    EXPECT_NE(Text(std::string(PARTY) + "Content/Log/Lines/Line[0]/Text").find("Me put in 5"), std::string::npos)
        << Text(std::string(PARTY) + "Content/Log/Lines/Line[0]/Text");
    // One stardust left is less than a point's worth: the zone forgets what is no longer enough
    // only when none is left, so it stays with insert disabled.
    EXPECT_TRUE(Driver->IsActive(details + "Cooldown")) << "150 s of cooldown cover the button";
    // Two reasons meet here: the cooldown of 5 x 30 s is running, and 1 stardust is below the
    // minimum of 5.
    EXPECT_FALSE(Driver->IsInteractable(details + "Insert"));

    // The last stardust goes from the inventory: the next redraw empties the zone.
    Inventory().Spend(STARDUST, 1);
    // The event is raised by hand to make the popup redraw, without a request to the server.
    GameManager::EventManager().OnGuildRefreshed.Invoke();
    Frames(2);
    EXPECT_TRUE(Driver->IsActive(std::string(ZONE) + "Info/Empty"));
    EXPECT_FALSE(Driver->IsActive(std::string(ZONE) + "Slot/Icon"));
}

TEST_F(GuildPartyScreensTest, AGuildRefreshTakenByAServerAlertDoesNotStopTheRefreshes)
{
    JoinPartyGuild(false, true);
    // The route is replaced only after joining, because the login above needs the real guild. The
    // reply succeeds as a request but carries an alert in place of the guild's data.
    Stateful.AddRoute("users/guilds/get", [](::Testing::StatefulBackend::Call&, ::Testing::StatefulBackend&) {
        return ::Testing::Reply{200, R"({"status":200,"alert":"Busy"})"};
    });
    Popups().Show(PopAbleType::GuildPartyPopup, {}, 0);
    Settle();
    auto* popup = Popups().GetCurrentPopup<GuildPartyPopupBehaviour>();
    ASSERT_NE(popup, nullptr);
    // The server's own text is recorded with a leading "!", unlike the alerts that are named by a
    // key.
    EXPECT_TRUE(Alerted("!Busy"));
    // Had the flag stayed set, the popup would go on counting a refresh that has already ended as
    // running.
    EXPECT_FALSE(popup->IsRefreshing()) << "the alert ended the refresh";
}

TEST_F(GuildPartyScreensTest, ThePartyButtonOpensThePartyForALeaderAndEntersItOnceOpened)
{
    JoinPartyGuild(true, false);
    Platform::FrameHost* host = Platform::FrameHost::Current();
    ASSERT_NE(host, nullptr);
    // The button belongs to the world view and not to a popup, so the test builds the view itself
    // and destroys it at the end.
    Platform::SceneObject* heaven = WorldView::Build(*host, "Heaven", QuorlinLogic::AgeType::Unknown, true);
    Frames(3);
    const std::string button = "GuildPartyButtons/GuildPartyPlace/GuildParty";
    ASSERT_TRUE(Driver->IsActive(button));
    // The button follows the party's state as frames pass, so it is given time to redraw before
    // its two panels are compared.
    Frames(20);
    EXPECT_TRUE(Driver->IsActive(button + "/OpenInfo")) << "a leader may open it (16 h before the reset)";
    EXPECT_FALSE(Driver->IsActive(button + "/ActiveInfo"));

    ASSERT_TRUE(Driver->Click(button));
    Settle();
    // The question names the configured length of 7200 seconds.
    EXPECT_NE(Text(std::string(CONFIRM) + "Text").find("2:00:00"), std::string::npos)
        << Text(std::string(CONFIRM) + "Text");
    Answer(true);
    ASSERT_TRUE(Party().IsOpened());
    // The first click only opens the party; it takes the second one below to enter the popup.
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::GuildPartyPopup)) << "opening does not enter the popup";
    Frames(20);
    EXPECT_TRUE(Driver->IsActive(button + "/ActiveInfo"));
    EXPECT_FALSE(Driver->IsActive(button + "/OpenInfo"));
    // The full two hours are still left, here written with a two-digit hour.
    EXPECT_NE(Text(button + "/ActiveInfo/Text").find("02:00:00"), std::string::npos)
        << Text(button + "/ActiveInfo/Text");

    ASSERT_TRUE(Driver->Click(button));
    Settle();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::GuildPartyPopup));
    heaven->Destroy();
    Frames(2);
}

TEST_F(GuildPartyScreensTest, AMemberWhoIsNoOfficerIsToldThePartyIsNotOpenAndNoGuildIsToldToJoin)
{
    // The view is built while the player has no guild, so the first click meets that case.
    Platform::FrameHost* host = Platform::FrameHost::Current();
    Platform::SceneObject* heaven = WorldView::Build(*host, "Heaven", QuorlinLogic::AgeType::Unknown, true);
    Frames(3);
    const std::string button = "GuildPartyButtons/GuildPartyPlace/GuildParty";
    ASSERT_TRUE(Driver->Click(button));
    Settle();
    EXPECT_TRUE(Alerted("ALERT_GUILD_PARTY_NOT_IN_GUILD"));

    // The player joins while the same button stays on the screen, so it has to pick up the new
    // guild without being built again.
    JoinPartyGuild(false, false);
    Frames(20);
    EXPECT_FALSE(Driver->IsActive(button + "/OpenInfo"));
    ASSERT_TRUE(Driver->Click(button));
    Settle();
    EXPECT_TRUE(Alerted("ALERT_GUILD_PARTY_NOT_OPENED"));
    // A member who may not open the party gets an alert and is never asked the question a leader
    // sees.
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup));
    heaven->Destroy();
    Frames(2);
}

TEST_F(GuildPartyScreensTest, AMilestoneNeedsAnInsertOfOnesOwnThenIsClaimedOnceAndDimmed)
{
    JoinPartyGuild(false, true);
    // Another member's 12 stardust at 0.25 make the score of 3. The first milestone is thus
    // reached by the guild although the player has put in nothing.
    ServerGuilds.UpdateGuild("g-party", [](::Testing::WireGuild& guild) {
        guild.GuildPartySave.Score = 3;
        guild.GuildPartySave.Log.push_back({"u-orion", STARDUST, 12, SERVER_NOW - 300, false});
    });
    // The change was made on the server alone, and the client knows of it only after this refresh.
    GameManager::Backend().Guilds().RefreshGuild({});
    Settle();
    Popups().Show(PopAbleType::GuildPartyPopup, {}, 0);
    Settle();
    ASSERT_TRUE(Driver->Click(std::string(PARTY) + "Milestones"));
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Milestones));
    const std::string first = std::string(MILESTONES) + "Slot[0]/";
    EXPECT_EQ(Text(first + "Score/Value"), "1");
    EXPECT_EQ(Text(first + "Progress/Value"), "3/1");
    EXPECT_EQ(Text(first + "Claim/Label"), "Claim");
    // The button follows the guild's score; the player's own share is checked on the click, so the
    // claim below is refused with an alert although the button was enabled.
    EXPECT_TRUE(Driver->IsInteractable(first + "Claim")) << "reached by the guild";
    EXPECT_FALSE(Driver->IsInteractable(std::string(MILESTONES) + "Slot[1]/Claim")) << "500 not reached";

    ASSERT_TRUE(Driver->Click(first + "Claim"));
    Settle();
    EXPECT_TRUE(Alerted("ALERT_GUILD_PARTY_MILESTONE_1_POINT_REQ"));
    // The server holds no claim, so the refused click didn't use up the milestone.
    EXPECT_TRUE(ServerSave().Claims.empty());

    // The player's own entry goes to the front of the log, as the newest stands first: 60 seconds
    // old before 300. The score stays at 3, so this entry alone makes the claim possible.
    ServerGuilds.UpdateGuild("g-party", [](::Testing::WireGuild& guild) {
        guild.GuildPartySave.Log.insert(
            guild.GuildPartySave.Log.begin(), {PLAYER, STARDUST, 5, SERVER_NOW - 60, false});
    });
    GameManager::Backend().Guilds().RefreshGuild({});
    Settle();
    // Read just before the claim, so that the 10 of the first milestone show as a difference,
    // whatever the player owned.
    const double gems = Gems();
    ASSERT_TRUE(Driver->Click(first + "Claim"));
    Settle();
    ASSERT_EQ(ServerSave().Claims.size(), 1u) << ::testing::PrintToString(Alerts->Shown);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Text(first + "Claim/Label"), "Claimed");
    // The whole slot is dimmed, not just its button, and the button is disabled so that the reward
    // can't be claimed twice.
    EXPECT_FLOAT_EQ(Driver->EffectiveAlpha(std::string(MILESTONES) + "Slot[0]"), 0.6f);
    EXPECT_FALSE(Driver->IsInteractable(first + "Claim"));
}

TEST_F(GuildPartyScreensTest, ThePartyRankingStepsThroughTheSeasonsThatWereAndShowsTheirRewards)
{
    JoinPartyGuild(false, true);
    // Each season has a ranking of its own under a key that ends in its number, with a different
    // guild in each, so the first row tells which season is shown.
    ServerSocial.SetRanking("guild-party-2",
        R"([{"Guild":"g-party","Name":"Lanterns","Tag":"LAN","MembersCount":2,"Rank":1,"Score":1234}])",
        SERVER_NOW + 3600);
    ServerSocial.SetRanking("guild-party-1",
        R"([{"Guild":"g-old","Name":"Old Comets","Tag":"OLD","MembersCount":1,"Rank":1,"Score":99}])",
        SERVER_NOW + 3600);
    Popups().Show(PopAbleType::GuildLeaderboardParty, {}, 0);
    Settle();
    const std::string rows = std::string(SEASONS) + "Content/Area/List/Content/";
    // The popup opens on the current season, 2, written as a Roman numeral.
    EXPECT_EQ(Text(std::string(SEASONS) + "Title"), "Party ranking, season II");
    EXPECT_EQ(Text(rows + "Cell[0]/Name"), "Lanterns");
    // The score is grouped by thousands with a space; only the end is compared because the cell
    // has more text before it.
    EXPECT_TRUE(Text(rows + "Cell[0]/Score").ends_with(" 1 234")) << Text(rows + "Cell[0]/Score");
    EXPECT_TRUE(Text(std::string(SEASONS) + "Content/Refresh").starts_with("Next refresh in"));
    EXPECT_FALSE(Driver->IsActive(std::string(SEASONS) + "Content/Loading"));

    // The order matters, since each step starts from the season the last one left. Next at season
    // II is refused, Prev leads to season I, and Prev again is refused there; a refused step keeps
    // the title.
    const struct {
        const char* Button;
        const char* Alert; // none: the season changes
        const char* Title;
    } steps[] = {
        {"NextSeason", "ALERT_GUILD_PARTY_LEADERBOARD_SEASON_MAX", "Party ranking, season II"},
        {"PrevSeason", nullptr, "Party ranking, season I"},
        {"PrevSeason", "ALERT_GUILD_PARTY_LEADERBOARD_SEASON_MIN", "Party ranking, season I"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Button);
        Alerts->Shown.clear();
        ASSERT_TRUE(Driver->Click(std::string(SEASONS) + step.Button));
        Settle();
        // The lists are compared whole, so a step that changes the season must raise no alert at
        // all.
        EXPECT_EQ(Alerts->Shown, step.Alert ? std::vector<std::string>{step.Alert} : std::vector<std::string>{});
        EXPECT_EQ(Text(std::string(SEASONS) + "Title"), step.Title);
    }
    EXPECT_EQ(Text(rows + "Cell[0]/Name"), "Old Comets");
    // Season I's ranking also carries a refresh time an hour ahead, but a season that is over
    // shows that it has ended and no countdown.
    EXPECT_EQ(Text(std::string(SEASONS) + "Content/Refresh"), "This season has ended");

    ASSERT_TRUE(Driver->Click(std::string(SEASONS) + "Rewards"));
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::RankingRewards));
    // First and last place are both 1 in the configuration, so the cell shows a single place.
    EXPECT_EQ(Text("Shell/Popups/RankingRewards/Window/Content/List/Content/Cell[0]/Places"), "#1");
}

TEST_F(GuildPartyScreensTest, AGuildRankingTakenByAServerAlertLeavesNoLoadingLine)
{
    JoinPartyGuild(false, true);
    // As with the guild refresh, the request succeeds but brings an alert and no rows. The popup
    // must take this as the end of loading, or its loading line would stay.
    Stateful.AddRoute(
        "leaderboards/getLeaderboard", [](::Testing::StatefulBackend::Call&, ::Testing::StatefulBackend&) {
            return ::Testing::Reply{200, R"({"status":200,"alert":"Rankings rest"})"};
        });
    Popups().Show(
        PopAbleType::GuildLeaderboard, Harrowby::PopupParameter(QuorlinLogic::GuildLeaderboardType::Experience), 0);
    Settle();
    EXPECT_TRUE(Alerted("!Rankings rest"));
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/GuildLeaderboard/Window/Content/Loading"));
    // The title doesn't depend on the rows, so it is right even when none arrived.
    EXPECT_EQ(Text("Shell/Popups/GuildLeaderboard/Window/Title"), "Guild ranking");
}

} // namespace
} // namespace Velmora::Testing
