// The cloud platform's stand-ins: the dependency check and what starts after it, the remote
// configuration's getters and fetch, the push token, crash reports and the log hook, and the
// main-thread delivery every answer goes through.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "client/services/CloudServices.hpp"
#include "client/services/CrashReports.hpp"
#include "client/services/Logger.hpp"
#include "client/services/PushMessaging.hpp"
#include "client/services/RemoteConfig.hpp"
#include "client/services/RemoteConfigSwitcher.hpp"
#include "client/services/ServicesFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/kv/KvTestSupport.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/LogCapture.hpp"

namespace {

using Velmora::GameMaster;
using Velmora::RemoteValue;
using Velmora::Testing::ServicesTest;

// The tests drive the services through the ServicesTest fixture. A test fills in the Services
// configuration where the defaults will not do, calls Restart when the services have already
// started with older settings, and lets frames run with Settle so that worker answers reach the
// main thread. Results are then read back through GameMaster, from captured log output or from the
// lines a recorder holds. Checks made before Settle show what holds while answers are still
// outstanding, so moving a Settle call changes what a test proves.
class CloudServicesTest : public ServicesTest { };

TEST_F(CloudServicesTest, AnswersAreMadeOnTheWorkerAndReachTheMainThreadOnALaterFrame)
{
    const std::thread::id main = std::this_thread::get_id();
    // Ask takes two callables: the first runs on the worker and makes the value, the second
    // receives it on the main thread through the delivery queue.
    Velmora::ServiceAnswers answers(*GameMaster::Worker(), *GameMaster::Delivery());
    std::vector<int> order;
    std::thread::id madeOn;
    std::thread::id answeredOn;
    std::uint64_t answeredFrame = 0;
    RunFrames(1);
    const std::uint64_t askedFrame = Host->FrameCount();
    for (int i = 0; i < 3; ++i) {
        // The loop counter is captured by value because the worker may run the callable after the
        // loop has moved on. The rest is captured by reference and outlives the answers, since
        // Settle runs them before the test ends.
        answers.Ask<int>(
            [&, i] {
                madeOn = std::this_thread::get_id();
                return i;
            },
            [&](int value) {
                answeredOn = std::this_thread::get_id();
                answeredFrame = Host->FrameCount();
                order.push_back(value);
            });
    }
    // With the worker flushed the answers are already made, so an empty list here shows that they
    // wait for a frame, not that the worker was slow.
    GameMaster::Worker()->Flush();
    EXPECT_TRUE(order.empty()) << "nothing is answered inside the call";
    Settle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(madeOn, main);
    EXPECT_EQ(answeredOn, main);
    // The comparison is strict: an answer delivered in the asking frame would fail.
    EXPECT_GT(answeredFrame, askedFrame);

    // Another thread's answers come in posting order too, and a destroyed root drops the rest.
    std::thread other([&] {
        for (int i = 10; i < 13; ++i)
            GameMaster::Delivery()->Post(0, [&, i] { order.push_back(i); });
    });
    // Joining first means all three posts are queued before the single settling step, so 12 must
    // be the last value delivered.
    other.join();
    Settle(1);
    EXPECT_EQ(order.back(), 12);
    GameMaster::Delivery()->Post(0, [&] { order.push_back(99); });
    // The root goes away while 99 is still queued. The callable must be dropped, not run during
    // destruction, so the last value stays 12.
    Host.reset();
    EXPECT_NE(order.back(), 99);
}

TEST_F(CloudServicesTest, TheDependencyCheckStartsTheServicesInALaterFrame)
{
    // The capture has to exist before Settle, because the status line is written while the frames
    // run.
    Testing::LogCapture log;
    EXPECT_FALSE(GameMaster::CloudServices()->IsSafeToUse()) << "the check has not answered yet";
    Settle();
    auto* cloud = GameMaster::CloudServices();
    ASSERT_TRUE(cloud->IsSafeToUse());
    ASSERT_TRUE(cloud->GetApplication());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "dependency status: Available"));
    EXPECT_TRUE(GameMaster::RemoteConfig()->AreDefaultsInstalled());
    EXPECT_TRUE(GameMaster::RemoteConfig()->IsActivated());
    EXPECT_TRUE(GameMaster::CloudDatabase()->Database());
    EXPECT_TRUE(GameMaster::Settings()->MessagingToken());
}

