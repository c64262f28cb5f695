// Users and public profiles without a server: nickname validation, the player level of a profile,
// VIP on the server clock, the orderings of profiles and ranking rows, and the public copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "logic/social/ChatEmojisConfig.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScore.hpp"
#include "logic/social/Users.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

// Checks the rules for nicknames, profiles, ranking rows and chat emojis on records built in
// memory. A profile reads its record live, so tests change the input through Data() between two
// reads. Levels also depend on the shared configuration, VIP on the shared timer, and profile
// order on the logged-in user and guild. In the orderings a negative CompareTo puts the left side
// first.
class UsersTest : public Testing::LogicFacadeFixture {
protected:
    void TearDown() override
    {
        // The ordering test leaves a logged-in user and a guild in the shared backend, where they
        // would change how later profiles compare.
        GameManager::Backend().ResetState();
        LogicFacadeFixture::TearDown();
    }

    static std::shared_ptr<SafeUser> Profile(
        const std::string& id, double experience, double donated = 0, const std::string& guild = "g-1")
    {
        auto record = std::make_shared<SafeUserModel>();
        record->UserId = id;
        record->Experience = experience;
        record->DonatedExp = donated;
        record->GuildId = guild;
        return std::make_shared<SafeUser>(record);
    }
};

TEST_F(UsersTest, NicknamesAreCheckedInUtf16UnitsAndInTheListsOrder)
{
    const std::string astral = "\xF0\x9F\x98\x80"; // two UTF-16 units
    struct Case {
        const char* Name;
        std::string Nick;
        const char* Alert; // none: valid
    };
    // Length is checked first, then the space, then the listed characters. So the 13-unit nick
    // with a space gets the length alert, and a-b_c names the underscore although the hyphen
    // stands earlier, because the search follows the list and not the nick. Six astral characters
    // take 24 bytes but only 12 units, and just fit.
    const Case cases[] = {
        {"3", "abc", nullptr},
        {"12", "abcdefghijkl", nullptr},
        {"2", "ab", "ALERT_NICK_TOO_SHORT:3"},
        {"13, with a space", "abcdef ghijkl", "ALERT_NICK_TOO_LONG:12"},
        {"one character outside the basic plane and a letter is 3 units", astral + "a", nullptr},
        {"six of them are 12 units", astral + astral + astral + astral + astral + astral, nullptr},
        {"seven are 14", astral + astral + astral + astral + astral + astral + astral, "ALERT_NICK_TOO_LONG:12"},
        {"a space before any listed character", "a-b c_d", "ALERT_NICK_CONTAINS_SPACE_CHAR"},
        {"the underscore comes before the hyphen", "a-b_c", "ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR:_"},
        {"the exclamation mark before the full stop", "a.b!c", "ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR:!"},
        {"a bracket", "ab]c", "ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR:]"},
        {"at sign, tilde, grave accent and backslash pass", "a@~`\\", nullptr},
        {"letters of other scripts pass", "\xD0\x91\xD0\xBE\xD0\xB3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        EXPECT_EQ(Users::ValidateNick(c.Nick), c.Alert == nullptr);
        EXPECT_EQ(Alerts->Shown, c.Alert ? std::vector<std::string>{c.Alert} : std::vector<std::string>{});
    }
    EXPECT_EQ(Users::FORBIDDEN_NICK_CHARACTERS.size(), 30u);
}

TEST_F(UsersTest, ProfileLevelsFollowThePlayersThresholds)
{
    // Thresholds are the experience needed per level, not running totals: level 2 begins at 100
    // and level 3 at 100 + 200 = 300. At 299, 199 remain after the first step, one short of 200,
    // so the level is still 2.
    TheConfig().LevelThresholds = std::vector<std::uint64_t>{100, 200};
    struct Case {
        double Experience;
        int Level;
        bool Max;
    };
    for (const Case& c : {Case{0, 1, false}, Case{299, 2, false}, Case{300, 3, true}, Case{1e12, 3, true}}) {
        SCOPED_TRACE(c.Experience);
        auto profile = Profile("u", c.Experience);
        profile->Data()->ExtraExperience = 1e9; // never counted
        EXPECT_EQ(profile->GetCurrentLevel(), c.Level);
        EXPECT_EQ(profile->IsMaxLevelReached(), c.Max);
        UserScore row(std::make_shared<UserScoreModel>(UserScoreModel{"u", "", 0, 0, c.Experience}));
        EXPECT_EQ(row.GetCurrentLevel(), c.Level);
    }
    // Without thresholds there is nothing to climb: a million experience still gives level 1, and
    // that level already counts as the maximum.
    TheConfig().LevelThresholds.reset();
    EXPECT_EQ(Profile("u", 1e6)->GetCurrentLevel(), 1);
    EXPECT_TRUE(Profile("u", 0)->IsMaxLevelReached());
}

TEST_F(UsersTest, VipAndTheFrameFollowTheServerClock)
{
    // Puts the server 1000 seconds ahead of Now, so a validity of Now + 500 is still to come
    // locally but already over on the server. The frame then reads 0 although the record holds 4.
    Timer::UpdateServerTimestamp(Now + 1000);
    auto profile = Profile("u", 0);
    profile->Data()->Frame = 4;
    profile->Data()->VipValidity = Now + 500; // past on the server's clock
    EXPECT_FALSE(profile->IsVip());
    EXPECT_EQ(profile->GetFrame(), 0);
    profile->Data()->VipValidity = Now + 1010.5;
    EXPECT_TRUE(profile->IsVip());
    EXPECT_EQ(profile->GetFrame(), 4);
    // 10.5 seconds remain and are rounded up.
    EXPECT_EQ(profile->GetVipSecondsLeft(), 11);
}

TEST_F(UsersTest, ProfilesOrderByExperienceThenDonationsOutsideTheOwnGuild)
{
    // The sort must be stable: richer and x compare equal, and only their input order fixes their
    // places in the expected lists.
    auto sorted = [](std::vector<std::shared_ptr<SafeUser>> list) {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
        std::vector<std::string> ids;
        for (const auto& user : list)
            ids.push_back(user->UserId());
        return ids;
    };
    const std::vector<std::shared_ptr<SafeUser>> list{
        Profile("low", 1), Profile("leader", 0), Profile("rich", 5, 1), Profile("richer", 5, 2), Profile("x", 5, 2)};
    EXPECT_EQ(sorted(list), (std::vector<std::string>{"richer", "x", "rich", "low", "leader"}));
    EXPECT_EQ(list[3]->CompareTo(*list[4]), 0) << "equal on every key";

    // The player's guild g-1 led by "leader": the leader first even with the lowest experience,
    // only among profiles carrying that guild's id.
    LogInWithVip(0);
    GameManager::Backend().LoggedInUser()->Data()->GuildId = "g-1";
    auto record = std::make_shared<GuildModel>();
    record->GuildId = "g-1";
    record->Leader = list[1]->Data();
    record->Members = std::vector<std::shared_ptr<SafeUserModel>>{list[1]->Data()};
    // Officers come directly behind the leader: this lifts low, with 1 experience, above the three
    // profiles with 5.
    record->GuildOfficerIds = std::vector<std::string>{"low"};
    GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(record));
    EXPECT_EQ(sorted(list), (std::vector<std::string>{"leader", "low", "richer", "x", "rich"}));
    auto outsider = Profile("leader-elsewhere", 0, 0, "g-2");
    EXPECT_GT(outsider->CompareTo(*Profile("a", 1, 0, "g-2")), 0);
    EXPECT_LT(Profile("leader", 0, 0, "g-2")->CompareTo(*Profile("low", -1, 0, "g-2")), 0) << "plain order";
}

