// The translator on this machine through the logic's translation queue, and the services file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/services/FakeTranslationService.hpp"
#include "client/services/ServicesConfig.hpp"
#include "client/services/ServicesFixture.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/AutoTranslation.hpp"
#include "support/LogCapture.hpp"

namespace {

using QuorlinLogic::AutoTranslation;
using Velmora::ServicesConfig;
using Velmora::Testing::ServicesTest;

class TranslatorTest : public ServicesTest { };

TEST_F(TranslatorTest, EachModeAnswersOnTheMainThreadInALaterFrame)
{
    // Finished lists the results the callbacks receive and stays empty for a failing mode. Error
    // is a part of the expected log line, or null where the log is not checked.
    struct Case {
        ServicesConfig::TranslatorMode Mode;
        std::vector<std::string> Finished;
        const char* Error;
    };
    using Mode = ServicesConfig::TranslatorMode;
    const std::vector<Case> cases = {
        {Mode::Identity, {"hello", "world"}, nullptr},
        {Mode::Prefix, {"[pl] hello", "[pl] world"}, nullptr},
        {Mode::Fail, {}, "Translation error: $"},
        {Mode::TooLong, {}, " can't be translated it have too long content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        // A new capture for each mode, so the count of errors starts from zero.
        Testing::LogCapture log;
        Services.Translator = c.Mode;
        Restart();
        // Fetched after Restart, which resets the GameManager's state; a pointer from the previous
        // round must not be used.
        AutoTranslation* translator = QuorlinLogic::GameManager::Translator();
        ASSERT_TRUE(translator);
        std::vector<std::string> finished;
        const std::thread::id main = std::this_thread::get_id();
        for (const char* text : {"hello", "world"})
            translator->Translate(text, AutoTranslation::Languages::Polish, [&](const std::string& result) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                finished.push_back(result);
            });
        EXPECT_TRUE(finished.empty());
        // Two texts are queued but only one request is out. The second follows when the first has
        // ended, in failure too, so the count reaches 2 after Settle.
        EXPECT_EQ(Velmora::GameMaster::Translator()->RequestCount(), 1u) << "one in flight";
        Settle(4);
        EXPECT_EQ(finished, c.Finished);
        EXPECT_EQ(Velmora::GameMaster::Translator()->RequestCount(), 2u);
        // Each text fails for itself, so two texts give two log lines, and neither callback is
        // run.
        if (c.Error) {
            EXPECT_EQ(log.CountContaining(c.Error), 2);
        }
    }
}

TEST(ServicesConfigTest, AFileSetsTheStandInsAndABadOneGivesTheDefaults)
{
    const ServicesConfig defaults = ServicesConfig::ForDataDirectory("/data");
    EXPECT_EQ(defaults.Database, "/data/realtime-database.sqlite");
    EXPECT_EQ(defaults.RecordDirectory, "/data");

    const ServicesConfig read = ServicesConfig::Parse(R"({
        "CloudAvailable": false,
        "RemoteConfig": {"max_guild_tag_chars": 8, "extra_exp_formula_mul": 1.5, "redeem_codes_enabled": true,
                         "support_contact_adress": "a@example.invalid"},
        "RemoteFetch": "throttled",
        "SignIn": {"Succeeds": true, "Id": "g-9", "DelaySeconds": 2.5},
        "DeferredLink": "https://example.invalid/?campaign=x",
        "Translator": "too-long",
        "Database": "db/other.sqlite",
        "RecordDirectory": "records",
        "StoreIdPrefix": "org.example.game.",
        "Ads": {"LoadFrames": 4, "Loads": ["fail", "ok"], "Shows": [{"Outcome": "close", "At": 9.5}, {"Outcome": "fail"}],
                "Default": {"Outcome": "reward", "At": 3}}
    })",
        defaults, "/data");
    EXPECT_FALSE(read.CloudAvailable);
    // The JSON type decides which field holds the value: 8 is read from Integer, 1.5 from Number,
    // true from Bool and a string from Text.
    EXPECT_EQ(read.RemoteConfig.at("max_guild_tag_chars").Integer, 8);
    EXPECT_EQ(read.RemoteConfig.at("extra_exp_formula_mul").Number, 1.5);
    EXPECT_TRUE(read.RemoteConfig.at("redeem_codes_enabled").Bool);
    EXPECT_EQ(read.RemoteConfig.at("support_contact_adress").Text, "a@example.invalid");
    EXPECT_EQ(read.RemoteFetch, ServicesConfig::FetchOutcome::Throttled);
    EXPECT_TRUE(read.SignIn.Succeeds);
    EXPECT_EQ(read.SignIn.Id, "g-9");
    EXPECT_EQ(read.SignIn.DelaySeconds, 2.5);
    EXPECT_EQ(read.Translator, ServicesConfig::TranslatorMode::TooLong);
    // Relative paths are joined to the data directory, so "db/other.sqlite" becomes
    // "/data/db/other.sqlite".
    EXPECT_EQ(read.Database, "/data/db/other.sqlite");
    EXPECT_EQ(read.RecordDirectory, "/data/records");
    EXPECT_EQ(read.StoreIdPrefix, "org.example.game.");
    EXPECT_EQ(read.Ads.LoadFrames, 4);
    // The list records failures, so "fail" becomes true and "ok" becomes false.
    EXPECT_EQ(read.Ads.LoadFailures, (std::vector<bool>{true, false}));
    ASSERT_EQ(read.Ads.Shows.size(), 2u);
    EXPECT_EQ(read.Ads.Shows[0].Outcome, Velmora::AdsScript::ShowOutcome::Close);
    EXPECT_EQ(read.Ads.Shows[0].At, 9.5);
    EXPECT_EQ(read.Ads.Shows[1].Outcome, Velmora::AdsScript::ShowOutcome::FailToShow);
    EXPECT_EQ(read.Ads.Default.Outcome, Velmora::AdsScript::ShowOutcome::RewardThenClose);
    EXPECT_EQ(read.Ads.Default.At, 3.0);

    // Broken JSON, a root that is no object, wrong types, unknown words and negative numbers. One
    // bad value is enough to refuse the whole text.
    const std::vector<std::string> bad = {
        "{",
        "[]",
        R"({"CloudAvailable": "yes"})",
        R"({"Translator": "loud"})",
        R"({"RemoteConfig": {"x": [1]}})",
        R"({"SignIn": {"DelaySeconds": -1}})",
        R"({"SignIn": true})",
        R"({"Ads": {"Loads": ["maybe"]}})",
        R"({"Ads": {"Shows": [{"Outcome": "skip"}]}})",
        R"({"Ads": {"LoadFrames": -2}})",
        R"({"StoreIdPrefix": 7})",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        Testing::LogCapture log;
        const ServicesConfig parsed = ServicesConfig::Parse(text, defaults, "/data");
        EXPECT_TRUE(parsed.CloudAvailable);
        EXPECT_TRUE(parsed.RemoteConfig.empty());
        EXPECT_EQ(parsed.Database, defaults.Database);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "The services file is not used"));
    }
}

// Number texts that once misread or crashed the reader: a zero with an exponent reads as zero, a
// hundred digits and more near the smallest doubles read (as zero) instead of ending the game.
TEST(ServicesConfigTest, LongAndZeroExponentNumbersReadAsTheirValue)
{
    const ServicesConfig defaults = ServicesConfig::ForDataDirectory("/data");
    // The text for "tiny" is "0.", three hundred fours and "1e-444", about 4.4e-445. The smallest
    // positive double is about 4.9e-324, so the value reads as zero.
    const ServicesConfig read = ServicesConfig::Parse(R"({"RemoteConfig": {"zero": 0e93, "tiny": 0.)"
            + std::string(300, '4') + R"(1e-444}, "SignIn": {"DelaySeconds": 0.0e100}})",
        defaults, "/data");
    EXPECT_EQ(read.RemoteConfig.at("zero").Number, 0.0);
    EXPECT_EQ(read.RemoteConfig.at("tiny").Number, 0.0);
    // Zero with an exponent is still zero, so it passes where the delay of -1 above is refused.
    EXPECT_EQ(read.SignIn.DelaySeconds, 0.0);
}

} // namespace