class UnavailableCloudTest : public ServicesTest {
protected:
    // The constructor runs before SetUp, so the flag is already in place when the fixture starts
    // the services and no Restart is needed.
    UnavailableCloudTest() { Services.CloudAvailable = false; }
};

TEST_F(UnavailableCloudTest, AFailedCheckLeavesEveryServiceOffForTheProcess)
{
    Testing::LogCapture log;
    Settle();
    EXPECT_FALSE(GameMaster::CloudServices()->IsSafeToUse());
    EXPECT_FALSE(GameMaster::CloudServices()->GetApplication());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "not safe to use"));
    // Installed defaults and an activated fetch are separate states: without the cloud the getters
    // still have values to answer with.
    auto* remote = GameMaster::RemoteConfig();
    EXPECT_TRUE(remote->AreDefaultsInstalled()) << "the defaults are installed";
    EXPECT_FALSE(remote->IsActivated()) << "nothing is fetched";
    EXPECT_FALSE(GameMaster::CloudDatabase()->Database());
    // A user is logged in so that the missing database, not a missing user, is what makes the next
    // check false. The user is cleared again afterwards because the backend is reached through
    // static state.
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(
        std::make_shared<QuorlinLogic::User>(std::make_shared<QuorlinLogic::UserModel>()));
    EXPECT_FALSE(GameMaster::CloudDatabase()->IsDatabaseAvailable());
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_FALSE(GameMaster::Settings()->MessagingToken()) << "no push token";
    // Both routes into the crash reports are tried, a direct call and an error passing through the
    // log sink, and neither may leave a line.
    GameMaster::CrashReports()->Log("x");
    Platform::LogSink::Write(Platform::LogLevel::Error, "an error while the cloud is off");
    EXPECT_TRUE(Lines(GameMaster::Recorder::CrashReports).empty());
}

