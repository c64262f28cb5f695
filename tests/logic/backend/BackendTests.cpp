// The backend facade's own parts that need no server: the tunables' defaults, the guild skill
// values built from them, the configuration properties, the special-offer reports, the support
// mail and the cloud save while logged out.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Links.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "support/TestDevice.hpp"

namespace QuorlinLogic {
namespace {

// Puts the facade on a scripted network: a test looks at the requests that were sent and decides
// how each ends by calling CallOnFinished. A null response stands for a failed request.
class BackendTest : public Testing::LogicFacadeFixture {
protected:
    std::shared_ptr<Testing::ScriptedNetwork> Network = std::make_shared<Testing::ScriptedNetwork>();
    // Its Plain list records true for a block and false for the unblock, in the order they came.
    std::shared_ptr<Testing::RecordedInputBlocker> Blocker = std::make_shared<Testing::RecordedInputBlocker>();

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        // The backend is shared between tests, so whatever it has cached is dropped before a test
        // fills the store.
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("");
        GameManager::RegisterNetworkManager(Network);
        InputBlocker::Register(Blocker);
    }
    void TearDown() override
    {
        // The registrations are undone before the base TearDown, so the next test cannot reach the
        // doubles owned by this one.
        InputBlocker::Register(nullptr);
        GameManager::RegisterNetworkManager(nullptr);
        GameManager::Backend().ResetState();
        LogicFacadeFixture::TearDown();
    }
    Backend& TheBackend() { return GameManager::Backend(); }
};

TEST_F(BackendTest, AnEmptyStoreGivesEveryTunableItsDefault)
{
    std::shared_ptr<NetworkConfig> config = TheBackend().NetworkConfiguration();
    ASSERT_TRUE(config);
    // Numbers and flags are all turned into double so that one table can hold them; a flag that is
    // false compares as 0.
    struct Case {
        const char* Name;
        double Value;
        double Default;
    };
    const Case cases[] = {
        {"GuildsUnlockSecondsV2", double(config->GuildsUnlockSecondsV2), 1800},
        {"GuildsUnlockPriceV2", config->GuildsUnlockPriceV2, 100000000},
        {"GuildCreatePriceV2", config->GuildCreatePriceV2, 500},
        {"GuildsUnlockLevelV2", double(config->GuildsUnlockLevelV2), 5},
        {"CraftsUnlockLevel", double(config->CraftsUnlockLevel), 4},
        {"GuildMaximumPlayers", double(config->GuildMaximumPlayers), 20},
        {"GuildMaximumOfficersCount", double(config->GuildMaximumOfficersCount), 3},
        {"GuildPowderDonateCost", config->GuildPowderDonateCost, 200000},
        {"GuildExtraPowderDonateCost", config->GuildExtraPowderDonateCost, 400000},
        {"GuildExtraGemsDonateCost", config->GuildExtraGemsDonateCost, 25},
        {"GuildCoinsForNormalDonate", double(config->GuildCoinsForNormalDonate), 5},
        {"GuildCoinsForExtraDonate", double(config->GuildCoinsForExtraDonate), 25},
        {"GuildCoinItemTemplateId", double(config->GuildCoinItemTemplateId), 47},
        {"HellMineUnlockLevel", double(config->HellMineUnlockLevel), 6},
        {"SoulOfTheGodRequiredLevel", double(config->SoulOfTheGodRequiredLevel), 12},
        {"MaxNumberOfFriends", double(config->MaxNumberOfFriends), 20},
        {"IsUsing5050Ads", double(config->IsUsing5050Ads), 0},
        {"MinTimeBetweenGifts", config->MinTimeBetweenGifts, 7200},
        {"SpecialOfferValidityTime", config->SpecialOfferValidityTime, 3600},
        {"MinTimeBetweenSpecialOffers", config->MinTimeBetweenSpecialOffers, 43200},
        {"GuildDonationCooldown", config->GuildDonationCooldown, 7200},
        {"MinTimeBeforeSpeciallOfferAppear", config->MinTimeBeforeSpeciallOfferAppear, 180},
        {"FriendBlessCooldown", config->FriendBlessCooldown, 86400},
        {"BlessValidity", config->BlessValidity, 21600},
        {"FriendInvitationValidityTime", config->FriendInvitationValidityTime, 259200},
        {"BlessPowderModificator", config->BlessPowderModificator, 0.05},
        {"SecondsBetweenGuildPartyRefresh", config->SecondsBetweenGuildPartyRefresh, 30},
        {"GuildAutoInviteMidPriorityMemberCount", double(config->GuildAutoInviteMidPriorityMemberCount), 5},
        {"GuildAutoInviteHighPriorityLeaderLevel", double(config->GuildAutoInviteHighPriorityLeaderLevel), 12},
        {"MaximumChatCharacters", double(config->MaximumChatCharacters), 512},
        {"MaximumChatMessageSeconds", double(config->MaximumChatMessageSeconds), 259200},
        {"MaximumChatMessagesCount", double(config->MaximumChatMessagesCount), 50},
        {"GuildSkillMaxLevel", double(config->GuildSkillMaxLevel), 20},
        {"MaximumClicksPerDay", config->MaximumClicksPerDay, 100000},
    };
    // EXPECT_EQ does not stop the loop, so one run names every default that differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.Value, c.Default) << c.Name;
    // These two members start out absent, so a reader has to test them before use.
    EXPECT_FALSE(config->GuildSkillsValues);
    EXPECT_FALSE(config->GuildExperienceForLevel);
    // This compares pointers, so a second load would fail the check even if it gave equal values.
    EXPECT_EQ(TheBackend().NetworkConfiguration(), config) << "loaded once";
    EXPECT_EQ(Store->Texts.count("NetworkConfig"), 0u) << "the defaults are not stored";

    // The other properties have no default but the soul's packaged one.
    EXPECT_FALSE(TheBackend().GuildPartyConfigModel());
    EXPECT_FALSE(TheBackend().HellMineConfig());
    ASSERT_TRUE(TheBackend().SoulOfTheGodConfig());
    EXPECT_EQ(TheBackend().SoulOfTheGodConfig()->Effects.size(), 9u);
    EXPECT_EQ(Store->Texts.count("SoulConfig"), 0u) << "the packaged copy is not stored";
}

TEST_F(BackendTest, TheTunablesAreReadFromTheirCopyAndTheSetterRebuildsTheGuildSkills)
{
    Store->Texts["NetworkConfig"] = R"({"MaxNumberOfFriends":31,"GuildSkillsValues":[2,1,0.5,0.25,0.125,0.0625]})";
    EXPECT_EQ(TheBackend().NetworkConfiguration()->MaxNumberOfFriends, 31);
    EXPECT_EQ(TheBackend().NetworkConfiguration()->GuildMaximumPlayers, 20) << "missing members keep the defaults";
    std::shared_ptr<GuildSkillsConfig> skills = TheBackend().GuildSkillsConfig();
    ASSERT_TRUE(skills->GetByType(GuildSkillType::PowderIncome));
    // The stored list is read by position, one value for each of the six skills; PowderIncome
    // takes the third, 0.5.
    EXPECT_EQ(skills->GetByType(GuildSkillType::PowderIncome)->ValuePerLevel, 0.5);
    // An unknown type gives null, so the result has to be checked before it is used.
    EXPECT_EQ(skills->GetByType(GuildSkillType::Unknown), nullptr);
    EXPECT_EQ(skills->GetGuildSkillModels().size(), 6u);

    // Too short a list: the built-in values. The setter stores the record and a new config is made.
    auto shorter = std::make_shared<NetworkConfig>();
    // Two values are fewer than the six skills need, and then the whole list is passed over: the
    // first skill gets the built-in 1, not 9.
    shorter->GuildSkillsValues = std::vector<double>{9, 9};
    TheBackend().SetNetworkConfiguration(shorter);
    // The local pointer still holds the old config, so its address cannot be reused, and unequal
    // pointers prove that a new one was made.
    EXPECT_NE(TheBackend().GuildSkillsConfig(), skills);
    std::vector<double> values;
    for (const GuildSkillModel& model : TheBackend().GuildSkillsConfig()->GetGuildSkillModels())
        values.push_back(model.ValuePerLevel);
    EXPECT_EQ(values, (std::vector<double>{1, 0.75, 0.05, 0.02, 0.02, 0.02}));
    // The store gets the list just as it was set, short as it is; the built-in values come in only
    // when the skills are made.
    EXPECT_NE(Store->Texts["NetworkConfig"].find("\"GuildSkillsValues\":[9.0,9.0]"), std::string::npos);

    // None keeps the stored copy, which the next read loads again.
    TheBackend().SetNetworkConfiguration(nullptr);
    EXPECT_EQ(TheBackend().NetworkConfiguration()->GuildSkillsValues, (std::vector<double>{9, 9}));
}

TEST_F(BackendTest, ConfigurationPropertiesKeepWhatTheirSettersStore)
{
    auto mine = std::make_shared<HellMineConfigModel>();
    mine->MaximumStamina = 3;
    TheBackend().SetHellMineConfig(mine);
    auto soul = std::make_shared<SoulOfTheGodConfigModel>();
    soul->CatalystId = 4;
    TheBackend().SetSoulOfTheGodConfig(soul);
    EXPECT_NE(Store->Texts["HellMineConfig"].find(R"("MaximumStamina":3)"), std::string::npos);
    EXPECT_NE(Store->Texts["SoulConfig"].find(R"("CatalystId":4,)"), std::string::npos);
    // The reset drops the cached models, so the values below can only come from the stored text.
    TheBackend().ResetState();
    ASSERT_TRUE(TheBackend().HellMineConfig());
    EXPECT_EQ(TheBackend().HellMineConfig()->MaximumStamina, 3);
    ASSERT_TRUE(TheBackend().SoulOfTheGodConfig());
    EXPECT_EQ(TheBackend().SoulOfTheGodConfig()->CatalystId, 4);
    // One config goes by three names: SoulConfig in the store, SoulOfTheGodConfig for the server
    // and SoulOfTheGod as its type. The server name is not always the type name with Config added,
    // as VipConfig shows.
    EXPECT_EQ(Backend::ServerName(Backend::ConfigType::SoulOfTheGod), "SoulOfTheGodConfig");
    EXPECT_EQ(Backend::ConfigTypeName(Backend::ConfigType::SoulOfTheGod), "SoulOfTheGod");
    EXPECT_EQ(Backend::ServerName(Backend::ConfigType::VipConfig), "VipConfig");
}

TEST_F(BackendTest, ASpecialOfferReportAlwaysUnblocksAndAnnouncesTheOffer)
{
    int bought = 0;
    // The handler captures the local counter by reference, so it has to be removed before the test
    // returns.
    GameManager::EventManager().OnSpecialOfferBougtht.Add(this, [&] { ++bought; });
    LogInWithVip(0);
    TheBackend().BackendInventoryManager().ClaimSpecialOffer(46, "tx-46");
    ASSERT_EQ(Network->Sent.size(), 1u);
    auto* report = dynamic_cast<ClaimSpecialOfferServerItems*>(Network->Sent[0].get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Value<0>(), 46);
    EXPECT_EQ(report->Value<1>(), "tx-46");
    EXPECT_EQ(Blocker->Plain, std::vector<bool>{true});
    // Input has been blocked since the report was sent. The failed answer still unblocks it and
    // raises the event once, so a lost report does not leave the player locked out.
    report->CallOnFinished(nullptr); // failed
    EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
    EXPECT_EQ(bought, 1);

    // Logged out: a log-in first; when it fails, a warning and nothing sent.
    TheBackend().SetLoggedInUser(nullptr);
    // Clearing the list makes index 0 the log-in request. The report pointer refers to a request
    // from the old list, so it is not used from here on.
    Network->Sent.clear();
    Testing::LogCapture log;
    TheBackend().BackendInventoryManager().ClaimSpecialOffer(47, "tx-47");
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_NE(dynamic_cast<ConnectDeviceRequest*>(Network->Sent[0].get()), nullptr);
    Network->Sent[0]->CallOnFinished(nullptr);
    // The failed log-in ends the claim: no second request follows, and the counter stays at 1, so
    // this offer is not announced.
    EXPECT_EQ(Network->Sent.size(), 1u);
    EXPECT_TRUE(log.Contains(
        Platform::LogLevel::Warning, "Special Offer Claim Request attempted to send, but user was disconnected"));
    EXPECT_EQ(bought, 1);
    GameManager::EventManager().OnSpecialOfferBougtht.Remove(this);
}

TEST_F(BackendTest, TheCloudSaveWhileLoggedOutSendsAndCallsNothing)
{
    int calls = 0;
    // Nobody is logged in yet, and the callback is not even called with false, so a caller must
    // not wait for it.
    TheBackend().UpdateCloudSave([&](bool) { ++calls; });
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(calls, 0);

    LogInWithVip(0);
    // Success adds 10 and failure adds 1, so the sum shows both the outcome and the number of
    // calls; the 1 below is a single failure.
    TheBackend().UpdateCloudSave([&](bool ok) { calls += ok ? 10 : 1; });
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_NE(dynamic_cast<SavePlayerRequest*>(Network->Sent[0].get()), nullptr);
    Network->Sent[0]->CallOnFinished(nullptr);
    EXPECT_EQ(calls, 1);
}

// Keeps the links instead of opening them, so a test can read their exact text.
class RecordingLinks : public ILinkService {
public:
    std::vector<std::string> Opened;
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
};

// Replaces the remote configuration and answers a single text tag; the other getters return zero
// or false whatever the tag.
class SupportAddress : public Harrowby::IConfigManager {
public:
    std::string Address = "help@velmora.test";
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string&) override { return 0; }
    bool GetBoolValue(const std::string&) override { return false; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string& tag) override
    {
        // The tag has to match letter for letter, in the spelling used here.
        return tag == "support_contact_adress" ? Address : std::string();
    }
};

