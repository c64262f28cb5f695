// The logged-in user over its server record: the record's fields, refreshes (silent or not), the
// server inventory following the record, statistics decoded once, and the values derived from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/ExtraLevelInformation.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "logic/support/RecordingAnalizer.hpp"

namespace QuorlinLogic {
namespace {

// Checks the logged-in user as a live view over a record that server answers replace. The usual
// path is LogIn, which installs a user built from JSON, and then Answer, which completes a request
// with an envelope so that the same user object takes over a new record. The fixture counts user
// events and records analytics, and LogIn clears both so that a test sees just what follows the
// login. The item id declared here is the "10" used as inventory key in the JSON texts, and its
// template is registered before a test runs.
constexpr int TOKEN = 10; // a server item

class UserTest : public Testing::LogicFacadeFixture {
protected:
    int UserEvents = 0;
    std::shared_ptr<Testing::RecordingAnalizer> Analytics = std::make_shared<Testing::RecordingAnalizer>();

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        // Clears the logged-in user, so a test that begins without LogIn really starts with none.
        GameManager::Backend().ResetState();
        GameManager::RegisterAnalizer(Analytics);
        auto templates = std::make_shared<ItemTemplates>();
        auto token = std::make_shared<ItemModel>();
        token->Id = TOKEN;
        token->Type = ItemType::Generic;
        // Marks the template as a server item, the kind that the inventory test reads back through
        // GetServerItems.
        token->IsServerItem = true;
        templates->Items.push_back(token);
        GameManager::Items().Refresh(templates);
        GameManager::EventManager().OnUserRefreshed.Add(this, [this] { ++UserEvents; });
    }
    void TearDown() override
    {
        // The listener captures the fixture, so it must go before the fixture is destroyed.
        GameManager::EventManager().OnUserRefreshed.Remove(this);
        GameManager::Items().Refresh(nullptr);
        GameManager::RegisterAnalizer(nullptr);
        GameManager::Backend().ResetState();
        LogicFacadeFixture::TearDown();
    }

    static std::shared_ptr<UserModel> Record(const std::string& json)
    {
        auto model = std::make_shared<UserModel>();
        // A fatal assertion needs a function that returns void, so bad JSON marks the test as
        // failed and the model is still returned.
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(json, *model)) << json;
        return model;
    }
    std::shared_ptr<User> LogIn(const std::string& json)
    {
        std::shared_ptr<UserModel> record = Record(json);
        GameManager::Settings().SetUserId(record->UserId); // the answers' records carry the stored id
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(record));
        // Cleared after the user is installed, so an event or property raised by the login itself
        // is not counted.
        UserEvents = 0;
        Analytics->UserProperties.clear();
        return GameManager::Backend().LoggedInUser();
    }
    // Completes the request with an envelope that carries the user record.
    static void Answer(Request& request, const std::string& userJson)
    {
        // The user text is pasted in as a JSON object, not as a quoted string, so it must be valid
        // JSON by itself.
        auto envelope = RequestResponse::Parse(R"({"status":200,"user":)" + userJson + "}");
        ASSERT_TRUE(envelope);
        // Runs the completion directly, with nothing sent, so the refresh has taken place when
        // this returns.
        request.CallOnFinished(envelope.get());
    }
};

