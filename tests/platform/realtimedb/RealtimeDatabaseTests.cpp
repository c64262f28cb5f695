// The realtime database stand-in: pushes and their child-added echo, the ordered and limited
// window, value events, refused paths and values, completions, removal of listeners with answers
// still queued, and a store reopened from its file.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/JsonDocument.hpp"
#include "platform/kv/KvTestSupport.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace {

using Platform::ChildEventArgs;
using Platform::DatabaseTaskResult;
using Platform::DatabaseTaskStatus;
using Platform::RealtimeDatabase;
using Platform::ValueEventArgs;

// Answers wait here until the test runs them, as the client's main thread would.
class QueuedAnswers {
public:
    // The posting function captures this, so the object must outlive the database that holds the
    // delivery. The first function hands out a constant 0, and the second ignores that number, so
    // no answer is dropped or sorted by it here.
    Platform::DatabaseDelivery Delivery()
    {
        return {[] { return std::uint64_t{0}; },
            [this](std::uint64_t, std::function<void()> answer) {
                std::lock_guard lock(_mutex);
                _answers.push_back(std::move(answer));
                // Records who posted the answer, not who runs it later. Run leaves this list
                // alone, so it covers the whole test.
                _threads.push_back(std::this_thread::get_id());
            }};
    }
    // Runs what was posted so far; answers the number run.
    int Run()
    {
        // The queue is swapped out under the lock and run without it. An answer may call the
        // database again and cause another post, which would deadlock on this non-recursive mutex
        // if it were still held. Answers posted meanwhile wait for the next Run.
        std::vector<std::function<void()>> answers;
        {
            std::lock_guard lock(_mutex);
            answers.swap(_answers);
        }
        for (auto& answer : answers)
            answer();
        return static_cast<int>(answers.size());
    }
    std::vector<std::thread::id> PostingThreads()
    {
        std::lock_guard lock(_mutex);
        return _threads;
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _answers;
    std::vector<std::thread::id> _threads;
};

class RealtimeDatabaseTest : public ::testing::Test {
protected:
    // Answers and Now stand before Db because members are destroyed in reverse order: the database
    // holds callbacks into both, so it has to go first.
    QueuedAnswers Answers;
    // Atomic because the clock callback may be called from a thread other than the one that moves
    // the time.
    std::atomic<std::int64_t> Now{1'700'000'000'000};
    std::unique_ptr<RealtimeDatabase> Db;

    void SetUp() override { Db = Open(RealtimeDatabase::IN_MEMORY); }

    // Every database opened here shares the fixture's answer queue and clock, also a second one
    // opened beside Db. A failed open gives a null pointer.
    std::unique_ptr<RealtimeDatabase> Open(const std::string& path)
    {
        return RealtimeDatabase::Open(path, Answers.Delivery(), [this] { return Now.load(); });
    }

    // The path must be a valid one, since the result is dereferenced without a check. Tests of
    // refused paths call GetReference on Db directly.
    Platform::DatabaseReference Ref(const std::string& path) { return *Db->GetReference(path); }

    // Waits for the worker, then runs its answers.
    int Settle()
    {
        // Flush has to come first, or Run could find the queue still empty. The callbacks then run
        // on the test's own thread, which is why the vectors they fill need no lock.
        Db->Flush();
        return Answers.Run();
    }

    // Keeps the order of arrival and does not sort, so comparing the result also checks the order
    // of the events.
    std::vector<std::string> Keys(const std::vector<ChildEventArgs>& events)
    {
        std::vector<std::string> keys;
        for (const auto& e : events)
            keys.push_back(e.Snapshot.Key);
        return keys;
    }
};

TEST_F(RealtimeDatabaseTest, APushEchoesBackAsChildAddedWithTheServerTime)
{
    std::vector<ChildEventArgs> added;
    auto messages = Ref("Chats/Messages/Global");
    auto query = messages.OrderByChild("Ts").LimitToLast(25);
    // The first argument is the listener's owner: it identifies the listener when it is removed or
    // replaced.
    query.AddChildAdded(this, [&](const ChildEventArgs& e) { added.push_back(e); });
    Settle();
    EXPECT_TRUE(added.empty()) << "nothing stored yet";

    auto child = messages.Push();
    std::vector<DatabaseTaskResult> done;
    child.UpdateChildren({{"Msg", R"("hello")"}, {"Ts", Platform::ServerValue::TIMESTAMP}, {"Avatar", "3"}},
        [&](const DatabaseTaskResult& r) { done.push_back(r); });
    // This holds even if the worker has already finished, because its answers sit in the queue
    // until Run.
    EXPECT_TRUE(added.empty() && done.empty()) << "nothing is answered inside the call";
    Settle();

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].Snapshot.Key, child.Key());
    // The stored object comes back with its keys sorted, and the timestamp placeholder has become
    // the value of Now.
    EXPECT_EQ(added[0].Snapshot.RawJson, R"({"Avatar":3,"Msg":"hello","Ts":1700000000000})");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].IsCompleted());

    // A change of the same child is no new child.
    child.UpdateChildren({{"Msg", R"("edited")"}});
    Settle();
    EXPECT_EQ(added.size(), 1u);
    for (auto id : Answers.PostingThreads())
        EXPECT_NE(id, std::this_thread::get_id()) << "answers are made on the worker";
}

