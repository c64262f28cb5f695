// Analytics fan-out, the deferred app link, the game-service sign-in and achievement reports, and
// the realtime database glue as the logic reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/services/Analizer.hpp"
#include "client/services/GameCenter.hpp"
#include "client/services/ServicesFixture.hpp"
#include "client/services/SocialNetwork.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "support/LogCapture.hpp"
#include "support/RealtimeDatabasePeers.hpp"

namespace {

using Velmora::GameMaster;
using Velmora::Testing::ServicesTest;
using Recorder = Velmora::GameMaster::Recorder;

class AnalyticsTest : public ServicesTest {
protected:
    // Frames run first and the three recordings are emptied afterwards, so whatever the start
    // itself sends does not mix with the lines a test expects.
    void SetUp() override
    {
        ServicesTest::SetUp();
        Settle();
        for (Recorder r : {Recorder::AnalyticsEngine, Recorder::AnalyticsCloud, Recorder::AnalyticsSocial})
            GameMaster::Recording(r)->Clear();
    }
};

TEST_F(AnalyticsTest, EachOverloadFansOutToItsServices)
{
    // Each case holds the exact lines expected from each service, in order. An empty list means
    // that the service must receive nothing, not that it goes unchecked.
    struct Case {
        const char* Name;
        std::function<void(Velmora::Analizer&)> Send;
        std::vector<std::string> Engine, Cloud, Social;
    };
    // A plain event reaches all three services, while a map passes the cloud by. One numeric
    // parameter gives the social network two lines, the parameter itself and a ValueToSum. The
    // value 1e300 is beyond the range of a float, about 3.4e38, and there the second line repeats
    // the parameter. A text value also gives two equal lines. User properties and spending go to
    // the cloud alone, and a transaction goes nowhere.
    const std::vector<Case> cases = {
        {"plain", [](Velmora::Analizer& a) { a.SendEvent("TutorialStep_3", false); }, {R"({"Event":"TutorialStep_3"})"},
            {R"({"Event":"TutorialStep_3"})"}, {R"({"Event":"TutorialStep_3"})"}},
        {"map",
            [](Velmora::Analizer& a) {
                // The 4 is given as a 64-bit integer and is written as 4, unlike the doubles and
                // floats in the other cases, which keep their decimal as in 12.0.
                a.SendEvent("Shop", {{"Id", std::int64_t{4}}, {"Vip", true}});
            },
            {R"({"Event":"Shop","Parameters":{"Id":4,"Vip":true}})"}, {},
            {R"({"Event":"Shop","Parameters":{"Id":4,"Vip":true}})"}},
        {"double", [](Velmora::Analizer& a) { a.SendEvent("GiftSend", "GiftId", 12.0); },
            {R"({"Event":"GiftSend","Parameters":{"GiftId":12.0}})"},
            {R"({"Event":"GiftSend","Parameters":{"GiftId":12.0}})"},
            {R"({"Event":"GiftSend","Parameters":{"GiftId":12.0}})", R"({"Event":"GiftSend","ValueToSum":12.0})"}},
        {"float", [](Velmora::Analizer& a) { a.SendEvent("BoughtSpecialOffer", "OfferId", 46.0f); },
            {R"({"Event":"BoughtSpecialOffer","Parameters":{"OfferId":46.0}})"},
            {R"({"Event":"BoughtSpecialOffer","Parameters":{"OfferId":46.0}})"},
            {R"({"Event":"BoughtSpecialOffer","Parameters":{"OfferId":46.0}})",
                R"({"Event":"BoughtSpecialOffer","ValueToSum":46.0})"}},
        {"text", [](Velmora::Analizer& a) { a.SendEvent("join_group", "group_id", std::string("g1")); },
            {R"({"Event":"join_group","Parameters":{"group_id":"g1"}})"},
            {R"({"Event":"join_group","Parameters":{"group_id":"g1"}})"},
            {R"({"Event":"join_group","Parameters":{"group_id":"g1"}})",
                R"({"Event":"join_group","Parameters":{"group_id":"g1"}})"}},
        {"a value the social network refuses", [](Velmora::Analizer& a) { a.SendEvent("Big", "V", 1e300); },
            {R"({"Event":"Big","Parameters":{"V":1e+300}})"}, {R"({"Event":"Big","Parameters":{"V":1e+300}})"},
            {R"({"Event":"Big","Parameters":{"V":1e+300}})", R"({"Event":"Big","Parameters":{"V":1e+300}})"}},
        {"user property", [](Velmora::Analizer& a) { a.SetUserProperty("IsInGuild", "True"); }, {},
            {R"({"UserProperty":"IsInGuild","Value":"True"})"}, {}},
        {"spend", [](Velmora::Analizer& a) { a.SendSpendVirtualCurrencyEvent("gems", 5); }, {},
            {R"({"Event":"spend_virtual_currency","Parameters":{"value":5.0,"virtual_currency_name":"gems"}})"}, {}},
        {"transaction", [](Velmora::Analizer& a) { a.SendTransaction("p", 1.99, "USD", "r"); }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Send(*GameMaster::Analizer());
        EXPECT_EQ(Lines(Recorder::AnalyticsEngine), c.Engine);
        EXPECT_EQ(Lines(Recorder::AnalyticsCloud), c.Cloud);
        EXPECT_EQ(Lines(Recorder::AnalyticsSocial), c.Social);
        for (Recorder r : {Recorder::AnalyticsEngine, Recorder::AnalyticsCloud, Recorder::AnalyticsSocial}) {
            ExpectParses(Lines(r));
            // Emptied after each case, since the comparison covers the whole recording and a
            // leftover line would fail the next case.
            GameMaster::Recording(r)->Clear();
        }
    }
}

TEST_F(AnalyticsTest, AOnceOnlyEventIsSentOnceAcrossRestarts)
{
    // The second argument marks an event as once-only. The repeated call is dropped, which leaves
    // one line.
    GameMaster::Analizer()->SendEvent("Eon_3", true);
    GameMaster::Analizer()->SendEvent("Eon_3", true);
    EXPECT_EQ(Lines(Recorder::AnalyticsEngine).size(), 1u);
    // The restart replaces the client but keeps the store, so Eon_3 is refused from the stored
    // list and not from memory. Only Eon_4, which is new, reaches the engine afterwards.
    Restart();
    Settle();
    GameMaster::Analizer()->SendEvent("Eon_3", true);
    GameMaster::Analizer()->SendEvent("Eon_4", true);
    EXPECT_EQ(Lines(Recorder::AnalyticsEngine), (std::vector<std::string>{R"({"Event":"Eon_4"})"}));
    // The names are stored as a JSON array in the order of their first sending, and the repeated
    // Eon_3 is not added again.
    EXPECT_EQ(Store->Get(Velmora::Settings::SENT_EVENTS_KEY), R"(["Eon_3","Eon_4"])");
}

TEST_F(AnalyticsTest, WithoutTheCloudOnlyTheEngineAndTheSocialNetworkReceive)
{
    // The switch is followed by a restart, so that the client starts without the cloud and does
    // not lose it while running.
    Services.CloudAvailable = false;
    Restart();
    Settle();
    auto& analizer = *GameMaster::Analizer();
    analizer.SendEvent("XP_VIDEO_WATCHED", false);
    analizer.SendEvent("GiftSend", "GiftId", 3.0);
    analizer.SetUserProperty("Campaign", "x");
    analizer.SetupUserSpecifics();
    analizer.SendEarnVirtualCurrencyEvent("gems", 1);
    // Only the two SendEvent calls reach the engine; the property, the user specifics and the
    // earned currency add nothing. The social network counts three lines, one for the plain event
    // and two for the numeric one.
    EXPECT_EQ(Lines(Recorder::AnalyticsEngine).size(), 2u);
    EXPECT_TRUE(Lines(Recorder::AnalyticsCloud).empty());
    EXPECT_EQ(Lines(Recorder::AnalyticsSocial).size(), 3u);
}

class DeferredLinkTest : public ServicesTest { };

TEST_F(DeferredLinkTest, TheLinkBecomesTheCampaignProperties)
{
    struct Case {
        const char* Link;
        std::vector<std::string> Properties;
    };
    // Builds the three expected lines in the order in which they are sent: campaign, ad, ad set.
    // The arguments follow that order too, although the links may name them in another.
    auto props = [](const std::string& campaign, const std::string& ad, const std::string& adset) {
        return std::vector<std::string>{R"({"UserProperty":"Campaign","Value":")" + campaign + R"("})",
            R"({"UserProperty":"SnAd","Value":")" + ad + R"("})",
            R"({"UserProperty":"SnAdset","Value":")" + adset + R"("})"};
    };
    // The value of the first pair carries the question mark, so summer becomes ?summer when
    // campaign comes first. Names must match whole: bad is not ad and utm_campaign is not
    // campaign. A missing campaign reads organic, while a missing ad or ad set is empty. Of two
    // campaigns the last one counts, without the fragment, and 1=2 is cut only at its first equals
    // sign. Text that is no link, and an empty link, set no property.
    const std::vector<Case> cases = {
        {"https://example.invalid/app?campaign=summer&adset=set1&ad=ad7", props("?summer", "ad7", "set1")},
        {"https://example.invalid/app?adset=set1&campaign=summer&ad=ad7", props("summer", "ad7", "?set1")},
        {"https://example.invalid/app?bad=x&adset=a", props("organic", "", "a")},
        {"https://example.invalid/app?x=1&utm_campaign=spring", props("organic", "", "")},
        {"https://example.invalid/app?", props("organic", "", "")},
        {"https://example.invalid/app", props("organic", "", "")},
        {"https://example.invalid/app?x=1&campaign=a%20b&campaign=later#frag", props("later", "", "")},
        {"https://example.invalid/app?x=1&ad=1=2", props("organic", "1=2", "")},
        {"not a link?campaign=x", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        // A new capture for each link, so the completion line and the error must come from this
        // restart and not from an earlier one.
        Testing::LogCapture log;
        Services.DeferredLink = c.Link;
        Restart();
        Settle(4);
        std::vector<std::string> properties;
        // The cloud also records ordinary events, so only the user property lines are picked out,
        // with their order kept.
        for (const auto& line : Lines(Recorder::AnalyticsCloud))
            if (line.find("UserProperty") != std::string::npos)
                properties.push_back(line);
        EXPECT_EQ(properties, c.Properties);
        // Expected for every row, the unreadable and the empty link included: a bad link must not
        // keep the initialization from completing.
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "SocialNetwork: Initialization completed"));
        if (std::string(c.Link) == "not a link?campaign=x") {
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Problem with reading campaign from the url: "));
        }
    }
}

class SignInTest : public ServicesTest { };

TEST_F(SignInTest, TheFakeFailsAtOnceOrSignsInAfterItsDelay)
{
    // One instance serves the whole test, so the reference stays valid across Restart and even
    // after the host has gone.
    auto& center = Velmora::GameCenter::Instance();
    bool finished = false;
    {
        Testing::LogCapture log;
        center.Initialize([&] { finished = true; });
        EXPECT_FALSE(finished) << "answered later, never inside the call";
        Settle(1);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(center.IsLoggedIn());
        EXPECT_EQ(center.GetGameCenterId(), "");
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "not available"));
    }

    Services.SignIn = {true, "g-42", 2.0};
    Restart();
    finished = false;
    center.Initialize([&] { finished = true; });
    // Five frames of 0.25 s give 1.25 s, short of the 2 s delay. The next five bring the total to
    // 2.5 s, and only then may the login and the id appear.
    Settle(5, 0.25);
    EXPECT_FALSE(center.IsLoggedIn()) << "1.25 s of the 2 s delay";
    EXPECT_EQ(center.GetGameCenterId(), "");
    Settle(5, 0.25);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(center.IsLoggedIn());
    EXPECT_EQ(center.GetGameCenterId(), "g-42");
    EXPECT_EQ(QuorlinLogic::GameManager::Social(), &center);

    Host.reset();
    EXPECT_FALSE(center.IsLoggedIn()) << "the root's end signs out";
}