TEST_F(BackendTest, TheSupportMailCarriesTheEscapedSubjectAndBodyToTheLinkService)
{
    auto links = std::make_shared<RecordingLinks>();
    auto remote = std::make_shared<SupportAddress>();
    auto device = std::make_shared<::Testing::TestDevice>();
    Links::Register(links);
    GameManager::RegisterConfigManager(remote);
    GameManager::RegisterDevice(device);
    GameManager::Settings().SetCurrentNickname("Zed & Co");
    GameManager::Settings().SetUserId("user-9");
    Testing::LogCapture log;

    TheBackend().Support().ShowMail();
    ASSERT_EQ(links->Opened.size(), 1u);
    const std::string& url = links->Opened[0];
    // A reverse search limited to position 0 tests for a prefix. The ampersand of the nickname
    // appears as %26; left as it is, it would end the subject and start another field.
    EXPECT_EQ(
        url.rfind("mailto:help@velmora.test?subject=%5BOSTRELLE%5D%5BZed%20%26%20Co%5D&body=Write%20a%20message", 0),
        0u)
        << url;
    // %0A is a line break, %3A a colon and %20 a space, so the body carries these details as one
    // label and value per line.
    for (const char* part : {"%0AUserId%3A%20user-9%0A", "%0ADeviceId%3A%20device-1", "%0APlatform%3A%20android"})
        EXPECT_NE(url.find(part), std::string::npos) << part;
    // The device lines carry the machine's own details.
    const std::string memory
        = "%0AMemorySize%3A%20" + std::to_string(Platform::DeviceInfo::MemoryMegabytes()) + "%20MB";
    EXPECT_NE(url.find(memory), std::string::npos) << url;
    EXPECT_NE(url.find("%0ADeviceName%3A%20" + Platform::Http::PercentEncode(Platform::DeviceInfo::HostName())),
        std::string::npos);
    // A size of 0 would satisfy the comparison above just as well, so the reading itself is
    // checked too.
    EXPECT_GT(Platform::DeviceInfo::MemoryMegabytes(), 0u);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('\n'), std::string::npos);
    // The log has been captured since before ShowMail, so the whole building and opening of the
    // link is covered.
    EXPECT_FALSE(log.Contains("user-9")) << "the player's details are not logged";

    // Without an address nothing opens.
    remote->Address = "";
    TheBackend().Support().ShowMail();
    EXPECT_EQ(links->Opened.size(), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "support mail address is not set"));

    Links::Register(nullptr);
    GameManager::RegisterConfigManager(nullptr);
    GameManager::RegisterDevice(nullptr);
}