TEST_F(RealtimeDatabaseTest, PushKeysSortInPushOrderAndAreValidSegments)
{
    auto log = Ref("Log");
    std::string previous;
    for (int i = 0; i < 200; ++i) {
        // The clock moves only at 0, 50, 100 and 150, so 50 keys in a row share one time and must
        // still grow. The string comparison is the same order a query by key relies on.
        if (i % 50 == 0)
            ++Now;
        std::string key = log.Push().Key();
        EXPECT_EQ(key.size(), 20u);
        EXPECT_TRUE(RealtimeDatabase::IsValidPath(key)) << key;
        EXPECT_GT(key, previous);
        previous = key;
    }
}

TEST_F(RealtimeDatabaseTest, TheWindowIsOrderedByTheChildThenByKeyWithAnInclusiveStart)
{
    auto log = Ref("CraftLogs/7/g1");
    // Ts: b=5, a=5 (tie: a first), c=3, d=9, e has none, f=2.
    log.SetRawJsonValue(R"({"b":{"Ts":5},"a":{"Ts":5},"c":{"Ts":3},"d":{"Ts":9},"e":{"N":"x"},"f":{"Ts":2}})");
    Settle();

    struct Case {
        const char* Name;
        Platform::DatabaseQuery Query;
        std::vector<std::string> Expected;
    };
    // Worked through: e has no Ts and sorts before all numbers, so the full order is e, f(2),
    // c(3), a(5), b(5), d(9). StartAt(3) drops e and f; StartAt(5) leaves a, b, d, of which the
    // last two are b and d. Without OrderByChild the keys alone decide, giving e and f. A limit of
    // 0 means an empty window, not an unlimited one.
    const std::vector<Case> cases = {
        {"ordered", log.OrderByChild("Ts"), {"e", "f", "c", "a", "b", "d"}},
        {"last three", log.OrderByChild("Ts").LimitToLast(3), {"a", "b", "d"}},
        {"start is inclusive", log.OrderByChild("Ts").StartAt(3), {"c", "a", "b", "d"}},
        {"start and limit", log.OrderByChild("Ts").StartAt(5).LimitToLast(2), {"b", "d"}},
        {"by key", log.LimitToLast(2), {"e", "f"}},
        {"limit 0", log.OrderByChild("Ts").LimitToLast(0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<ChildEventArgs> added;
        c.Query.AddChildAdded(this, [&](const ChildEventArgs& e) { added.push_back(e); });
        Settle();
        EXPECT_EQ(Keys(added), c.Expected);
        // The callback refers to this round's vector, so the listener must be gone before the
        // vector is.
        c.Query.RemoveChildAdded(this);
    }
}

TEST_F(RealtimeDatabaseTest, NewChildrenArriveLiveOnceWhenTheyEnterTheWindow)
{
    auto log = Ref("Log");
    for (int ts : {10, 20, 30})
        log.Push().SetRawJsonValue(R"({"Ts":)" + std::to_string(ts) + "}");
    std::vector<ChildEventArgs> added;
    auto query = log.OrderByChild("Ts").LimitToLast(3);
    query.AddChildAdded(this, [&](const ChildEventArgs& e) { added.push_back(e); });
    Settle();
    ASSERT_EQ(added.size(), 3u);

    // The window 10, 20, 30 becomes 20, 30, 40. The child with 1 ranks below 20 and causes no
    // event, so the total is 4.
    log.Push().SetRawJsonValue(R"({"Ts":40})");
    // Older than the whole window: it never enters it.
    log.Push().SetRawJsonValue(R"({"Ts":1})");
    Settle();
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[3].Snapshot.RawJson, R"({"Ts":40})");

    // Re-subscribing with the same owner replaces the listener: a fresh window, no doubles.
    added.clear();
    // The new listener first gets 20, 30, 40 and then 50. Had the earlier one stayed attached, 50
    // would be counted twice and the total would be 5.
    query.AddChildAdded(this, [&](const ChildEventArgs& e) { added.push_back(e); });
    log.Push().SetRawJsonValue(R"({"Ts":50})");
    Settle();
    EXPECT_EQ(added.size(), 4u) << "the window of three, then the new child once";
}

TEST_F(RealtimeDatabaseTest, RemovingAListenerDropsTheAnswersAlreadyQueuedForIt)
{
    auto log = Ref("Log");
    int added = 0;
    auto query = log.OrderByChild("Ts");
    query.AddChildAdded(this, [&](const ChildEventArgs&) { ++added; });
    for (int i = 0; i < 5; ++i)
        log.Push().SetRawJsonValue(R"({"Ts":1})");
    // Flush without Run leaves the answers posted but not yet run, which is the moment the removal
    // has to cover. The queued functions still run afterwards, but must no longer reach the
    // callback.
    Db->Flush();
    query.RemoveChildAdded(this);
    EXPECT_GT(Answers.Run(), 0) << "the answers were queued";
    EXPECT_EQ(added, 0);
}

TEST_F(RealtimeDatabaseTest, ValueEventsComeOnAttachAndOnEachChange)
{
    std::vector<ValueEventArgs> values;
    auto ban = Ref("Chats/Bans/u1");
    ban.AddValueChanged(this, [&](const ValueEventArgs& e) { values.push_back(e); });
    Settle();
    // Attaching answers at once even when nothing is stored: the snapshot does not exist, yet
    // carries the last path segment as its key.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FALSE(values[0].Snapshot.Exists());
    EXPECT_EQ(values[0].Snapshot.Key, "u1");

    Db->ServerSetRawJsonValue("Chats/Bans/u1", "1800000000");
    Settle();
    Db->ServerSetRawJsonValue("Chats/Bans/u1", "1800000000"); // unchanged: no event
    Ref("Chats/Bans/u2").SetRawJsonValue("5"); // another path: no event
    Settle();
    // A write above the path changes it too.
    Db->ServerSetRawJsonValue("Chats/Bans", R"({"u1":1900000000})");
    Settle();
    Db->ServerRemoveValue("Chats/Bans/u1");
    Settle();

    // The four events are the attach, the first number, the change made through the parent and the
    // removal. A removal arrives as a snapshot that does not exist, not as an error.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[1].Snapshot.RawJson, "1800000000");
    EXPECT_EQ(values[2].Snapshot.RawJson, "1900000000");
    EXPECT_FALSE(values[3].Snapshot.Exists());
    EXPECT_FALSE(values[3].DatabaseError);
}

TEST_F(RealtimeDatabaseTest, PathsAndValuesOutsideTheRulesAreRefused)
{
    KvTest::LogCapture log;
    for (const char* path : {"a//b", "/a", "a/", "a b", "a/../b", "a.b", "Chats/$x", "é"})
        EXPECT_FALSE(Db->GetReference(path)) << path;
    EXPECT_FALSE(Db->GetReference(std::string(129, 'x')));
    EXPECT_TRUE(Db->GetReference(std::string(128, 'x')));
    // Builds 32 segments in 63 characters. One more makes 65, far below the 128 accepted above, so
    // that refusal comes from the depth and not from the length.
    std::string deep = "a";
    for (int i = 1; i < 32; ++i)
        deep += "/a";
    EXPECT_TRUE(Db->GetReference(deep));
    EXPECT_FALSE(Db->GetReference(deep + "/a"));
    EXPECT_FALSE(Ref("a").Child("b/../c"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "refused"));

    struct Case {
        const char* Name;
        std::string Json;
    };
    const std::vector<Case> refused = {
        {"not JSON", "{"},
        {"a key with a dot", R"({"a.b":1})"},
        {"a key with a slash", R"({"a/b":1})"},
        {"larger than 64 KiB", "\"" + std::string(64 * 1024, 'x') + "\""},
    };
    auto node = Ref("Values/v");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        std::vector<DatabaseTaskResult> done;
        // A refused value is reported through the completion, exactly once and with an error text.
        node.SetRawJsonValue(c.Json, [&](const DatabaseTaskResult& r) { done.push_back(r); });
        Settle();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_TRUE(done[0].IsFaulted());
        EXPECT_FALSE(done[0].Error.empty());
    }
    std::vector<DatabaseTaskResult> done;
    node.UpdateChildren({{"", "1"}}, [&](const DatabaseTaskResult& r) { done.push_back(r); });
    // The two quotes count towards the size: 65534 letters plus 2 make 65536 bytes, which is
    // accepted. The refused case above has 65536 letters and so 65538 bytes.
    node.SetRawJsonValue(
        "\"" + std::string(64 * 1024 - 2, 'x') + "\"", [&](const DatabaseTaskResult& r) { done.push_back(r); });
    Settle();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(done[0].IsFaulted()) << "an empty child path";
    EXPECT_TRUE(done[1].IsCompleted()) << "exactly 64 KiB";
}