TEST_F(CloudServicesTest, RemoteGettersAnswerFetchedValuesOrTheBuiltInDefaults)
{
    struct Case {
        const char* Name;
        bool CloudAvailable;
        bool Fetch;
        std::map<std::string, RemoteValue> Overrides;
        std::int64_t TagChars;
        double Mul;
        bool Redeem;
        std::string Support;
    };
    // The expected default is a float widened to double, 0.05000000074505806, which differs from
    // the double 0.05. The comparison below is exact, so the literal must go through float.
    const double boost = static_cast<double>(0.05f);
    // Each row gives the overrides and then the four values expected from the getters. An override
    // counts only when it was fetched and has a fitting kind: the text "nine" leaves the tag limit
    // at 6, and so does 1LL << 40, which is 1099511627776 and above the 32-bit maximum of
    // 2147483647. The first row has an override of 9 but skips the fetch, so 6 stays.
    const std::vector<Case> cases = {
        {"before any fetch", true, false, {{"max_guild_tag_chars", RemoteValue::FromInteger(9)}}, 6, 1.05, false,
            "help@example.invalid"},
        {"with overrides", true, true,
            {{"max_guild_tag_chars", RemoteValue::FromInteger(9)},
                {"extra_exp_formula_mul", RemoteValue::FromInteger(2)},
                {"redeem_codes_enabled", RemoteValue::FromBool(true)},
                {"support_contact_adress", RemoteValue::FromText("ops@example.invalid")}},
            9, 2.0, true, "ops@example.invalid"},
        {"a wrong kind keeps the default", true, true,
            {{"max_guild_tag_chars", RemoteValue::FromText("nine")},
                {"redeem_codes_enabled", RemoteValue::FromInteger(1)},
                {"extra_exp_formula_mul", RemoteValue::FromBool(true)},
                {"support_contact_adress", RemoteValue::FromInteger(3)}},
            6, 1.05, false, "help@example.invalid"},
        {"a whole number out of the 32-bit range", true, true,
            {{"max_guild_tag_chars", RemoteValue::FromInteger(1LL << 40)}}, 6, 1.05, false, "help@example.invalid"},
        {"cloud unavailable", false, true, {{"max_guild_tag_chars", RemoteValue::FromInteger(9)}}, 6, 1.05, false,
            "help@example.invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Resetting the whole configuration keeps one row's overrides out of the next.
        Services = {};
        Services.CloudAvailable = c.CloudAvailable;
        Services.RemoteConfig = c.Overrides;
        Services.SupportContactAdress = "help@example.invalid";
        Restart();
        // Without Settle the getters are read while the fetch is still unanswered.
        if (c.Fetch)
            Settle();
        auto& remote = *GameMaster::RemoteConfig();
        EXPECT_EQ(remote.GetLongValue("max_guild_tag_chars"), c.TagChars);
        EXPECT_EQ(remote.GetNumber("extra_exp_formula_mul"), c.Mul);
        EXPECT_EQ(remote.GetBoolValue("redeem_codes_enabled"), c.Redeem);
        EXPECT_EQ(remote.GetStringValue("support_contact_adress"), c.Support);
        // Kinds read through other getters, and keys that are not in the table.
        EXPECT_EQ(remote.GetNumber("boost_per_extra_level"), boost);
        EXPECT_EQ(remote.GetLongValue("event_cardboard_cards_amount"), 9);
        EXPECT_EQ(remote.GetNumber("event_cardboard_cards_amount"), 9.0);
        EXPECT_EQ(remote.GetStringValue("guild_party_open_ts"), "1584835200");
        // The long getter does not round: the default 1.05 gives 0, while the fetched 2 gives 2.
        EXPECT_EQ(remote.GetLongValue("extra_exp_formula_mul"), c.Mul == 2.0 ? 2 : 0) << "1.05 is no whole number";
        EXPECT_EQ(remote.GetLongValue("no_such_key"), 0);
        EXPECT_EQ(remote.GetStringValue("no_such_key"), "");
    }
    // This pins the size of the table, so adding or removing a default means changing the number
    // here.
    EXPECT_EQ(Velmora::RemoteConfig::Defaults("").size(), 27u);
}

TEST_F(CloudServicesTest, TheSwitcherShowsTheObjectsWhoseValueMatches)
{
    Services.RemoteConfig
        = {{"top_bar_icon_test", RemoteValue::FromInteger(2)}, {"redeem_codes_enabled", RemoteValue::FromBool(true)}};
    Restart();
    Settle();
    Testing::LogCapture log;
    using Type = Velmora::RemoteConfigValueType;
    auto* holder = Host->CreateObject("Switch");
    // The holder is switched off before the component is added, so the switcher cannot act until
    // it has its configuration. Switching the holder on further down is what applies it.
    holder->SetActive(false);
    auto* switcher = holder->AddComponent<Velmora::RemoteConfigSwitcher>();
    std::vector<Platform::SceneObject*> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(Host->CreateObject("Option" + std::to_string(i)));
    // The fetched value is the whole number 2. Number 1 differs and Number 2 matches; String
    // compares with the text "2" and matches; Boolean true does not match a number. The Undefined
    // entry carries 2, "2" and true, yet is hidden and logs an error.
    switcher->SetupConfiguration("top_bar_icon_test",
        {{objects[0], Type::Number, 1, {}, false}, {objects[1], Type::Number, 2, {}, false},
            {objects[2], Type::String, 0, "2", false}, {objects[3], Type::Boolean, 0, {}, true},
            {objects[4], Type::Undefined, 2, "2", true}});
    holder->SetActive(true);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_TRUE(objects[1]->ActiveSelf());
    EXPECT_TRUE(objects[2]->ActiveSelf()) << "the text of the number";
    EXPECT_FALSE(objects[3]->ActiveSelf()) << "a whole number is no flag";
    EXPECT_FALSE(objects[4]->ActiveSelf());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "undefined configuration type"));
}

