// The guild craft log on the realtime database stand-in through the client's glue: the last 100
// lines of the guild's log in time order, new lines written from another thread reaching the list
// on the main thread in a later frame, the switch to another guild, the guild ids that are never
// listened to, the lines it refuses, and a stop that drops what was already on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "client/services/ServicesFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "support/LogCapture.hpp"
#include "support/RealtimeDatabasePeers.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;

constexpr int EVENT = 5;
constexpr int ITEM = 7;

class CraftLogTest : public ServicesTest {
protected:
    std::vector<std::string> Received; // "nick@ts" of each OnEventLogReceived
    std::vector<std::thread::id> Threads;

    void SetUp() override
    {
        ServicesTest::SetUp();
        Settle(); // the services start
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        auto item = std::make_shared<QuorlinLogic::ItemModel>();
        item->Id = ITEM;
        item->Amount = 1;
        item->NameTag = "ITEM_STARDUST_NAME";
        templates->Items.push_back(item);
        GameManager::Items().Refresh(templates);
        GameManager::EventManager().OnEventLogReceived.Add(
            this, [this](const std::shared_ptr<QuorlinLogic::IEventLogLine>& line) {
                Received.push_back(line->NickName() + "@" + std::to_string(static_cast<long long>(line->Timestamp())));
                Threads.push_back(std::this_thread::get_id());
            });
    }
    void TearDown() override
    {
        GameManager::EventManager().OnEventLogReceived.Remove(this);
        GameManager::Backend().SetLoggedInUser(nullptr);
        GameManager::Items().Refresh(nullptr);
        ServicesTest::TearDown();
    }

    static void LogIn(const std::string& guildId)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "me";
        model->GuildId = guildId;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
    // What a guild refresh tells the logs.
    static void GuildRefreshed() { GameManager::EventManager().OnGuildRefreshed.Invoke(); }

    static Platform::RealtimeDatabase& Database() { return *GameMaster::CloudDatabase()->Database(); }
    static std::string Line(const std::string& nick, double ts, int item = ITEM, double amount = 1)
    {
        return R"({"I":)" + std::to_string(item) + R"(,"Id":"u-)" + nick + R"(","A":)" + std::to_string(amount)
            + R"(,"Ts":)" + std::to_string(ts) + R"(,"N":")" + nick + R"("})";
    }
    static void Write(const std::string& guild, const std::string& nick, double ts, int item = ITEM, double amount = 1)
    {
        ::Testing::RealtimeDatabasePeers(Database())
            .Push("CraftLogs/" + std::to_string(EVENT) + "/" + guild, Line(nick, ts, item, amount));
    }

    static std::vector<long long> Times(const QuorlinLogic::EventCraftLog& log)
    {
        std::vector<long long> times;
        for (const auto& line : log.Logs())
            times.push_back(static_cast<long long>(line->Timestamp()));
        return times;
    }
    static std::vector<long long> Range(long long first, long long last)
    {
        std::vector<long long> values;
        for (long long v = first; v <= last; ++v)
            values.push_back(v);
        return values;
    }
};

