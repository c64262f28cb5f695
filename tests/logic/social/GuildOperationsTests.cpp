// The guild rules without a server: name, description and tag bounds, the donation cooldown and
// its reductions, and the selection and offering of automatic invitations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/IConfigManager.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/LootRandom.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildAutoInvite.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

// A configuration source that knows one key: GetLongValue answers Limit for "max_guild_tag_chars"
// and 0 for anything else, and the other getters answer false, 0 or an empty string. Limit is
// public so that a test can change it after the object has been registered.
class TagLimit : public Harrowby::IConfigManager {
public:
    std::int64_t Limit = 6;
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string& tag) override { return tag == "max_guild_tag_chars" ? Limit : 0; }
    bool GetBoolValue(const std::string&) override { return false; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string&) override { return {}; }
};

// Runs the guild rules against the backend and settings reached through GameManager. Those are
// shared by the tests, so SetUp resets the backend and names user-1, and TearDown puts back what
// the tests change. A test that touches another shared setting has to restore it too.
class GuildRulesTest : public Testing::LogicFacadeFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first here and torn down last below, so the calls in between
        // run while it is in place.
        LogicFacadeFixture::SetUp();
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("user-1");
    }
    void TearDown() override
    {
        LootRandom::SetSource(nullptr);
        GameManager::RegisterConfigManager(nullptr);
        GameManager::Backend().ResetState();
        GameManager::Backend().GuildAutoInvite().ResetState();
        // AddToAttendedGuilds fills this list and the gate test sets the switch. Left as they
        // were, they could make a later test skip a candidate or ask for no invitation.
        GameManager::Settings().SetListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite({});
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        GameManager::Settings().SetUserId("");
        LogicFacadeFixture::TearDown();
    }
    // Moves the test clock and counts one new frame. The step may be negative: the cooldown test
    // goes back 7300 seconds to the moment of its donation.
    void Advance(double seconds)
    {
        Now += seconds;
        ++Frame;
    }
    // Logs user-1 in as a member of g-1 whose record donated at `donatedAt` (none: never).
    std::shared_ptr<GuildModel> JoinWithDonation(std::optional<double> donatedAt)
    {
        // The login comes first because the guild id is written into the data of the logged-in
        // user. Each call logs in anew and replaces the own guild, so a test can call this again
        // with another donation time.
        LogInWithVip(0);
        GameManager::Backend().LoggedInUser()->Data()->GuildId = "g-1";
        auto record = std::make_shared<GuildModel>();
        record->GuildId = "g-1";
        // The list exists even without a donation, so "never donated" is tested as an empty list
        // and not as a missing one.
        record->Donations.emplace();
        if (donatedAt)
            record->Donations->push_back(
                std::make_shared<GuildDonateModel>(GuildDonateModel{"user-1", *donatedAt, 100, false}));
        // The guild is built on the same record that is returned, which lets a test add guild
        // skills afterwards and see them count without joining again.
        GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(record));
        return record;
    }
    // Builds a guild as the invitation list would hold it. The leader's level is given as
    // experience, and the defaults (no minimum level, taking part) leave members, leader level and
    // last activity to decide.
    static std::shared_ptr<MiniGuild> Candidate(const std::string& id, int members, double leaderExperience,
        double leaderLastActive, int minLevel = 0, bool accepting = true)
    {
        auto record = std::make_shared<MiniGuildModel>();
        record->GuildId = id;
        record->MembersCount = members;
        record->Leader = std::make_shared<SafeUserModel>();
        record->Leader->Experience = leaderExperience;
        record->Leader->LastActive = leaderLastActive;
        record->Settings = std::make_shared<GuildSettingsModel>(GuildSettingsModel{true, minLevel});
        record->IsAcceptingAutoInvite = accepting;
        return std::make_shared<MiniGuild>(record);
    }
    // Keeps the order of the guilds, so comparing the ids checks the order of the offer as well as
    // its content.
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<MiniGuild>>& guilds)
    {
        std::vector<std::string> ids;
        for (const auto& guild : guilds)
            ids.push_back(guild->GuildId());
        return ids;
    }
};