TEST_F(UserTest, TheRecordReadsEveryFieldByItsWireName)
{
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u-1","NickName":"Zed","Save":"{}","Stats":"{}",
        "YesterdayStats":"{}","CreatedAt":1700000000.5,"GuildId":"g-1","IsMailReceived":true,"IsBanned":true,
        "IsUnbanned":true,"DonatedExp":12.5,"VipValidity":1800000000,"FriendIds":["f-1","f-2"],
        "FriendInvitations":[{"ReciverId":"f-3","Timestamp":5}],"GuildApplications":["g-2"],
        "SentGifts":[{"ReceiverId":"f-1","Timestamp":6}],"ReceivedBlessings":[{"Timestamp":7,"UserId":"f-2"}],
        "SentBlessings":[{"Timestamp":8,"UserId":"f-1"}],"NetworkSave":{"ParticipatedEvents":[3]},"Avatar":4,
        "Frame":5,"MineFloor":6,"Stamina":7,"StaminaIncomeTs":1700000001,"Enhances":[1,2,2],
        "Inventory":{"ItemIdToAmount":{"10":3}},"ExtraExperience":99,"ReportedUsers":["bad"],
        "SpecialOfferIdToPurchasesData":{"46":{"PriceIndexChangedTimestamp":9,"PriceIndex":2}}})");
    EXPECT_EQ(user->UserId(), "u-1");
    EXPECT_EQ(user->NickName(), "Zed");
    EXPECT_EQ(user->CreatedAt(), 1700000000.5);
    EXPECT_EQ(user->GuildId(), "g-1");
    EXPECT_TRUE(user->IsMailReceived());
    EXPECT_EQ(user->DonatedExp(), 12.5);
    EXPECT_EQ(user->VipValidity(), 1800000000);
    EXPECT_EQ(user->FriendIds(), (std::vector<std::string>{"f-1", "f-2"}));
    ASSERT_TRUE(user->FriendInvitations());
    EXPECT_EQ(user->FriendInvitations()->front().ReciverId, "f-3");
    EXPECT_EQ(user->GuildApplications(), std::vector<std::string>{"g-2"});
    EXPECT_EQ(user->SentGifts()->front().ReceiverId, "f-1");
    EXPECT_EQ(user->ReceivedBlessings()->front().UserId, "f-2");
    EXPECT_EQ(user->SentBlessings()->front().Timestamp, 8);
    EXPECT_EQ(user->Data()->NetworkSave->ParticipatedEvents, std::set<int>{3});
    EXPECT_EQ(user->Avatar(), 4);
    EXPECT_EQ(user->Frame(), 5);
    EXPECT_EQ(user->MineFloor(), 6);
    EXPECT_EQ(user->Stamina(), 7);
    EXPECT_EQ(user->StaminaIncomeTs(), 1700000001);
    // The repeated 2 survives: enhances are an ordered list and not a set.
    EXPECT_EQ(user->Enhances(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(user->ExtraExperience(), 99);
    EXPECT_EQ(user->ReportedUsers(), std::vector<std::string>{"bad"});
    // The JSON key "46" becomes the integer key 46; at() throws if the entry was not read.
    EXPECT_EQ(user->Data()->SpecialOfferIdToPurchasesData->at(46).PriceIndex, 2);

    // Members left out (or null) stay none.
    user = LogIn(R"({"UserId":"u-2","GuildId":null,"FriendIds":null})");
    // A null guild id reads as an empty string, while the null or missing lists below read as
    // none.
    EXPECT_EQ(user->GuildId(), "");
    EXPECT_FALSE(user->FriendIds());
    EXPECT_FALSE(user->Enhances());
    EXPECT_FALSE(user->Data()->Inventory);
    // Looked at through Data() and before the accessor is used, because ReportedUsers() itself
    // creates the list.
    EXPECT_FALSE(user->Data()->ReportedUsers);
    user->ReportedUsers().push_back("x"); // made on first read, in the record
    ASSERT_TRUE(user->Data()->ReportedUsers);
    EXPECT_EQ(*user->Data()->ReportedUsers, std::vector<std::string>{"x"});
}

TEST_F(UserTest, ARefreshThroughTheGuildChatIsSilentAndOthersAreNot)
{
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u-1","NickName":"Old"})");
    int callbacks = 0;
    // The answer comes through a guild chat request: its callback runs and the record changes, but
    // the user event is held back.
    auto chat = std::make_shared<RefreshGuildChatRequest>([&](const RequestResponse*) { ++callbacks; });
    Answer(*chat, R"({"UserId":"u-1","NickName":"Quiet","GuildId":"g-1"})");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(UserEvents, 0);
    EXPECT_EQ(GameManager::Backend().LoggedInUser(), user) << "refreshed in place";
    EXPECT_EQ(user->NickName(), "Quiet");
    // The silent refresh still updates the analytics property.
    EXPECT_EQ(Analytics->UserProperties, (std::vector<std::pair<std::string, std::string>>{{"IsInGuild", "True"}}));

    auto login = std::make_shared<LoginRequest>();
    // The same kind of answer through a login request raises the event once.
    Answer(*login, R"({"UserId":"u-1","NickName":"Loud"})");
    EXPECT_EQ(UserEvents, 1);
    EXPECT_EQ(user->NickName(), "Loud");
    // This record has no GuildId, so the property turns to "False"; the last entry is read because
    // the silent refresh already added one.
    EXPECT_EQ(Analytics->UserProperties.back().second, "False");
}