TEST_F(RealtimeDatabaseTest, CompletionsAreCompletedFaultedByTheValidatorOrCancelledOnceClosed)
{
    // The validator returns an error text to refuse a write, which becomes the result's Error, or
    // nullopt to let it pass.
    Db->SetWriteValidator([](const std::string& path, const std::optional<std::string>&) -> std::optional<std::string> {
        if (path.starts_with("Chats/Bans"))
            return "permission denied";
        return std::nullopt;
    });
    std::vector<DatabaseTaskResult> done;
    auto record = [&](const DatabaseTaskResult& r) { done.push_back(r); };
    Ref("Chats/Bans/me").SetRawJsonValue("0", record);
    Ref("Chats/Messages/Global/k").SetRawJsonValue(R"({"Ts":1})", record);
    Db->ServerSetRawJsonValue("Chats/Bans/me", "7", record); // the server is not checked
    Settle();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(done[0].IsFaulted());
    EXPECT_EQ(done[0].Error, "permission denied");
    EXPECT_TRUE(done[1].IsCompleted());
    EXPECT_TRUE(done[2].IsCompleted());

    // The reference is taken before Close to show that it stays usable afterwards: its calls are
    // answered as cancelled instead of going unanswered.
    auto kept = Ref("Later");
    Db->Close();
    done.clear();
    kept.SetRawJsonValue("1", record);
    bool read = false;
    kept.GetValue(
        [&](const DatabaseTaskResult& r, const Platform::DataSnapshot& s) { read = r.IsCanceled() && !s.Exists(); });
    // Run alone is enough here: on a closed database the cancelled answers must already be queued
    // when the calls return.
    Answers.Run();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].IsCanceled());
    EXPECT_TRUE(read);
}