TEST_F(CloudServicesTest, TheFetchLogsWhatItFound)
{
    struct Case {
        Velmora::ServicesConfig::FetchOutcome Outcome;
        Platform::LogLevel Level;
        const char* Line;
        bool Activated;
    };
    using Outcome = Velmora::ServicesConfig::FetchOutcome;
    for (const Case& c : {Case{Outcome::Success, Platform::LogLevel::Info,
                              "Remote data loaded and ready (last fetch time 1800000000).", true},
             Case{Outcome::Pending, Platform::LogLevel::Warning, "Latest Fetch call still pending.", false},
             Case{Outcome::Throttled, Platform::LogLevel::Warning, "Fetch throttled until 1800003600", false},
             Case{Outcome::Failed, Platform::LogLevel::Warning, "Fetch failed for unknown reason", false}}) {
        SCOPED_TRACE(c.Line);
        // A new capture for each outcome keeps a line logged by an earlier case from satisfying
        // this one.
        Testing::LogCapture log;
        Services = {};
        Services.RemoteFetch = c.Outcome;
        Services.RemoteConfig = {{"extra_level_min_req_lvl", RemoteValue::FromInteger(55)}};
        Restart();
        Settle();
        EXPECT_TRUE(log.Contains(c.Level, c.Line));
        EXPECT_EQ(GameMaster::RemoteConfig()->IsActivated(), c.Activated);
        // The summary is logged after every outcome, not only a successful one. Only the minimum
        // level varies: 55 once the fetched value is activated, otherwise the built-in 21. The
        // text is matched as a whole, so a change to the log format must be repeated here.
        const std::string expected = std::string("Data received from config:\r\nRewardedVideoSetting: 1\r\n")
            + "RewardedVideoMaxSecondsToShowButton: 3600\r\nRewardedVideoAgeCooldown: 1800MIN_LEVEL_FOR_EXTRA_EXP: "
            + (c.Activated ? "55" : "21")
            + "MULTIPLIER_FOR_EXTRA_EXP_FORMULA: 1.05BASE_FOR_EXTRA_EXP_FORMULA: 1000000)BOOST_PER_EXTRA_LVL: "
              "0.05000000074505806)";
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, expected));
    }
}

TEST_F(CloudServicesTest, ThePushTokenIsRandomStoredOnceAndLoggedMasked)
{
    Testing::LogCapture log;
    Settle();
    std::optional<std::string> token = GameMaster::Settings()->MessagingToken();
    ASSERT_TRUE(token);
    EXPECT_TRUE(std::regex_match(*token, std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "token received: " + token->substr(0, 6) + "..."));
    EXPECT_FALSE(log.Contains(token->substr(6))) << "the rest of the token is never logged";
    EXPECT_NE(Velmora::PushMessaging::MakeToken(), Velmora::PushMessaging::MakeToken());

    // The restart starts the services anew over the stored settings, so an equal token shows that
    // the stored one was reused.
    Restart();
    Settle();
    EXPECT_EQ(GameMaster::Settings()->MessagingToken(), token) << "one token per installation";
}

