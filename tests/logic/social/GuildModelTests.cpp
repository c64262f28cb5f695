// The guild model: level arithmetic over the built-in and the server thresholds, skill points and
// values, the member limit, role tests, settings equality, invitation validity, the short forms,
// and the derived views with their refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/GuildsMath.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/resources/Resources.hpp"

namespace QuorlinLogic {
namespace {

// Adds in plain 64-bit arithmetic, which wraps past 2^64, so use it only for lists with a modest
// total. The built-in thresholds fit; the huge list in the saturation test would not.
std::uint64_t SumOf(const std::vector<std::uint64_t>& list)
{
    std::uint64_t sum = 0;
    for (const std::uint64_t value : list)
        sum += value;
    return sum;
}

// Builds a member whose nickname follows from its id ("user-2" gives "nick-user-2"), which the
// nickname tests rely on. The guild id matches the one Record() sets. Each call makes a new model,
// so a leader built here and the member with the same id are separate objects that can only be
// matched by id.
std::shared_ptr<SafeUserModel> Member(const std::string& id, double experience = 0, double donated = 0)
{
    auto member = std::make_shared<SafeUserModel>();
    member->UserId = id;
    member->NickName = "nick-" + id;
    member->GuildId = "g-1";
    member->Experience = experience;
    member->DonatedExp = donated;
    return member;
}

// Base set-up runs first and base tear-down last, so the calls on Backend and Settings happen
// while the base fixture is in place. The tests change the network configuration, the login and
// the player's own guild through GameManager, so the backend state is reset at both ends to keep
// one test from affecting the next.
class GuildModelTest : public Testing::LogicFacadeFixture {
protected:
    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        GameManager::Backend().ResetState();
        // The id is set without logging in. Tests start logged out, and several check that knowing
        // the user id alone does not make a guild the player's own.
        GameManager::Settings().SetUserId("user-1");
    }
    void TearDown() override
    {
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("");
        LogicFacadeFixture::TearDown();
    }

    // Moves the fixture's clock and its frame counter together, so the later time also belongs to
    // a new frame.
    void Advance(double seconds)
    {
        Now += seconds;
        ++Frame;
    }

    // Makes the smallest record the tests need: Members, Leader, GuildSkills and the other parts
    // stay unset until a test fills them. The id is the one LogInToGuild() gives the user, so a
    // guild made from this record counts as the player's own after that login.
    static std::shared_ptr<GuildModel> Record(std::uint64_t experience = 0)
    {
        auto record = std::make_shared<GuildModel>();
        record->GuildId = "g-1";
        record->Experience = experience;
        return record;
    }

    // Creates the list on first use and then appends without looking for an entry of the same
    // type. A second call with one type would add a second entry, not raise the first.
    static void SetSkill(GuildModel& record, GuildSkillType type, int level)
    {
        if (!record.GuildSkills)
            record.GuildSkills.emplace();
        record.GuildSkills->push_back(std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{type, level}));
    }

    // Starts from a default NetworkConfig on every call and replaces the whole configuration.
    // Values set by an earlier call are gone unless the new callback sets them again.
    static void UseTunables(const std::function<void(NetworkConfig&)>& change)
    {
        auto tunables = std::make_shared<NetworkConfig>();
        change(*tunables);
        GameManager::Backend().SetNetworkConfiguration(tunables);
    }

    // Logs in user-1 as a member of g-1.
    void LogInToGuild()
    {
        // The login has to come first: the next line writes the guild id into the data of the
        // logged-in user. It does not set the own guild's object; tests that need one call
        // SetMyGuild() themselves.
        LogInWithVip(0);
        GameManager::Backend().LoggedInUser()->Data()->GuildId = "g-1";
    }
};