TEST_F(UserTest, TheServerInventoryFollowsEachRefreshedRecord)
{
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u-1","Inventory":{"ItemIdToAmount":{"10":2}}})");
    // The raw pointer is kept across the refreshes below, which works because the user keeps one
    // inventory object and changes what it shows.
    Harrowby::Inventory* inventory = user->Inventory();
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->GetItems().size(), 1u);
    EXPECT_EQ(inventory->GetItems()[0]->Amount(), 2);
    std::vector<std::shared_ptr<Item>> items = GameManager::Backend().GetServerItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Id(), TOKEN);

    // The amount goes from 2 to 5 in a single entry: the new record replaces the old amount and is
    // not added to it.
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u-1","Inventory":{"ItemIdToAmount":{"10":5}}})");
    EXPECT_EQ(user->Inventory(), inventory) << "the same inventory, over the new record";
    ASSERT_EQ(inventory->GetItems().size(), 1u);
    EXPECT_EQ(inventory->GetItems()[0]->Amount(), 5);
    EXPECT_EQ(GameManager::Backend().GetServerItems()[0]->Amount(), 5);

    // A record without an inventory: an empty one, and GetServerItems warns.
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u-1"})");
    EXPECT_TRUE(inventory->GetItems().empty());
    // With no user logged in, GetServerItems returns an empty list and logs the warning; the
    // capture starts after this so that it holds just that call's output.
    GameManager::Backend().SetLoggedInUser(nullptr);
    Testing::LogCapture log;
    EXPECT_TRUE(GameManager::Backend().GetServerItems().empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Readed inventory or user is null"));
}

TEST_F(UserTest, StatisticsAreDecodedOncePerUserAndTheSaveOnEveryCall)
{
    // Stats and Save are JSON texts stored as strings inside the JSON record, hence the escaped
    // quotes; they are decoded in a second step when asked for.
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u-1","Stats":"{\"Exp\":5}","YesterdayStats":"",
        "Save":"{\"Experience\":70}"})");
    const PlayerStatistics::Stats* stats = user->GetStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Exp, 5);
    // This first read of an empty text gives null, and that result is remembered as well: the
    // later record brings "{}", yet the answer stays null.
    EXPECT_EQ(user->GetYesterdayStats(), nullptr);
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u-1","Stats":"{\"Exp\":9}","YesterdayStats":"{}",
        "Save":"{\"Experience\":80}"})");
    // The record now says 9, but the pointer and the value 5 are those of the first read.
    EXPECT_EQ(user->GetStats(), stats);
    EXPECT_EQ(user->GetStats()->Exp, 5) << "decoded once, refreshes included";
    EXPECT_EQ(user->GetYesterdayStats(), nullptr);

    std::shared_ptr<Player> first = user->GetSave();
    ASSERT_TRUE(first);
    // The save is decoded from the current record, so the 80 of the refresh shows at once, unlike
    // the statistics.
    EXPECT_EQ(first->Experience, 80);
    EXPECT_NE(user->GetSave(), first) << "a new record per call";
    EXPECT_EQ(GameManager::Backend().GetLoggedInUserSave()->Experience, 80);
    // A save that cannot be decoded gives none, the same result as the record without a save after
    // it.
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u-1","Save":"not a save"})");
    EXPECT_FALSE(user->GetSave());
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u-1"})");
    EXPECT_FALSE(user->GetSave());
}