TEST_F(CloudServicesTest, TheLogHookReportsEachErrorWarningAndExceptionTextOnce)
{
    Settle();
    // Records made during start-up are cleared so that the counts below cover only this test's
    // lines.
    GameMaster::Recording(GameMaster::Recorder::CrashReports)->Clear();
    // The same text comes back later as an error. It must still be reported then, so information
    // lines may not enter the set of texts already seen.
    Platform::LogSink::Write(Platform::LogLevel::Info, "hook: told first as information");
    Platform::LogSink::Write(Platform::LogLevel::Info, "hook: plain");
    std::vector<std::thread> threads;
    // Four threads write 200 copies of one error and 200 warnings with only five distinct texts (i
    // % 5), so the check for repeats is hit concurrently and must still let each text through
    // once.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                Platform::LogSink::Write(Platform::LogLevel::Error, "hook: the same error");
                Platform::LogSink::Write(Platform::LogLevel::Warning, "hook: warning " + std::to_string(i % 5));
            }
        });
    for (auto& thread : threads)
        thread.join();
    Platform::LogSink::Write(Platform::LogLevel::Exception, "hook: an exception");
    Platform::LogSink::Write(Platform::LogLevel::Error, "hook: told first as information");
    Platform::LogSink::Write(Platform::LogLevel::Debug, "hook: debug");

    std::vector<std::string> lines = Lines(GameMaster::Recorder::CrashReports);
    // Parsing every line also catches records that concurrent writers might have mixed together.
    ExpectParses(lines);
    auto count = [&](const std::string& text) {
        return std::count_if(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("hook: the same error"), 1);
    EXPECT_EQ(count("hook: warning"), 5);
    EXPECT_EQ(count("hook: an exception"), 1);
    EXPECT_EQ(count("hook: told first as information"), 1) << "a plain line does not use up the report";
    EXPECT_EQ(count("hook: plain"), 0);
    EXPECT_EQ(count("hook: debug"), 0);
    // The total is 1 repeated error, 5 warnings, 1 exception and 1 error first seen as
    // information. All of them carry the type "exception", whatever their log level.
    EXPECT_EQ(count(R"("Type":"exception")"), 8);
}

TEST_F(CloudServicesTest, CrashReportUserKeysAreSetOnceWhilePlaying)
{
    Settle();
    auto& crash = *GameMaster::CrashReports();
    GameMaster::Recording(GameMaster::Recorder::CrashReports)->Clear();
    // This early call must write nothing and must not use up the one report, since the call made
    // after play begins still has to produce it.
    crash.SetUserSpecifics();
    EXPECT_TRUE(Lines(GameMaster::Recorder::CrashReports).empty()) << "not before the game plays";
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    QuorlinLogic::GameManager::Settings().SetUserId("u-77");
    crash.SetUserSpecifics();
    crash.SetUserSpecifics();
    crash.Log("a breadcrumb");
    std::vector<std::string> lines = Lines(GameMaster::Recorder::CrashReports);
    ExpectParses(lines);
    // Two lines are left: one from the pair of SetUserSpecifics calls and one breadcrumb. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("UserId":"u-77")"), std::string::npos);
    EXPECT_NE(lines[0].find(R"("DeviceId":)"), std::string::npos);
    EXPECT_EQ(lines[0].find("GameCenterId"), std::string::npos) << "not signed in";
    EXPECT_NE(lines[1].find("a breadcrumb"), std::string::npos);
}

TEST(JsonLinesRecorderTest, AFileIsRotatedBeforeItWouldPassItsLimit)
{
    KvTest::ScratchDirectory dir;
    const std::string file = dir.File(Velmora::CrashReports::FILE_NAME);
    Velmora::JsonLinesRecorder recorder(file, 100);
    // The line is 9 + 30 + 2 = 41 characters, 42 with its line break. Two fit in 100 bytes (84)
    // and a third would make 126, so the file rotates before the third and again before the fifth
    // record.
    const std::string line = R"({"Text":")" + std::string(30, 'x') + R"("})";
    for (int i = 0; i < 5; ++i)
        recorder.Record(line);
    EXPECT_LE(std::filesystem::file_size(file), 100u);
    EXPECT_LE(std::filesystem::file_size(file + ".1"), 100u);
    EXPECT_EQ(std::filesystem::file_size(file) + std::filesystem::file_size(file + ".1"), (line.size() + 1) * 3)
        << "one older file is kept";
    // The recorder still lists all five lines, although the two files hold only three.
    EXPECT_EQ(recorder.Lines().size(), 5u);
    EXPECT_EQ(recorder.WriteFailures(), 0u);

    // The parent folder does not exist and is not created; the failed write is counted instead of
    // being thrown to the caller.
    Velmora::JsonLinesRecorder unwritable(dir.File("missing/folder/x.jsonl"));
    unwritable.Record(line);
    EXPECT_EQ(unwritable.WriteFailures(), 1u);
    EXPECT_EQ(Velmora::JsonLinesRecorder::DEFAULT_ROTATE_BYTES, 1024u * 1024u);
}

} // namespace