// A valid text must return true and show nothing; a refused one must return false and show exactly
// one alert. For "a!b_c" the alert names the underscore although the exclamation mark comes first
// in the text, so the search follows the forbidden list and not the text.
TEST_F(GuildRulesTest, NamesAndDescriptionsAreCheckedInUtf16UnitsAndInTheListsOrder)
{
    // Four UTF-8 bytes for one character outside the basic plane, which takes two UTF-16 units.
    // With 24 letters that makes 26 units and is refused; counted in characters it would be 25 and
    // pass.
    const std::string astral = "\xF0\x9F\x98\x80";
    struct Case {
        const char* Name;
        std::string Text;
        bool IsName;
        const char* Alert; // none: valid
    };
    // Names may have 3 to 25 units, descriptions 4 to 299. The number in a name alert is the
    // nearest length allowed, while in a description alert it is itself a refused length: 3 and
    // 300 both fail.
    const Case cases[] = {
        {"name of 3", "abc", true, nullptr},
        {"name of 25", std::string(25, 'a'), true, nullptr},
        {"name of 2", "ab", true, "ALERT_GUILD_TOO_SHORT:3"},
        {"empty name", "", true, "ALERT_GUILD_TOO_SHORT:3"},
        {"name of 26", std::string(26, 'a'), true, "ALERT_GUILD_TOO_LONG:25"},
        {"24 letters and one pair are 26 units", std::string(24, 'a') + astral, true, "ALERT_GUILD_TOO_LONG:25"},
        {"spaces pass", "The Old Gods", true, nullptr},
        {"the underscore before the exclamation mark", "a!b_c", true,
            "ALERT_GUILD_NAME_CONTAINS_NONALPHANUMERIC_CHAR:_"},
        {"a bracket", "abc]", true, "ALERT_GUILD_NAME_CONTAINS_NONALPHANUMERIC_CHAR:]"},
        {"description of 4", "abcd", false, nullptr},
        {"description of 299", std::string(299, 'd'), false, nullptr},
        {"description of 3", "abc", false, "ALERT_GUILD_DESC_TOO_SHORT:3"},
        {"description of 300", std::string(300, 'd'), false, "ALERT_GUILD_DESC_TOO_LONG:300"},
        {"a description may hold any character", "a_b!c", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each row, since the whole list is compared below and an alert from an
        // earlier row would fail this one.
        Alerts->Shown.clear();
        EXPECT_EQ(c.IsName ? Guilds::ValidateName(c.Text) : Guilds::ValidateDescription(c.Text), c.Alert == nullptr);
        EXPECT_EQ(Alerts->Shown, c.Alert ? std::vector<std::string>{c.Alert} : std::vector<std::string>{});
    }
    // Pins the number of forbidden characters, so adding or removing one has to be done here as
    // well.
    EXPECT_EQ(Guilds::FORBIDDEN_NAME_CHARACTERS.size(), 29u);
}

TEST_F(GuildRulesTest, TheTagLimitComesFromTheRemoteConfiguration)
{
    EXPECT_EQ(Guilds::MaxTagCharacters(), 6) << "no remote configuration";
    auto remote = std::make_shared<TagLimit>();
    GameManager::RegisterConfigManager(remote);
    // The fallback and the initial Limit are both 6, so only a different number proves that the
    // registered manager is asked. It is changed after registration, which also shows that the
    // value is read at the call.
    remote->Limit = 4;
    EXPECT_EQ(Guilds::MaxTagCharacters(), 4);
}

// Follows one donation through its 7200 seconds, then lowers the cooldown by a guild skill and by
// the tunables. The steps build on each other: clock, login and guild carry over from one to the
// next.
TEST_F(GuildRulesTest, TheDonationCooldownCountsEachReductionOnTheServerClock)
{
    // Sets the server clock 50 seconds ahead of the device clock. If the cooldown were measured on
    // the device clock, 7250 seconds would be left right after the donation and not 7200.
    Timer::UpdateServerTimestamp(Now + 50);
    const double donated = Timer::ServerTimestamp();
    Guilds& guilds = GameManager::Backend().Guilds();
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 0) << "no guild";
    std::shared_ptr<GuildModel> record = JoinWithDonation(std::nullopt);
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 0) << "never donated";
    EXPECT_TRUE(guilds.IsAbleToDonate());

    // Logs in again and replaces the guild without donations by one whose donation is made at this
    // very moment.
    record = JoinWithDonation(donated);
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 7200);
    EXPECT_FALSE(guilds.IsAbleToDonate());
    Advance(0.5);
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 7200) << "rounded up";
    // Together with the half second above this is exactly 7200, so donating is possible at the
    // boundary itself and not one second after it.
    Advance(7199.5);
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 0);
    EXPECT_TRUE(guilds.IsAbleToDonate());
    Advance(100);
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 0) << "never below 0";

    // Three levels of the guild's DonateCooldownModifier (0.02 each): 7200 - 432.
    Advance(-7300);
    // Written into the record that the own guild already holds; no new guild is set before the
    // next check.
    record->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
        std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::DonateCooldownModifier, 3})};
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 6768);
    // Logged out the guild's share no longer counts (the own guild is still held).
    GameManager::Backend().LoggedInUser()->Data()->GuildId = "";
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 7200);
    EXPECT_FALSE(guilds.IsAbleToDonate()) << "in no guild";
    // Back in the guild, because the 940 expected below still includes the guild skill's share.
    GameManager::Backend().LoggedInUser()->Data()->GuildId = "g-1";

    // The tunables' cooldown is the base of every reduction.
    auto tunables = std::make_shared<NetworkConfig>();
    tunables->GuildDonationCooldown = 1000;
    GameManager::Backend().SetNetworkConfiguration(tunables);
    // Three levels of 0.02 take 6 percent, now of 1000: 1000 - 60 = 940. The donation still counts
    // as just made, since the clock has not moved since the step back.
    EXPECT_EQ(guilds.SecondsLeftToNextDonate(), 940);

    // Without the own guild object while in a guild: not able, with a warning.
    guilds.SetMyGuild(nullptr);
    // The user's data still says "g-1" while the guild object is gone, which is the contradiction
    // the warning reports.
    Testing::LogCapture log;
    EXPECT_FALSE(guilds.IsAbleToDonate());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "MyGuild is null but Player is in guild"));
}