TEST_F(UserTest, BansFramesAndExtraLevelsComeFromTheRecord)
{
    struct Ban {
        bool Banned;
        bool Unbanned;
        bool Result;
    };
    // Being unbanned overrides being banned, so of the four combinations just banned without
    // unbanned counts as a ban.
    for (const Ban& c :
        {Ban{false, false, false}, Ban{true, false, true}, Ban{true, true, false}, Ban{false, true, false}}) {
        std::shared_ptr<User> user = LogIn(std::string(R"({"UserId":"u","IsBanned":)") + (c.Banned ? "true" : "false")
            + R"(,"IsUnbanned":)" + (c.Unbanned ? "true" : "false") + "}");
        EXPECT_EQ(user->IsUserBanned(), c.Result) << c.Banned << c.Unbanned;
    }

    std::shared_ptr<User> user = LogIn(R"({"UserId":"u","Frame":3,"VipValidity":0})");
    // The record holds frame 3, but a VIP validity of 0 has run out, so the default frame 0 is
    // given.
    EXPECT_EQ(user->GetFrame(), 0); // not VIP
    // Sixty past the current server time is far enough ahead that the validity cannot run out
    // between this line and the check.
    user->Data()->VipValidity = Timer::ServerTimestamp() + 60;
    EXPECT_EQ(user->GetFrame(), 3);

    // Set before the first read of the level information, which is built from this value and then
    // kept.
    user->Data()->ExtraExperience = 5e6;
    const ExtraLevelInformation& built = user->GetExtraLevelInformation();
    // Copied out because the reference belongs to information that the refresh below drops; it
    // must not be read after that.
    const int levels = built.Level;
    EXPECT_GT(levels, 0);
    EXPECT_EQ(ExtraLevelInformation(5e6).Level, levels);
    // The player's extra-level boost reads it.
    EXPECT_DOUBLE_EQ(ThePlayer().GetExtraExperienceBoostValue(), Player::GetExtraExperienceBoostValue(&built));
    EXPECT_GT(ThePlayer().GetExtraExperienceBoostValue(), 0);
    // A refresh drops it; the next read builds it from the new record.
    Answer(*std::make_shared<LoginRequest>(), R"({"UserId":"u","ExtraExperience":0})");
    EXPECT_EQ(user->GetExtraLevelInformation().Level, 0);
    EXPECT_EQ(ThePlayer().GetExtraExperienceBoostValue(), 0);
    // Logging out also takes the boost to 0, so the player's value does not need a user to be
    // present.
    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_EQ(ThePlayer().GetExtraExperienceBoostValue(), 0);
}

TEST_F(UserTest, GuildMembershipIsALoggedInUserWithAGuildId)
{
    EXPECT_FALSE(Guilds::IsInGuild());
    // Holds a guild id but was not made the logged-in user, so membership is refused: the id alone
    // is not enough.
    auto loose = std::make_shared<User>(Record(R"({"UserId":"u","GuildId":"g-1"})"));
    EXPECT_FALSE(loose->IsInGuild()) << "not logged in";
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u","GuildId":""})");
    EXPECT_FALSE(user->IsInGuild());
    // Written straight into the record with no refresh, and the next call sees it, so membership
    // is worked out on each call and not stored.
    user->Data()->GuildId = "g-1";
    EXPECT_TRUE(user->IsInGuild());
    EXPECT_TRUE(Guilds::IsInGuild());
}

TEST_F(UserTest, InjectedEnhancesReplaceTheRecordsList)
{
    Testing::LogCapture log;
    // No user is logged in yet, so the list is dropped with a warning and is not kept for the
    // login that follows.
    GameManager::Backend().InjectEnhancesToLoggedUser({1});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "logged user is null ,couldnt inject enhances list"));
    std::shared_ptr<User> user = LogIn(R"({"UserId":"u","Enhances":[4]})");
    // The 4 from the record is gone afterwards: the injected list takes its place and is not
    // appended.
    GameManager::Backend().InjectEnhancesToLoggedUser({7, 8});
    EXPECT_EQ(user->Enhances(), (std::vector<int>{7, 8}));
}

} // namespace
} // namespace QuorlinLogic