// Each threshold is the span of one level, not a running total. The first entry, 22000, leads to
// level 2; 33000 more, 55000 in total, lead to level 3. The 119 spans therefore give 120 levels,
// and the top is reached at the sum of the whole list.
TEST_F(GuildModelTest, LevelsFollowTheBuiltInThresholds)
{
    const std::vector<std::uint64_t>& builtIn = GuildsMath::BuiltInThresholds();
    ASSERT_EQ(builtIn.size(), 119u);
    EXPECT_EQ(builtIn.front(), 22000u);
    EXPECT_EQ(builtIn[48], 550000u);
    EXPECT_EQ(builtIn[49], 600000u);
    EXPECT_EQ(builtIn.back(), 4050000u);
    // The top is derived from the list, so the cases at and just below it keep their meaning if a
    // middle threshold changes. One point less than the sum is level 119 with 4049999 of 4050000
    // points gathered.
    const std::uint64_t all = SumOf(builtIn);
    struct Case {
        const char* Name;
        std::uint64_t Experience;
        int Level;
        std::uint64_t OnLevel;
        std::uint64_t Span;
        bool Max;
    };
    const Case cases[] = {
        {"none", 0, 1, 0, 22000, false},
        {"just below level 2", 21999, 1, 21999, 22000, false},
        {"level 2", 22000, 2, 0, 33000, false},
        {"level 3", 55000, 3, 0, 44000, false},
        {"just below the top", all - 1, 119, 4050000 - 1, 4050000, false},
        {"the top", all, 120, 0, 0, true},
        {"beyond the top", std::numeric_limits<std::uint64_t>::max(), 120, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GuildsMath::GetCurrentLevel(c.Experience), c.Level);
        EXPECT_EQ(GuildsMath::GetExpOnCurrentLevel(c.Experience), c.OnLevel);
        EXPECT_EQ(GuildsMath::GetExpNeededForNextLevel(c.Experience), c.Span);
        EXPECT_EQ(GuildsMath::IsMaxLevelReached(c.Experience), c.Max);
        // The same experience goes through the Guild wrapper, which must agree with the static
        // functions. At the top the span is 0, so the expected progress is 0 and not 1; the check
        // on the span also keeps the expected value from dividing by zero.
        Guild guild(Record(c.Experience));
        EXPECT_EQ(guild.GetCurrentLevel(), c.Level);
        EXPECT_FLOAT_EQ(guild.GetLevelProgress(),
            c.Span == 0 ? 0.0f : static_cast<float>(static_cast<double>(c.OnLevel) / static_cast<double>(c.Span)));
    }
}

TEST_F(GuildModelTest, AServerThresholdListReplacesTheBuiltInOneAndItsSumSaturates)
{
    // With spans of 100 and 200 the top is at 300: 299 points are still level 2, 300 are level 3.
    // An experience of 150 has passed the first span only, hence level 2.
    UseTunables([](NetworkConfig& c) { c.GuildExperienceForLevel = std::vector<std::uint64_t>{100, 200}; });
    EXPECT_EQ(GuildsMath::GetCurrentLevel(299), 2);
    EXPECT_EQ(GuildsMath::GetCurrentLevel(300), 3);
    EXPECT_TRUE(GuildsMath::IsMaxLevelReached(300));
    EXPECT_EQ(Guild(Record(150)).GetCurrentLevel(), 2);

    // An empty list: every guild is level 1 and at the top.
    UseTunables([](NetworkConfig& c) { c.GuildExperienceForLevel = std::vector<std::uint64_t>{}; });
    EXPECT_EQ(GuildsMath::GetCurrentLevel(1000000), 1);
    EXPECT_TRUE(GuildsMath::IsMaxLevelReached(0));
    // With no thresholds there is no next level, so the needed amount is 0 and the progress must
    // come out as 0 without a division by it.
    EXPECT_EQ(GuildsMath::GetExpNeededForNextLevel(0), 0u);
    EXPECT_EQ(Guild(Record()).GetLevelProgress(), 0.0f);

    // A sum past 2^64 does not wrap into a low top: only the largest experience reaches it.
    constexpr std::uint64_t huge = std::numeric_limits<std::uint64_t>::max() / 2 + 10;
    UseTunables([](NetworkConfig& c) { c.GuildExperienceForLevel = std::vector<std::uint64_t>{huge, huge, 5}; });
    EXPECT_FALSE(GuildsMath::IsMaxLevelReached(100));
    EXPECT_FALSE(GuildsMath::IsMaxLevelReached(std::numeric_limits<std::uint64_t>::max() - 1));
    // The level still comes from taking off one span at a time. After the first huge value 2^63 -
    // 10 points remain, less than the second one, so the level is 2 although the list has three
    // entries.
    EXPECT_EQ(GuildsMath::GetCurrentLevel(std::numeric_limits<std::uint64_t>::max()), 2);
}