TEST_F(BackendTest, TheSupportMailEscapesEveryNicknameAndOpensOnlyForAPlainMailbox)
{
    auto links = std::make_shared<RecordingLinks>();
    auto remote = std::make_shared<SupportAddress>();
    Links::Register(links);
    GameManager::RegisterConfigManager(remote);
    struct Nickname {
        const char* Name;
        const char* Subject;
    };
    // Only letters, digits and "-._~" stay; every other byte of the UTF-8 text is escaped.
    const Nickname nicknames[] = {
        {"A&B", "%5BOSTRELLE%5D%5BA%26B%5D"},
        {"why?", "%5BOSTRELLE%5D%5Bwhy%3F%5D"},
        {"#1 god", "%5BOSTRELLE%5D%5B%231%20god%5D"},
        {"Zoë", "%5BOSTRELLE%5D%5BZo%C3%AB%5D"},
        {"a=b+c/d", "%5BOSTRELLE%5D%5Ba%3Db%2Bc%2Fd%5D"},
        {"x-y_z.~", "%5BOSTRELLE%5D%5Bx-y_z.~%5D"},
    };
    // One character can give several escapes: the e with two dots is the bytes C3 and AB in UTF-8.
    // A space becomes %20 and a plus becomes %2B, so the two cannot be confused.
    for (const Nickname& n : nicknames) {
        SCOPED_TRACE(n.Name);
        GameManager::Settings().SetCurrentNickname(n.Name);
        std::optional<std::string> url = TheBackend().Support().MailtoUrl();
        ASSERT_TRUE(url);
        const std::string prefix = std::string("mailto:help@velmora.test?subject=") + n.Subject + "&body=";
        EXPECT_EQ(url->rfind(prefix, 0), 0u) << *url;
        // The body holds no delimiter of its own: one "?" and one "&" in the whole link.
        EXPECT_EQ(std::count(url->begin(), url->end(), '?'), 1);
        // The single ampersand parts the subject from the body. The nickname A&B would add a
        // second one if it were not escaped.
        EXPECT_EQ(std::count(url->begin(), url->end(), '&'), 1);
        // A raw # would start the fragment and cut off the rest of the link.
        EXPECT_EQ(url->find('#'), std::string::npos);
    }

    Testing::LogCapture log;
    // The address stands ahead of the subject in the link, so marks with a meaning there could add
    // recipients, fields or a fragment. The list covers those marks, a scheme, a blank, a line
    // break both raw and escaped, and addresses with no @, with two, or with nothing on one side
    // of it.
    const char* refused[] = {"help@velmora.test?cc=all@x.test", "a@b&bcc=c@d", "a@b#x", "http://a@b", "a@b/c", "a b@c",
        "a@b%0A", "a@b\nBcc: c@d", "noatsign", "@b", "a@", "a@b@c"};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        remote->Address = address;
        links->Opened.clear();
        // Both the rule itself and ShowMail's use of it are checked, so neither can change without
        // the other being noticed.
        EXPECT_FALSE(Support::IsPlainMailbox(address));
        TheBackend().Support().ShowMail();
        EXPECT_TRUE(links->Opened.empty());
    }
    // A malformed address is logged as an error, while an absent one, in the test before, gives a
    // warning.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "not a plain mailbox"));
    // Dots, a plus tag and a subdomain are accepted, so the rule does not turn away ordinary
    // addresses.
    EXPECT_TRUE(Support::IsPlainMailbox("first.last+tag@sub.example.org"));

    Links::Register(nullptr);
    GameManager::RegisterConfigManager(nullptr);
}

} // namespace
} // namespace QuorlinLogic