TEST_F(RealtimeDatabaseTest, NullRemovesAndObjectsReplaceLeaves)
{
    auto node = Ref("N");
    // The null under d is never stored. Writing below a turns its leaf 1 into an object, and
    // removing c leaves b without children, so b disappears too. Only a with its new child
    // remains.
    node.SetRawJsonValue(R"({"a":1,"b":{"c":[1,{"x":2}],"d":null}})");
    Ref("N/a/deeper").SetRawJsonValue("true");
    Ref("N/b/c").SetRawJsonValue("null");
    std::optional<std::string> value;
    // Queued behind the three writes, so the read sees the result of all of them.
    node.GetValue([&](const DatabaseTaskResult&, const Platform::DataSnapshot& s) { value = s.RawJson; });
    Settle();
    EXPECT_EQ(value, R"({"a":{"deeper":true}})");
}

TEST_F(RealtimeDatabaseTest, AReopenedStoreKeepsItsTree)
{
    KvTest::ScratchDirectory dir;
    const std::string file = dir.File("realtime.sqlite");
    {
        // The inner block destroys this database before the file is opened again, so the second
        // one can only find what reached the file.
        auto db = Open(file);
        ASSERT_TRUE(db);
        db->GetReference("Chats/Messages/Global/k1")->SetRawJsonValue(R"({"Msg":"kept","Ts":5})");
        db->Flush();
    }
    auto db = Open(file);
    ASSERT_TRUE(db);
    std::optional<std::string> value;
    db->GetReference("Chats/Messages/Global")
        ->GetValue([&](const DatabaseTaskResult& r, const Platform::DataSnapshot& s) {
            EXPECT_TRUE(r.IsCompleted());
            value = s.RawJson;
        });
    db->Flush();
    Answers.Run();
    EXPECT_EQ(value, R"({"k1":{"Msg":"kept","Ts":5}})");

    KvTest::LogCapture log;
    // A missing parent folder is not created here, unlike in SqliteKeyValueStore::Open; the open
    // fails and logs an error.
    EXPECT_FALSE(Open(dir.File("missing/folder/db.sqlite")));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "cannot open"));
}

TEST_F(RealtimeDatabaseTest, WritesFromOtherThreadsReachListenersInOrder)
{
    auto log = Ref("Log");
    std::vector<std::string> seen;
    log.OrderByChild("Ts").AddChildAdded(this, [&](const ChildEventArgs& e) { seen.push_back(*e.Snapshot.RawJson); });
    std::thread writer([&] {
        for (int i = 0; i < 20; ++i)
            log.Child("k" + std::to_string(100 + i))->SetRawJsonValue(R"({"Ts":)" + std::to_string(i) + "}");
    });
    // The join comes before Settle so that all 20 writes are handed over before the flush;
    // otherwise some could arrive after the answers were run.
    writer.join();
    Settle();
    ASSERT_EQ(seen.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], R"({"Ts":)" + std::to_string(i) + "}");
}

} // namespace