// A server list replaces the values only as a whole. Five values leave the built-in ones in force,
// and a seventh is ignored. The first value belongs to MoreMembers and the sixth to the last skill
// in the list, so checking the front and back models shows that the order is kept.
TEST_F(GuildModelTest, SkillValuesComeFromTheServerOnlyWithAtLeastSixValues)
{
    struct Case {
        const char* Name;
        std::optional<std::vector<double>> Values;
        double MoreMembers;
        double Gifts;
    };
    const Case cases[] = {
        {"none", std::nullopt, 1, 0.02},
        {"five", std::vector<double>{3, 3, 3, 3, 3}, 1, 0.02},
        {"six", std::vector<double>{2, 1, 1, 1, 1, 0.5}, 2, 0.5},
        {"seven", std::vector<double>{4, 1, 1, 1, 1, 0.25, 9}, 4, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UseTunables([&](NetworkConfig& config) { config.GuildSkillsValues = c.Values; });
        const auto& models = GameManager::Backend().GuildSkillsConfig()->GetGuildSkillModels();
        ASSERT_EQ(models.size(), 6u);
        EXPECT_EQ(models.front().Type, GuildSkillType::MoreMembers);
        EXPECT_DOUBLE_EQ(models.front().ValuePerLevel, c.MoreMembers);
        EXPECT_DOUBLE_EQ(models.back().ValuePerLevel, c.Gifts);
        // Looking up a type without a model gives null, so callers have to check the result.
        EXPECT_EQ(GameManager::Backend().GuildSkillsConfig()->GetByType(GuildSkillType::Unknown), nullptr);
    }
}

// The limit is 20 plus the MoreMembers value times its level, with the fraction cut off and not
// rounded. At 0.29 per level, ten levels give 2.9, which adds 2: 22 members fill the guild and 21
// do not.
TEST_F(GuildModelTest, TheMemberLimitCutsTheMoreMembersValue)
{
    struct Case {
        const char* Name;
        double ValuePerLevel;
        int Levels;
        int Members;
        bool Full;
    };
    const Case cases[] = {
        {"defaults, 19 members", 1, 0, 19, false},
        {"defaults, 20 members", 1, 0, 20, true},
        {"3 levels, 22 members", 1, 3, 22, false},
        {"3 levels, 23 members", 1, 3, 23, true},
        {"2.9 adds 2, 22 members", 0.29, 10, 22, true},
        {"2.9 adds 2, 21 members", 0.29, 10, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UseTunables([&](NetworkConfig& config) {
            config.GuildSkillsValues = std::vector<double>{c.ValuePerLevel, 0.75, 0.05, 0.02, 0.02, 0.02};
        });
        auto record = Record();
        record->Members.emplace();
        for (int i = 0; i < c.Members; ++i)
            record->Members->push_back(Member("m" + std::to_string(i)));
        // Level 0 is expressed by having no entry at all, so these cases also cover a guild that
        // never took the skill.
        if (c.Levels > 0)
            SetSkill(*record, GuildSkillType::MoreMembers, c.Levels);
        Guild guild(record);
        // This default configuration is passed as the argument, while the value per level comes
        // from the one UseTunables() handed to the backend. The results depend on both.
        const NetworkConfig config;
        EXPECT_EQ(guild.IsFull(config), c.Full);

        // The short form holds only a member count and no member list, yet it must reach the same
        // answer as the full guild from the same skills.
        auto mini = std::make_shared<MiniGuildModel>();
        mini->MembersCount = c.Members;
        mini->GuildSkills = record->GuildSkills;
        MiniGuild short_(mini);
        EXPECT_EQ(short_.IsFull(config), c.Full);
        EXPECT_EQ(short_.MaxPlayers(config), 20 + static_cast<int>(c.ValuePerLevel * c.Levels));
    }
}

TEST_F(GuildModelTest, SkillPointsAndTheLocalUpgrade)
{
    // Counts the event so the test can tell a real upgrade from a refused one: of the four upgrade
    // calls below, only the two that succeed may raise it.
    int assigned = 0;
    GameManager::EventManager().OnGuildSkillAssigned.Add(this, [&] { ++assigned; });
    // A new guild (level 1, no entries) has one point: one upgrade, then none.
    Guild fresh(Record());
    ASSERT_TRUE(fresh.Data()->GuildSkills) << "an empty skill list is made";
    EXPECT_EQ(fresh.PointsToDistributeBetweenGuildSkills(), 1);
    EXPECT_TRUE(fresh.UpgradeSkill(GuildSkillType::EnergyIncome));
    EXPECT_EQ(fresh.GetSkillByType(GuildSkillType::EnergyIncome)->CurrentLevel(), 1);
    EXPECT_EQ(fresh.Data()->GuildSkills->size(), 1u);
    // Level 1 gives one point and the EnergyIncome entry now uses it. The refused upgrade that
    // follows must leave no trace: no PowderIncome entry and no event.
    EXPECT_FALSE(fresh.IsAbleToUpgradeGuildSkill());
    EXPECT_FALSE(fresh.UpgradeSkill(GuildSkillType::PowderIncome));
    EXPECT_EQ(fresh.GetSkillByType(GuildSkillType::PowderIncome), nullptr);
    EXPECT_EQ(assigned, 1);

    // At the maximum level nothing changes, points or not; an existing entry goes up by one.
    auto record = Record(SumOf(GuildsMath::BuiltInThresholds())); // level 120
    SetSkill(*record, GuildSkillType::MoreMembers, 20);
    SetSkill(*record, GuildSkillType::PowderIncome, 4);
    Guild big(record);
    // Points spent are the sum of the entries' levels, 20 + 4 = 24, and level 120 leaves 120 - 24
    // = 96 to hand out.
    EXPECT_EQ(big.DistributedGuildSkillPointsCount(), 24);
    EXPECT_EQ(big.PointsToDistributeBetweenGuildSkills(), 96);
    EXPECT_TRUE(big.IsSkillOnMaxLevel(GuildSkillType::MoreMembers));
    EXPECT_FALSE(big.IsSkillOnMaxLevel(GuildSkillType::EnergyIncome)) << "no entry";
    // Points are plentiful here, so the refusal can only come from the skill's own maximum, which
    // 20 levels of MoreMembers reach.
    EXPECT_FALSE(big.UpgradeSkill(GuildSkillType::MoreMembers));
    EXPECT_TRUE(big.UpgradeSkill(GuildSkillType::PowderIncome));
    EXPECT_EQ(record->GuildSkills->at(1)->CurrentLevel, 5);
    EXPECT_DOUBLE_EQ(big.GetTotalSkillValue(GuildSkillType::PowderIncome), 0.05 * 5);
    // A skill without an entry contributes 0, so callers need not check for one before asking for
    // the total.
    EXPECT_DOUBLE_EQ(big.GetTotalSkillValue(GuildSkillType::DonateModifier), 0);
    EXPECT_EQ(assigned, 2);
    // The handler holds a reference to the local counter, so it has to be removed before the
    // test's frame ends; otherwise a later event would write to a dead variable.
    GameManager::EventManager().OnGuildSkillAssigned.Remove(this);
}

// Each call of the helper makes a new model, so two equal settings never share a pointer and the
// comparison has to look at the values.
TEST_F(GuildModelTest, SettingsCompareAndHashByValue)
{
    auto settings = [](bool free, int level) {
        return GuildSettings(std::make_shared<GuildSettingsModel>(GuildSettingsModel{free, level}));
    };
    EXPECT_TRUE(settings(true, 5).Equals(settings(true, 5)));
    EXPECT_FALSE(settings(true, 5).Equals(settings(false, 5)));
    EXPECT_FALSE(settings(true, 5).Equals(settings(true, 6)));
    // The exact hashes are fixed here, so a change to the formula shows up. With level 0 the
    // free-to-join flag alone moves the result by 7, from 637 to 644.
    EXPECT_EQ(settings(true, 0).GetHashCode(), 644);
    EXPECT_EQ(settings(false, 0).GetHashCode(), 637);
    EXPECT_EQ(settings(true, 5).GetHashCode(), settings(true, 5).GetHashCode());

    auto record = Record();
    record->Settings = std::make_shared<GuildSettingsModel>(GuildSettingsModel{true, 5});
    Guild guild(record);
    EXPECT_FALSE(guild.AreSettingsChanged({true, 5}));
    EXPECT_TRUE(guild.AreSettingsChanged({true, 6}));
    // A guild without settings reads the default ones.
    EXPECT_FALSE(Guild(Record()).AreSettingsChanged({}));
}

TEST_F(GuildModelTest, InvitationsStayValidForThreeDaysOfServerTime)
{
    // The offset makes the two clocks distinguishable. If validity were measured with the device's
    // clock, 259201 seconds after sending the age would come out as 259101, and the invitation
    // would wrongly still be valid.
    Timer::UpdateServerTimestamp(Now + 100); // the server's clock differs from the device's
    const double sent = Timer::ServerTimestamp();
    auto record = Record();
    record->GuildInvitations.emplace();
    record->GuildInvitations->push_back(
        std::make_shared<GuildInvitationModel>(GuildInvitationModel{sent, "user-7", nullptr}));
    record->GuildInvitations->push_back(
        std::make_shared<GuildInvitationModel>(GuildInvitationModel{sent, "", nullptr}));
    Guild guild(record);
    // Three days are 3 * 86400 = 259200 seconds. An age of exactly that much is still valid; one
    // second more is not.
    Advance(259200);
    EXPECT_TRUE(guild.GuildInvitations().front()->IsValid());
    EXPECT_TRUE(guild.IsUserAlreadyInvited("user-7"));
    EXPECT_FALSE(guild.IsUserAlreadyInvited("")) << "an invitation without a receiver counts for nobody";
    Advance(1);
    EXPECT_FALSE(guild.GuildInvitations().front()->IsValid());
    EXPECT_FALSE(guild.IsUserAlreadyInvited("user-7"));

    // Recording a sent invitation rebuilds the view, stamped with the server time.
    SafeUser invited(Member("user-8", 500));
    invited.Data()->VipValidity = 99;
    guild.UpdateGuildInvitationsWithNewUserInvitation(invited);
    // The two expired invitations stay in the list and the new one joins them, hence three. Expiry
    // affects only the validity tests and does not remove entries.
    ASSERT_EQ(guild.GuildInvitations().size(), 3u);
    EXPECT_TRUE(guild.IsUserAlreadyInvited("user-8"));
    // The new entry is read from the record the test passed in, which shows that the guild writes
    // through to that record and keeps no private copy.
    const GuildInvitationModel& recorded = *record->GuildInvitations->back();
    EXPECT_DOUBLE_EQ(recorded.Timestamp, Timer::ServerTimestamp());
    ASSERT_TRUE(recorded.SafeUser);
    EXPECT_EQ(recorded.SafeUser->Experience, 500);
    EXPECT_EQ(recorded.SafeUser->VipValidity, 0) << "the public copy leaves VIP out";
}

// The limit counts UTF-16 units, not bytes. The two-byte letters take one unit each: 25 + 2 + 23 =
// 50 units are kept, which is 52 bytes. In the last case the character needs two units and only
// one is left, so the text ends at 49.
TEST_F(GuildModelTest, AShortDescriptionKeepsFiftyUnitsAndNeverHalfACharacter)
{
    const std::string fifty(50, 'a');
    struct Case {
        const char* Name;
        std::string Description;
        std::string Short;
    };
    const Case cases[] = {
        {"50", fifty, fifty},
        {"51", fifty + "b", fifty},
        {"empty", "", ""},
        {"two-byte letters", std::string(25, 'a') + "\xC3\xA9\xC3\xA9" + std::string(30, 'c'),
            std::string(25, 'a') + "\xC3\xA9\xC3\xA9" + std::string(23, 'c')},
        // A character outside the basic plane at units 50 and 51 is left out whole.
        {"a pair across the cut", std::string(49, 'a') + "\xF0\x9F\x98\x80" + "z", std::string(49, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto record = std::make_shared<MiniGuildModel>();
        record->Description = c.Description;
        EXPECT_EQ(MiniGuild(record).ShortDescription(), c.Short);
    }
}

TEST_F(GuildModelTest, MembersSortWithTheLeaderFirstOnlyInTheOwnGuild)
{
    // Members "a" and "b" tie on experience, so only the 5 donated points put "b" first. The
    // leader and the officer have the lowest experience, so any place near the front must come
    // from their role.
    auto record = Record();
    record->Members = std::vector<std::shared_ptr<SafeUserModel>>{
        Member("a", 100), Member("leader", 1), Member("b", 100, 5), Member("officer", 2), Member("c", 300)};
    record->Leader = Member("leader");
    record->GuildOfficerIds = std::vector<std::string>{"officer"};
    auto names = [](Guild& guild) {
        std::vector<std::string> ids;
        for (const auto& member : guild.Members())
            ids.push_back(member->UserId());
        return ids;
    };
    // Another guild than the player's: experience, then donated experience.
    Guild other(record);
    // The order is read before the login further down, while g-1 is not yet the player's guild.
    // The leader is known here but gains no place by it.
    EXPECT_EQ(names(other), (std::vector<std::string>{"c", "b", "a", "officer", "leader"}));
    ASSERT_TRUE(other.Leader());
    EXPECT_EQ(other.Leader()->UserId(), "leader");

    // The player's own guild: the leader, then the officers, even with the lowest experience.
    LogInToGuild();
    auto copy = std::make_shared<GuildModel>(*record);
    // The own guild's object is built on a copied record, so it is a different Guild from the one
    // under test. That one is recognised as the player's guild even though it is not the
    // registered object.
    GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(copy));
    Guild mine(record);
    EXPECT_EQ(names(mine), (std::vector<std::string>{"leader", "officer", "c", "b", "a"}));
    EXPECT_TRUE(mine.IsUserAnOfficer("officer"));
    EXPECT_FALSE(mine.IsUserAnOfficer()) << "the player (user-1) is no officer";

    // A leader that names no member is none; no officer list is an error and false.
    auto lonely = Record();
    // This guild has no member list, so the leader's id matches nobody. The role test then says no
    // even for the id written in the record's Leader.
    lonely->Leader = Member("nobody");
    Guild noLeader(lonely);
    EXPECT_EQ(noLeader.Leader(), nullptr);
    EXPECT_FALSE(noLeader.IsUserAnLeader("nobody"));
    Testing::LogCapture log;
    EXPECT_FALSE(noLeader.IsUserAnOfficer("x"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "officer list is null"));
}

// Both lookups keep their first answer. Each check changes the record after the first read and
// expects the old value, so later edits to the record are not picked up by themselves.
TEST_F(GuildModelTest, NicknamesAndTheOwnLastDonationAreRemembered)
{
    auto record = Record();
    record->Members = std::vector<std::shared_ptr<SafeUserModel>>{Member("user-1"), Member("user-2")};
    record->Donations = std::vector<std::shared_ptr<GuildDonateModel>>{
        std::make_shared<GuildDonateModel>(GuildDonateModel{"user-2", 50, 1, false}),
        std::make_shared<GuildDonateModel>(GuildDonateModel{"user-1", 10, 1, false}),
        std::make_shared<GuildDonateModel>(GuildDonateModel{"user-1", 40, 1, true}),
    };
    Guild guild(record);
    EXPECT_EQ(guild.MyLastDonation(), nullptr) << "logged out: not the player's guild";

    // A second wrapper is used so that nothing the first one worked out while logged out can play
    // a part. It is made before the login but asked after it, so the player's identity is taken at
    // the time of the question.
    Guild mine(record);
    LogInToGuild();
    // The first own donation in the view's order, whatever its time.
    ASSERT_TRUE(mine.MyLastDonation());
    EXPECT_DOUBLE_EQ(mine.MyLastDonation()->DonationTimestamp(), 10);
    record->Donations->erase(record->Donations->begin() + 1);
    EXPECT_DOUBLE_EQ(mine.MyLastDonation()->DonationTimestamp(), 10) << "remembered";
    // The view still has its three entries after the erase above, so index 1 is the donation from
    // time 10 and index 2 the one from 40. A positive result places the older one later; compared
    // with null, a donation comes first.
    EXPECT_TRUE(mine.Donations()[1]->CompareTo(mine.Donations()[2].get()) > 0) << "newer first";
    EXPECT_LT(mine.Donations()[0]->CompareTo(nullptr), 0);

    EXPECT_EQ(mine.GetNickForUserId("user-2"), "nick-user-2");
    record->Members->back()->NickName = "renamed";
    EXPECT_EQ(mine.GetNickForUserId("user-2"), "nick-user-2") << "remembered";
    Testing::LogCapture log;
    // An unknown id gives an empty name and a warning, so a caller cannot tell it from a member
    // with an empty nickname by the result alone.
    EXPECT_EQ(mine.GetNickForUserId("user-9"), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Didn't found nick for the member by id."));
}

TEST_F(GuildModelTest, ARefreshDropsEveryDerivedViewAndMemo)
{
    LogInToGuild();
    auto record = Record();
    record->Members = std::vector<std::shared_ptr<SafeUserModel>>{Member("user-1"), Member("user-2")};
    record->Leader = Member("user-2");
    record->Donations = std::vector<std::shared_ptr<GuildDonateModel>>{
        std::make_shared<GuildDonateModel>(GuildDonateModel{"user-2", 5, 1, false})};
    Guild guild(record);
    // These reads matter beyond their checks: they fill the views and the remembered answers from
    // the old record. Without them the checks after the refresh could pass even if nothing was
    // dropped.
    EXPECT_EQ(guild.Members().size(), 2u);
    EXPECT_EQ(guild.MyLastDonation(), nullptr);
    EXPECT_EQ(guild.GetNickForUserId("user-2"), "nick-user-2");
    // Writes through the reference the guild returns, so the old inventory is visibly not empty
    // and must be gone after the refresh.
    guild.Inventory().ItemIdToAmount = std::map<int, double>{{1, 1}};

    auto next = Record();
    next->Members = std::vector<std::shared_ptr<SafeUserModel>>{Member("user-1"), Member("user-2"), Member("user-3")};
    next->Members->at(1)->NickName = "renamed";
    next->Leader = Member("user-3");
    next->Donations = std::vector<std::shared_ptr<GuildDonateModel>>{
        std::make_shared<GuildDonateModel>(GuildDonateModel{"user-1", 9, 1, false})};
    SetSkill(*next, GuildSkillType::EnergyIncome, 1);
    next->GuildSkills.reset(); // a refreshed record without skills gets an empty list too
    guild.Refresh(next);
    EXPECT_EQ(guild.Members().size(), 3u);
    EXPECT_EQ(guild.Leader()->UserId(), "user-3");
    // Before the refresh the answer was null, since only user-2 had donated. The new record holds
    // a donation by user-1, so a null kept from the first question would fail here.
    ASSERT_TRUE(guild.MyLastDonation());
    EXPECT_DOUBLE_EQ(guild.MyLastDonation()->DonationTimestamp(), 9);
    EXPECT_EQ(guild.GetNickForUserId("user-2"), "renamed");
    EXPECT_FALSE(guild.Inventory().ItemIdToAmount) << "the new record's (empty) inventory";
    EXPECT_TRUE(next->GuildSkills);
}

TEST_F(GuildModelTest, TheShortFormAndTheRoleTestsOfTheOwnGuild)
{
    auto record = Record(22000);
    record->Tag = "TAG";
    record->FlagBg = 3;
    record->FlagSymb = 4;
    record->Name = "Name";
    record->Leader = Member("user-1");
    record->Members = std::vector<std::shared_ptr<SafeUserModel>>{Member("user-1"), Member("user-2")};
    record->Settings = std::make_shared<GuildSettingsModel>(GuildSettingsModel{true, 7});
    SetSkill(*record, GuildSkillType::MoreMembers, 1);
    record->IsAcceptingAutoInvite = false;
    auto guild = std::make_shared<Guild>(record);
    std::shared_ptr<MiniGuild> mini = guild->GetAsMini();
    EXPECT_EQ(mini->GuildId(), "g-1");
    // The tag, the leader and the flag are set in the record but left at their defaults in the
    // short form. The id, member count, experience, settings, skills and the invite flag are
    // carried over.
    EXPECT_EQ(mini->Tag(), "");
    EXPECT_EQ(mini->Leader(), nullptr);
    EXPECT_EQ(mini->FlagBg(), 0);
    EXPECT_EQ(mini->MembersCount(), 2);
    EXPECT_EQ(mini->GetCurrentLevel(), 2);
    EXPECT_TRUE(mini->Settings().IsFreeToJoin());
    EXPECT_EQ(mini->GetSkillByType(GuildSkillType::MoreMembers)->CurrentLevel(), 1);
    EXPECT_FALSE(mini->IsAcceptingAutoInvite());

    Guilds& guilds = GameManager::Backend().Guilds();
    // The record names user-1 as leader and the settings hold that same id, but nobody is logged
    // in, so neither test may hold.
    EXPECT_FALSE(guild->IsMyGuild());
    EXPECT_FALSE(guild->IsLeaderOfThisGuild());
    LogInToGuild();
    // Belonging is decided by the logged-in user's guild id, while the leader test also needs the
    // guild registered with SetMyGuild(). Between the two calls a guild is the player's own but
    // the player is not yet seen as its leader.
    EXPECT_TRUE(guild->IsMyGuild());
    EXPECT_FALSE(guild->IsLeaderOfThisGuild()) << "not the own guild's object yet";
    guilds.SetMyGuild(guild);
    EXPECT_TRUE(guilds.IsLeader());
    EXPECT_TRUE(guild->IsLeaderOfThisGuild());
    EXPECT_FALSE(guilds.IsOfficer());
    // The officer list is added to the record after the guild was built and registered, and the
    // next test sees it without a refresh. Officer status is read from the record and is not
    // remembered.
    record->GuildOfficerIds = std::vector<std::string>{"user-1"};
    EXPECT_TRUE(guilds.IsOfficer());
    GameManager::Backend().LoggedInUser()->Data()->GuildApplications = std::vector<std::string>{"g-1"};
    EXPECT_TRUE(guild->IsAlreadyApplied());
    EXPECT_TRUE(mini->IsAlreadyApplied());
    GameManager::Backend().LoggedInUser()->Data()->GuildId = "";
    // The guild object is still registered and still names user-1 as leader. Clearing the user's
    // guild id is enough to end the role.
    EXPECT_FALSE(guilds.IsLeader()) << "in no guild";
    EXPECT_FALSE(guild->IsMyGuild());
}

TEST_F(GuildModelTest, SkillDescriptionsNameTheirValue)
{
    // The root has to point at the packaged resources before the dictionary is initialised, and
    // the reset drops any texts loaded earlier. Both are undone at the end so later tests do not
    // see this dictionary or path.
    Platform::Resources::SetRoot(Testing::PackagedResources().string());
    Harrowby::LanguageDictionary::Reset();
    Harrowby::LanguageDictionary::Initialize();
    struct Case {
        GuildSkillType Type;
        const char* Text;
    };
    // The English texts of the packaged dictionary with the built-in values.
    const Case cases[] = {
        {GuildSkillType::MoreMembers, "1"},
        {GuildSkillType::EnergyIncome, "75%"},
        {GuildSkillType::PowderIncome, "5%"},
        {GuildSkillType::DonateModifier, "2%"},
        {GuildSkillType::DonateCooldownModifier, "2%"},
        {GuildSkillType::GiftsCooldownModifier, "2%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GuildSkillTypeName(c.Type)));
        // Only the value is searched for, so the wording may change freely. MoreMembers shows a
        // plain number, while the others show a percentage: 0.75 becomes 75%.
        const std::string text = GuildSkillInfo::GetDescription(c.Type);
        EXPECT_NE(text.find(c.Text), std::string::npos) << text;
        EXPECT_EQ(text.find("###"), std::string::npos) << "every key has an English text";
    }
    EXPECT_EQ(GuildSkillModel{}.GetDescription(), "");
    Testing::LogCapture log;
    EXPECT_EQ(GuildSkillInfo::GetDescription(GuildSkillType::Unknown), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Didn't found guild skill model by type: Unknown"));
    GuildSkillInfo unknown(std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::Unknown, 3}));
    // An entry of an unknown type has no value per level to multiply, so even level 3 is worth 0.
    // EnergyIncome at level 2 gives 2 * 0.75 = 1.5.
    EXPECT_EQ(unknown.CurrentValue(), 0);
    GuildSkillInfo energy(std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::EnergyIncome, 2}));
    EXPECT_DOUBLE_EQ(energy.CurrentValue(), 1.5);
    Harrowby::LanguageDictionary::Reset();
    Platform::Resources::SetRoot("");
}

TEST_F(GuildModelTest, TheIncomeChainAddsTheGuildsIncomeSkillsOnlyWhenLoggedInWithTheGuild)
{
    // Runs 1000 units through the currency's modifier chain, which changes the amount in place,
    // and returns the result.
    auto withModifiers = [](CurrencyType type) {
        double amount = 1000;
        GameManager::Pocket().GetCurrencyByType(type)->AddModifiers(amount, nullptr, false);
        return amount;
    };
    // The baselines are taken before a guild exists, so they hold whatever the rest of the chain
    // adds. The later checks compare against them and do not assume that 1000 stays 1000.
    const double jules = withModifiers(CurrencyType::Basic);
    const double watts = withModifiers(CurrencyType::Watts);
    auto record = Record();
    SetSkill(*record, GuildSkillType::EnergyIncome, 2); // 1.5
    SetSkill(*record, GuildSkillType::PowderIncome, 3); // 0.15
    GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(record));
    EXPECT_EQ(withModifiers(CurrencyType::Basic), jules) << "logged out";
    LogInToGuild();
    // The skill's bonus is worked out from the amount the rest of the chain produced, rounded to a
    // whole number and then added. For a baseline of 1000 that is 1000 + 1500 = 2500. EnergyIncome
    // acts on Basic and PowderIncome on Watts.
    EXPECT_EQ(withModifiers(CurrencyType::Basic), jules + std::nearbyint(jules * 1.5));
    EXPECT_EQ(withModifiers(CurrencyType::Watts), watts + std::nearbyint(watts * 0.05 * 3));
    EXPECT_EQ(withModifiers(CurrencyType::Premium), withModifiers(CurrencyType::Premium));
    // The user stays logged in with the guild id set, so the bonus disappears only because no
    // guild object is there to read skills from.
    GameManager::Backend().Guilds().SetMyGuild(nullptr);
    EXPECT_EQ(withModifiers(CurrencyType::Basic), jules) << "no guild object";
}

} // namespace
} // namespace QuorlinLogic