TEST_F(SignInTest, OnlyClaimedAchievementsAreReportedAndOnlyWhilePlaying)
{
    Services.SignIn = {true, "g-1", 0};
    Restart();
    ASSERT_TRUE(Game->LoadSave());
    auto& achievements = QuorlinLogic::GameManager::Achievements();
    QuorlinLogic::GameSave save;
    // The save's list is optional and has to be created before the first achievement can be added.
    save.Achievements.emplace();
    for (int id : {5, 6}) {
        auto achievement = std::make_shared<QuorlinLogic::Achievement>();
        achievement->Id = id;
        achievement->AchievementID = "ach-" + std::to_string(id);
        save.Achievements->push_back(achievement);
    }
    achievements.Initialize(save);
    // The checks below rely on the order of this list: all[0] is achievement 5, which is claimed,
    // and all[1] is achievement 6, which is not.
    const auto& all = achievements.GetAll();
    QuorlinLogic::Player& player = *QuorlinLogic::GameManager::Player();
    player.ClaimedAchievements = std::set<int>{5};

    auto& center = Velmora::GameCenter::Instance();
    // An empty callback is accepted here, and the sign-in still completes.
    center.Initialize({});
    Settle();
    EXPECT_TRUE(center.IsLoggedIn());
    EXPECT_TRUE(center.ReportedAchievements().empty()) << "the game does not play yet";

    // Reporting opens only from this point. The login above happened before it and left the
    // reported list empty, so the test has to ask for all achievements again.
    QuorlinLogic::GameManager::EnableUpdate();
    std::vector<bool> answers;
    Velmora::AchievementsExtensions::Report(*all[1], [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "not claimed: false at once";
    center.ReportAllAchievemnts();
    Settle();
    EXPECT_EQ(center.ReportedAchievements(), std::set<std::string>{"ach-5"});
    const auto cloud = Lines(Recorder::AnalyticsCloud);
    // The cloud event carries the numeric id 5, while the game service is told the text id ach-5.
    // The count covers everything recorded since the restart, so a second report would be noticed.
    EXPECT_EQ(
        std::count(cloud.begin(), cloud.end(),
            R"({"Event":"unlock_achievement","Parameters":{"achievement_id":)" + std::to_string(all[0]->Id) + "}}"),
        1);
}

class CloudDatabaseGlueTest : public ServicesTest { };

TEST_F(CloudDatabaseGlueTest, ReferencesExistOnlyWhileLoggedInAndAnswerOnTheMainThreadLater)
{
    using QuorlinLogic::CloudDatabase;
    EXPECT_FALSE(CloudDatabase::GetReference("Chats/Messages/Global")) << "not started yet";
    Settle();
    EXPECT_FALSE(CloudDatabase::IsDatabaseAvailable()) << "nobody is logged in";
    EXPECT_FALSE(CloudDatabase::GetReference("Chats/Messages/Global"));
    // Logging in a user is what opens the database to the logic. Before this call the references
    // were empty even though the root had started.
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(
        std::make_shared<QuorlinLogic::User>(std::make_shared<QuorlinLogic::UserModel>()));
    ASSERT_TRUE(CloudDatabase::IsDatabaseAvailable());
    EXPECT_FALSE(CloudDatabase::GetReference("Chats/../x")) << "a refused path";

    auto log = *CloudDatabase::GetReference("CraftLogs/1/g1");
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> keys;
    std::vector<std::thread::id> threads;
    std::vector<std::uint64_t> frames;
    // The handler is registered under an owner, here the fixture, and is removed later through the
    // same owner and the same query built anew. The query object itself need not be kept.
    log.OrderByChild("Ts").LimitToLast(100).AddChildAdded(this, [&](const Platform::ChildEventArgs& e) {
        keys.push_back(e.Snapshot.Key);
        threads.push_back(std::this_thread::get_id());
        frames.push_back(Host->FrameCount());
    });
    // The writes come from another thread, to show that the answers still arrive on the thread
    // that runs the frames. Joining first means that all three writes have been issued before the
    // frame number is taken.
    std::thread writer([&] {
        for (int i = 0; i < 3; ++i)
            log.Child("k" + std::to_string(i))->SetRawJsonValue(R"({"Ts":)" + std::to_string(i) + "}");
    });
    writer.join();
    const std::uint64_t frame = Host->FrameCount();
    Settle();
    EXPECT_EQ(keys, (std::vector<std::string>{"k0", "k1", "k2"}));
    for (std::size_t i = 0; i < threads.size(); ++i) {
        EXPECT_EQ(threads[i], main);
        // Strictly later than the frame noted after the writes, so no handler was called from
        // inside a write.
        EXPECT_GT(frames[i], frame);
    }

    // Removing the handler drops what is already on its way.
    log.Child("k9")->SetRawJsonValue(R"({"Ts":9})");
    // No frame runs between this write and the removal, so the handler cannot have been called for
    // k9 yet. If the removal let it through, the next frames would bring a fourth key.
    GameMaster::CloudDatabase()->Database()->Flush();
    log.OrderByChild("Ts").LimitToLast(100).RemoveChildAdded(this);
    Settle();
    EXPECT_EQ(keys.size(), 3u);
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_FALSE(CloudDatabase::GetReference("CraftLogs/1/g1"));

    // A reference kept after the root is gone answers nothing and harms nothing.
    Host.reset();
    // The flag is checked at once, since no host is left to run a frame: neither the write nor the
    // new handler may answer from inside its own call.
    bool answered = false;
    log.Child("late")->SetRawJsonValue("1", [&](const Platform::DatabaseTaskResult&) { answered = true; });
    log.OrderByChild("Ts").AddChildAdded(this, [&](const Platform::ChildEventArgs&) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(CloudDatabase::Registered());
}

TEST_F(CloudDatabaseGlueTest, PeersAndBansWrittenAsTheServerPassTheClientsWriteRules)
{
    Settle();
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(
        std::make_shared<QuorlinLogic::User>(std::make_shared<QuorlinLogic::UserModel>()));
    Platform::RealtimeDatabase& database = *GameMaster::CloudDatabase()->Database();
    // The client may not write bans, as the real database's rules say.
    database.SetWriteValidator([](const std::string& path, const std::optional<std::string>&) {
        return path.starts_with("Chats/Bans") ? std::optional<std::string>("permission denied") : std::nullopt;
    });
    std::vector<std::string> messages;
    std::vector<std::optional<std::string>> bans;
    auto channel = *QuorlinLogic::CloudDatabase::GetReference("Chats/Messages/Global");
    channel.OrderByChild("Ts").LimitToLast(25).AddChildAdded(
        this, [&](const Platform::ChildEventArgs& e) { messages.push_back(*e.Snapshot.RawJson); });
    auto ban = *QuorlinLogic::CloudDatabase::GetReference("Chats/Bans/u1");
    // The handler first reports the present state, which is no value, and then each change. Hence
    // the list expected below begins with an empty entry.
    ban.AddValueChanged(this, [&](const Platform::ValueEventArgs& e) { bans.push_back(e.Snapshot.RawJson); });
    bool refused = false;
    // This write is refused, so its 0 must not appear among the ban values; only the peer's number
    // may.
    ban.SetRawJsonValue("0", [&](const Platform::DatabaseTaskResult& r) { refused = r.IsFaulted(); });

    // The peers write as the server does: their ban goes to the very path that the rule above
    // refuses to the client.
    Testing::RealtimeDatabasePeers peers(database);
    peers.PushChatMessage("Global", "u2", "Ann", "hello", 1.7e12);
    peers.Ban("u1", 1800000100);
    Settle();
    EXPECT_TRUE(refused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(R"("Msg":"hello")"), std::string::npos);
    EXPECT_EQ(bans, (std::vector<std::optional<std::string>>{std::nullopt, "1800000100"}));
    // Both handlers hold references to local vectors, so they are removed before the test returns.
    // The user is logged out only after that.
    ban.RemoveValueChanged(this);
    channel.OrderByChild("Ts").LimitToLast(25).RemoveChildAdded(this);
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(nullptr);
}

} // namespace