// The shares add up and do not compound. Together they take 720 + 360 + 432 = 1512 and leave 5688;
// applied one after another they would leave about 5787, far outside the tolerance of one second.
TEST_F(GuildRulesTest, EachReductionOfTheCooldownTakesItsShareOfTheFullCooldown)
{
    // A chosen skill of GuildDonateCooldownModifier 0.1, trophies worth 0.05 and three guild levels
    // of DonateCooldownModifier (0.06), each alone and all together.
    struct Case {
        const char* Name;
        bool Skill;
        bool Trophies;
        bool GuildSkill;
        int Left;
    };
    const Case cases[] = {
        {"none", false, false, false, 7200},
        {"the skill tree", true, false, false, 7200 - 720},
        {"the trophies", false, true, false, 7200 - 360},
        {"the guild skill", false, false, true, 7200 - 432},
        {"all", true, true, true, 7200 - 720 - 360 - 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts every row without skills, owned or chosen, so that the skill of an earlier row
        // does not count in this one. SkillsChanged tells the player after each such edit.
        Save->Skills.emplace();
        ThePlayer().ActiveSkills.reset();
        ThePlayer().SkillsChanged();
        if (c.Skill) {
            auto skill = std::make_shared<Skill>();
            skill->Id = 1;
            skill->Type = SkillType::GuildDonateCooldownModifier;
            skill->Modifier = 0.1f;
            skill->UnlockRequirement = std::make_shared<Requirements>();
            Save->Skills->push_back(skill);
            // The skill is entered both as owned, in the save, and as chosen, by its id 1.
            ThePlayer().ActiveSkills = std::set<int>{1};
            ThePlayer().SkillsChanged();
        }
        // The trophy's share is reached in steps: the held item 30 has a template, the template
        // lists modifier 100, and that modifier is worth 0.05 of the donation time. Template and
        // modifier are there in every row; only holding the item varies.
        auto templates = std::make_shared<ItemTemplates>();
        auto trophy = std::make_shared<ItemModel>();
        trophy->Id = 30;
        trophy->Type = ItemType::Trophy;
        trophy->Amount = 1;
        trophy->IsStackable = true;
        trophy->ModifiersList = {100};
        templates->Items.push_back(trophy);
        auto modifier = std::make_shared<Modifier>();
        modifier->Id = 100;
        modifier->Value = 0.05f;
        modifier->IsDonationTimeModifier = true;
        Save->Modifiers = std::map<int, std::shared_ptr<Modifier>>{{100, modifier}};
        GameManager::ReInitialize(Save);
        GameManager::Items().Refresh(templates);
        GameManager::Modifiers().Set(*Save);
        Inventory& trophies = ThePlayer().GetTrophies();
        // The amounts are written straight into the inventory, so ClearCached has to follow to
        // drop whatever was worked out from the earlier contents.
        trophies.ItemIdToAmount = c.Trophies ? std::optional(std::map<int, double>{{30, 1}}) : std::nullopt;
        trophies.ClearCached();

        // Donating at the current server time leaves the full cooldown, so the seconds read below
        // are the base less the reductions.
        std::shared_ptr<GuildModel> record = JoinWithDonation(Timer::ServerTimestamp());
        if (c.GuildSkill)
            record->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
                std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::DonateCooldownModifier, 3})};
        // The float modifiers make the shares a hair off whole seconds; rounded up they are these.
        EXPECT_NEAR(GameManager::Backend().Guilds().SecondsLeftToNextDonate(), c.Left, 1);
    }
    // The item templates and modifiers are shared state that this fixture's TearDown does not
    // restore, so the test takes its own out again.
    GameManager::Items().Refresh(nullptr);
    Save->Modifiers.reset();
    GameManager::Modifiers().Set(*Save);
}