TEST_F(CraftLogTest, TheLogHoldsTheLast100LinesInTimeOrderThenEachNewOne)
{
    // 120 lines written out of time order.
    std::vector<int> times(120);
    for (int i = 0; i < 120; ++i)
        times[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(times.begin(), times.end(), std::mt19937(7));
    for (int ts : times)
        Write("g1", "n" + std::to_string(ts), ts);
    Database().Flush();

    LogIn("g1");
    QuorlinLogic::EventCraftLog log(EVENT);
    EXPECT_TRUE(log.IsAvailable());
    EXPECT_EQ(log.GuildId(), "g1");
    EXPECT_TRUE(log.Logs().empty()) << "nothing arrives inside the call";
    Settle();
    EXPECT_EQ(Times(log), Range(21, 120));
    ASSERT_EQ(Received.size(), 100u);
    EXPECT_EQ(Received.front(), "n21@21");

    // A line written on another thread arrives once, on the main thread, in a later frame.
    const std::thread::id main = std::this_thread::get_id();
    std::thread writer([] { Write("g1", "late", 500); });
    writer.join();
    Settle();
    EXPECT_EQ(log.Logs().size(), 101u);
    EXPECT_EQ(log.Logs().back()->NickName(), "late");
    EXPECT_EQ(Received.back(), "late@500");
    for (const std::thread::id& thread : Threads)
        EXPECT_EQ(thread, main);
    EXPECT_EQ(log.Logs().back()->Item()->Id(), ITEM);
}

TEST_F(CraftLogTest, AnotherGuildEmptiesAndReloadsTheSameGuildDoesNotRestart)
{
    Write("g1", "a", 1);
    Write("g2", "b", 2);
    Write("g2", "c", 3);
    Database().Flush();
    LogIn("g1");
    QuorlinLogic::EventCraftLog log(EVENT);
    Settle();
    EXPECT_EQ(Times(log), std::vector<long long>{1});

    GuildRefreshed(); // the same guild: nothing delivered again
    Settle();
    EXPECT_EQ(Received.size(), 1u);

    LogIn("g2");
    GuildRefreshed();
    EXPECT_TRUE(log.Logs().empty());
    Settle();
    EXPECT_EQ(Times(log), (std::vector<long long>{2, 3}));

    // Leaving the guild stops the log and empties it.
    LogIn("");
    GuildRefreshed();
    EXPECT_FALSE(log.IsAvailable());
    EXPECT_TRUE(log.Logs().empty());
    Write("g2", "d", 4);
    Settle();
    EXPECT_TRUE(log.Logs().empty());
    EXPECT_EQ(Received.size(), 3u);
}

TEST_F(CraftLogTest, AGuildIdThatCannotBeAPathIsNeverListenedTo)
{
    for (const char* id : {"../g1", "g 1", "g1/x", "g.1", "ä"}) {
        SCOPED_TRACE(id);
        ::Testing::LogCapture capture;
        LogIn(id);
        QuorlinLogic::EventCraftLog log(EVENT);
        Settle();
        EXPECT_TRUE(log.Logs().empty());
        EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "the guild id cannot be a database path"));
    }
    EXPECT_EQ(QuorlinLogic::EventCraftLog::LogPath(3, "g-1_A"), "CraftLogs/3/g-1_A");
    EXPECT_FALSE(QuorlinLogic::EventCraftLog::LogPath(3, std::string(129, 'a')));
}

TEST_F(CraftLogTest, LinesWithoutAKnownItemARealAmountOrTimeAreRefused)
{
    const std::string path = "CraftLogs/" + std::to_string(EVENT) + "/g1";
    ::Testing::RealtimeDatabasePeers peers(Database());
    Write("g1", "unknown", 1, 4242);
    Write("g1", "zero", 2, ITEM, 0);
    Write("g1", "negative", 3, ITEM, -1);
    peers.Push(path, R"({"I":7,"A":"many","Ts":4})");
    peers.Push(path, R"("just a text")");
    Write("g1", "good", 6);
    Database().Flush();
    LogIn("g1");
    ::Testing::LogCapture capture;
    QuorlinLogic::EventCraftLog log(EVENT);
    Settle();
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0]->NickName(), "good");
    EXPECT_EQ(capture.CountContaining("Received null log model"), 5);
}

TEST_F(CraftLogTest, StoppingDropsTheLinesAlreadyOnTheirWay)
{
    LogIn("g1");
    QuorlinLogic::EventCraftLog log(EVENT);
    Settle();
    Write("g1", "queued", 1);
    Database().Flush(); // the answer waits in the main thread's queue
    LogIn("");
    GuildRefreshed();
    Settle();
    EXPECT_TRUE(log.Logs().empty());
    EXPECT_TRUE(Received.empty());

    // A log destroyed with a delivery on its way receives nothing either.
    LogIn("g1");
    {
        QuorlinLogic::EventCraftLog gone(EVENT);
        Database().Flush();
    }
    Settle();
    EXPECT_TRUE(Received.empty());
}

} // namespace
} // namespace Velmora::Testing