TEST_F(UsersTest, RankingRowsPutLargerValuesFirstAndTieOnTheId)
{
    auto row = [](const char* id, int rank, double score, double experience) {
        return UserScore(std::make_shared<UserScoreModel>(UserScoreModel{id, "", 0, 0, experience, rank, score}));
    };
    struct Case {
        const char* Name;
        UserScore A;
        UserScore B;
        int Sign;
    };
    // Keys are compared in the order rank, score, experience, id, and an earlier key outweighs the
    // later ones: rank 2 beats rank 1 despite a score of 0 against 9. By character code B is
    // smaller than a, so with larger ids first it lands behind, hence 1.
    const Case cases[] = {
        {"rank", row("a", 2, 0, 0), row("b", 1, 9, 9), -1},
        {"score", row("a", 0, 5, 0), row("b", 0, 4, 9), -1},
        {"experience", row("a", 0, 5, 1), row("b", 0, 5, 2), 1},
        {"the id, ordinal, larger first", row("b", 0, 5, 1), row("a", 0, 5, 1), -1},
        {"upper case sorts before lower", row("B", 0, 5, 1), row("a", 0, 5, 1), 1},
        {"equal", row("a", 0, 5, 1), row("a", 0, 5, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int answer = c.A.CompareTo(c.B);
        EXPECT_EQ((answer > 0) - (answer < 0), c.Sign);
    }
}

TEST_F(UsersTest, PublicCopiesCarryTheirFields)
{
    // Experience is set on the player and not in the user record below, so the profile's 1234 has
    // to come from the player.
    ThePlayer().Experience = 1234;
    auto model = std::make_shared<UserModel>();
    model->UserId = "me";
    model->NickName = "Me";
    model->VipValidity = 77;
    model->Frame = 3;
    model->GuildId = "g-5";
    model->MineFloor = 9;
    model->ExtraExperience = 5;
    User user(model);
    std::shared_ptr<SafeUser> mine = user.GetAsSafeUser();
    EXPECT_EQ(mine->UserId(), "me");
    EXPECT_EQ(mine->Experience(), 1234) << "the local player's experience";
    EXPECT_EQ(mine->VipValidity(), 77);
    EXPECT_EQ(mine->MineFloor(), 9);
    ASSERT_TRUE(mine->Enhances());
    EXPECT_TRUE(mine->Enhances()->empty());
    EXPECT_EQ(mine->LastActive(), 0);

    // This copy is narrower than the profile: id, guild and experience go over, while frame and
    // VIP validity read 0 and the enhances are absent instead of empty.
    std::shared_ptr<SafeUserModel> copy = SafeUser::AsSafeUserModel(*mine);
    EXPECT_EQ(copy->UserId, "me");
    EXPECT_EQ(copy->GuildId, "g-5");
    EXPECT_EQ(copy->Experience, 1234);
    EXPECT_EQ(copy->Frame, 0);
    EXPECT_EQ(copy->VipValidity, 0);
    EXPECT_FALSE(copy->Enhances);
    EXPECT_NE(copy, mine->Data());

    const std::vector<std::shared_ptr<SafeUserModel>> records{copy, nullptr, mine->Data()};
    // The null entry is skipped, so three records give two users.
    EXPECT_EQ(SafeUser::GetList(&records).size(), 2u);
    EXPECT_TRUE(SafeUser::GetList(nullptr).empty());
}

TEST_F(UsersTest, EmojiShortcutsAreReplacedInListOrderAndUnlockedIntoTheSettings)
{
    ChatEmojisConfig config;
    config.Emojis = std::vector<ChatEmojisConfig::Emoji>{
        {1, "<sprite index=1>", ":)", false, 0}, {2, "<sprite index=2>", "", true, 5},
        {3, "[smile]", "=1>", true, 5}, // sees the tag the first emoji put in
    };
    Testing::LogCapture log;
    // The first emoji turns each :) into its sprite tag. The second has no shortcut and is skipped
    // with an error. The third then finds =1> at the end of every inserted tag and puts [smile]
    // there, which also swallows the closing bracket.
    EXPECT_EQ(config.ParseEmojis("a :) b :):)"), "a <sprite index[smile] b <sprite index[smile]<sprite index[smile]");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Emoji with id 2 have no shortcut defined!"));
    EXPECT_EQ(config.ParseEmojis(""), "");
    EXPECT_EQ(config.ParseEmojis(":-)"), ":-)") << "case and text exact";

    const ChatEmojisConfig::Emoji& locked = config.Emojis->at(2);
    // The first emoji is usable with no entry in the settings, while the third stays locked until
    // its id is stored there.
    EXPECT_TRUE(config.Emojis->front().IsUnlocked());
    EXPECT_FALSE(locked.IsUnlocked());
    locked.Unlock();
    // Unlocking twice must not store the id twice; the settings end up with a single 3.
    locked.Unlock();
    EXPECT_TRUE(locked.IsUnlocked());
    EXPECT_EQ(GameManager::Settings().Emojis(), std::vector<int>{3});

    // The editor's new entries take the first gap in the ids, else the next number, and never
    // repeat an id of a list that is not sorted.
    ChatEmojisConfig edited;
    edited.Add();
    // Moving the only entry to 2 leaves 1 free. The next Add takes that gap but appends at the
    // back, which gives the unsorted ids 2, 1.
    edited.Emojis->front().Id = 2;
    edited.Add();
    ASSERT_EQ(edited.Emojis->size(), 2u);
    EXPECT_EQ(edited.Emojis->back().Id, 1);
    EXPECT_EQ(edited.Emojis->back().String, "<sprite index=1>");
    edited.Add();
    EXPECT_EQ(edited.Emojis->back().Id, 3) << "[2, 1] takes 3, not 1 again";
}

} // namespace
} // namespace QuorlinLogic