// The rows show that one group is offered at a time: a guild of a better group hides those of the
// third, whatever the list order. With only third-group guilds, all of them are offered in the
// order given.
TEST_F(GuildRulesTest, AutoInvitationCandidatesFallIntoThreeGroupsWithAnActiveLeader)
{
    TheConfig().LevelThresholds = std::vector<std::uint64_t>(40, 10); // level n at 10 × (n - 1)
    const double now = Timer::ServerTimestamp();
    // Ten seconds ago is well inside the activity limit, so in the rows using it the leader's
    // activity decides nothing.
    const double active = now - 10;
    // Experience at which a level begins: level(13) is 120 and level(12) is 110, the two sides of
    // the first group's bound.
    auto level = [](int n) { return 10.0 * (n - 1); };
    struct Case {
        const char* Name;
        std::vector<std::shared_ptr<MiniGuild>> Guilds;
        std::vector<std::string> Offered;
    };
    const Case cases[] = {
        {"5 members and a leader of 13: first group",
            {Candidate("third", 5, level(12), active), Candidate("first", 5, level(13), active)}, {"first"}},
        {"6 members and a leader of 12: second group before the third",
            {Candidate("third", 5, level(12), active), Candidate("second", 6, level(12), active),
                Candidate("third-2", 4, level(30), active)},
            {"second"}},
        {"only third-group guilds, in list order",
            {Candidate("a", 5, level(12), active), Candidate("b", 4, level(30), active)}, {"a", "b"}},
        {"the leader active 86379 s ago counts, 86380 s ago not",
            {Candidate("kept", 1, 0, now - 86379), Candidate("dropped", 1, 0, now - 86380)}, {"kept"}},
        {"a minimum level above the player's, and a guild not taking part, are skipped",
            {Candidate("high", 1, 0, active, 3), Candidate("off", 1, 0, active, 0, false),
                Candidate("ok", 1, 0, active, 1)},
            {"ok"}},
        {"nothing", {}, {}},
    };
    GuildAutoInvite& invite = GameManager::Backend().GuildAutoInvite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Ids(invite.SelectAvaiableGuilds(c.Guilds)), c.Offered);
    }

    // Declined, attended and applied guilds are skipped too.
    LogInWithVip(0);
    GameManager::Backend().LoggedInUser()->Data()->GuildApplications = std::vector<std::string>{"applied"};
    auto declined = std::make_shared<GuildModel>();
    declined->GuildId = "declined";
    // Only the id is filled in, as it is the id that the selection compares.
    invite.AddToDeclined(std::make_shared<Guild>(declined));
    invite.AddToAttendedGuilds("attended");
    invite.AddToAttendedGuilds("attended-2");
    // The attended ids are kept in the settings, in the order they were added.
    EXPECT_EQ(GameManager::Settings().ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite(),
        (std::vector<std::string>{"attended", "attended-2"}));
    // The four candidates differ in nothing but their id, so only the three lists can be the
    // reason for leaving one out.
    EXPECT_EQ(Ids(invite.SelectAvaiableGuilds({Candidate("applied", 1, 0, active), Candidate("declined", 1, 0, active),
                  Candidate("attended", 1, 0, active), Candidate("fresh", 1, 0, active)})),
        std::vector<std::string>{"fresh"});
    EXPECT_EQ(invite.Declined(), std::vector<std::string>{"declined"});
}

// Each refusing row closes one gate and the last opens them all. The switch is the user's own
// setting, while ban and guild come from the user's data.
TEST_F(GuildRulesTest, TheInvitationIsOfferedOnlyPastItsGates)
{
    // Nothing is registered to carry requests: a fetch fails at once, so the gates show as
    // "nothing asked" (no request) or "asked and failed" (the list warning).
    GuildAutoInvite& invite = GameManager::Backend().GuildAutoInvite();
    // Every level takes 10 experience, so level 5 begins at 40. The last row has exactly that, and
    // the row below the unlock level has 30, which is level 4.
    TheConfig().LevelThresholds = std::vector<std::uint64_t>(40, 10);
    struct Case {
        const char* Name;
        bool LoggedIn;
        bool Banned;
        double Experience;
        const char* GuildId;
        bool Switch;
        bool Asks;
    };
    const Case cases[] = {
        {"logged out", false, false, 100, "", true, false},
        {"banned", true, true, 100, "", true, false},
        {"below the unlock level (5)", true, false, 30, "", true, false},
        {"in a guild", true, false, 100, "g-1", true, false},
        {"switched off", true, false, 100, "", false, false},
        {"past every gate", true, false, 40, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Logs out before every row; otherwise the first gate could be passed with the login of an
        // earlier row or test.
        GameManager::Backend().SetLoggedInUser(nullptr);
        if (c.LoggedIn) {
            LogInWithVip(0);
            GameManager::Backend().LoggedInUser()->Data()->IsBanned = c.Banned;
            GameManager::Backend().LoggedInUser()->Data()->GuildId = c.GuildId;
        }
        ThePlayer().Experience = c.Experience;
        GameManager::Settings().SetIsAutoGuildInviteEnabled(c.Switch);
        // A new capture for each row, so that a warning counts only for the row that caused it.
        Testing::LogCapture log;
        invite.TryShowAutoInvitation();
        // The failed fetch has already reported when TryShowAutoInvitation returns, so the log can
        // be read without waiting.
        EXPECT_EQ(log.Contains(Platform::LogLevel::Warning, "guild for autoinvite not found"), c.Asks);
    }
}

} // namespace
} // namespace QuorlinLogic
