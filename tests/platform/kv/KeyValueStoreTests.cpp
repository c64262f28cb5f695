#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "KvTestSupport.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"

namespace {

using KvTest::LogCapture;
using KvTest::ScratchDirectory;
using Platform::KeyValueStore;
using Platform::SqliteKeyValueStore;

// Both stores must behave alike; the SQLite one lives in a scratch directory.
struct StoreKind {
    const char* Name;
    std::function<std::shared_ptr<KeyValueStore>(const ScratchDirectory&)> Make;
};

const StoreKind STORE_KINDS[] = {
    {"InMemory", [](const ScratchDirectory&) { return std::make_shared<Platform::InMemoryKeyValueStore>(); }},
    {"Sqlite",
        [](const ScratchDirectory& dir) {
            return std::shared_ptr<KeyValueStore>(SqliteKeyValueStore::Open(dir.File("store.sqlite3")));
        }},
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override
    {
        _store = GetParam().Make(_dir);
        ASSERT_NE(_store, nullptr);
    }

    ScratchDirectory _dir;
    std::shared_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreContract, StoresReplacesAndRemoves)
{
    EXPECT_EQ(_store->Get("a"), std::nullopt);
    EXPECT_FALSE(_store->Has("a"));

    EXPECT_TRUE(_store->Set("a", "1"));
    EXPECT_TRUE(_store->Set("b", "2"));
    EXPECT_TRUE(_store->Set("a", "3"));
    EXPECT_EQ(_store->Get("a"), "3");
    EXPECT_TRUE(_store->Has("a"));
    EXPECT_EQ(_store->Keys(), (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(_store->Remove("a"));
    EXPECT_TRUE(_store->Remove("never-stored"));
    EXPECT_FALSE(_store->Has("a"));
    EXPECT_EQ(_store->Get("a"), std::nullopt);
    EXPECT_EQ(_store->Keys(), (std::vector<std::string>{"b"}));
}

// Keys and values that look like SQL, quotes, empty texts, NUL bytes and large texts come back
// byte for byte, and none of them disturbs the other entries.
TEST_P(KeyValueStoreContract, KeepsKeysAndValuesVerbatim)
{
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"'; DROP TABLE kv; --", "x'); DELETE FROM kv; --"},
        {"a' OR '1'='1", "\" OR \"\"=\""},
        {"%", "_"},
        {"", "value under the empty key"},
        {"empty value", ""},
        {std::string("nul\0key", 7), std::string("nul\0value\0", 10)},
        {"unicode \xC3\xA9\xE2\x82\xAC", "line\nbreak\ttab \xF0\x9F\x8C\x8C"},
        {"large", std::string(300 * 1024, 'j')},
        {"?1", "?2"},
    };
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(_store->Set(key, value)) << key;
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(_store->Has(key)) << key;
        EXPECT_EQ(_store->Get(key), value) << key;
    }
    std::vector<std::string> expected;
    for (const auto& [key, value] : entries)
        expected.push_back(key);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(_store->Keys(), expected);
}

// A write of several keys stores them all; a key named twice takes its last text; a missing key
// reads as missing, never as a failure.
TEST_P(KeyValueStoreContract, WritesSeveralKeysAtOnceAndTellsAMissingKey)
{
    ASSERT_TRUE(_store->Set("kept", "old"));
    const std::vector<KeyValueStore::Entry> entries = {{"save", "s1"}, {"copy", "c1"}, {"save", "s2"}, {"kept", ""}};
    ASSERT_TRUE(_store->SetMany(entries));
    EXPECT_EQ(_store->Get("save"), "s2");
    EXPECT_EQ(_store->Get("copy"), "c1");
    EXPECT_EQ(_store->Get("kept"), "");
    EXPECT_TRUE(_store->SetMany({}));

    Platform::StoreRead missing = _store->Read("never");
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_FALSE(missing.HasFailed());
    Platform::StoreRead found = _store->Read("copy");
    EXPECT_TRUE(found.IsFound());
    EXPECT_EQ(found.Value, "c1");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract, ::testing::ValuesIn(STORE_KINDS), [](const auto& info) { return info.param.Name; });

TEST(SqliteKeyValueStore, WritesSurviveReopeningTheFile)
{
    ScratchDirectory dir;
    const std::string path = dir.File("nested/deeper/store.sqlite3");
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->JournalMode(), "wal");
        ASSERT_TRUE(store->Set("kept", "first"));
        ASSERT_TRUE(store->Set("kept", "second"));
        ASSERT_TRUE(store->Set("dropped", "x"));
        ASSERT_TRUE(store->Remove("dropped"));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    auto reopened = SqliteKeyValueStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get("kept"), "second");
    EXPECT_FALSE(reopened->Has("dropped"));
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"kept"}));
}

// A committed write is in the file before Set returns: a second connection sees it while the store
// is still open, without waiting for a close or checkpoint.
TEST(SqliteKeyValueStore, CommitsEachWriteBeforeReturning)
{
    ScratchDirectory dir;
    const std::string path = dir.File("store.sqlite3");
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("k", "v"));

    auto other = SqliteKeyValueStore::Open(path);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Get("k"), "v");
}

TEST(SqliteKeyValueStore, RefusesWhatIsNotAStore)
{
    ScratchDirectory dir;
    const std::string garbage = dir.File("garbage.sqlite3");
    std::ofstream(garbage) << "this is not a database file, not even close to one......................";
    std::filesystem::create_directories(dir.Path() / "a-directory");

    for (const std::string& path : {garbage, dir.File("a-directory"), std::string()}) {
        LogCapture log;
        EXPECT_EQ(SqliteKeyValueStore::Open(path), nullptr) << path;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1) << path;
    }
}

// While another connection holds the write lock the write fails; the failure names the key and the
// length of the value but never the value, and the store works again once the lock is gone.
TEST(SqliteKeyValueStore, FailedWriteIsLoggedWithoutTheValue)
{
    ScratchDirectory dir;
    const std::string path = dir.File("store.sqlite3");
    auto store = SqliteKeyValueStore::Open(path, {.BusyTimeout = std::chrono::milliseconds(0)});
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("secret_key", "old"));

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store->Set("secret_key", "TOP-SECRET-VALUE"));
        ASSERT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("secret_key"));
        EXPECT_TRUE(log.Contains("16 bytes"));
        EXPECT_FALSE(log.Contains("TOP-SECRET-VALUE"));
        EXPECT_EQ(store->Get("secret_key"), "old");
    }
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    EXPECT_TRUE(store->Set("secret_key", "new"));
    EXPECT_EQ(store->Get("secret_key"), "new");
}

// A write of several keys is one transaction: when one of them is refused (here by a trigger that
// another connection installed), none is stored, and the store goes on working.
TEST(SqliteKeyValueStore, AWriteOfSeveralKeysIsAllOrNothing)
{
    ScratchDirectory dir;
    const std::string path = dir.File("store.sqlite3");
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetMany(std::vector<KeyValueStore::Entry>{{"save", "old save"}, {"copy", "old copy"}}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
            "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'copy' BEGIN SELECT RAISE(ABORT, 'no'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store->SetMany(std::vector<KeyValueStore::Entry>{{"save", "new save"}, {"copy", "new copy"}}));
        EXPECT_TRUE(log.Contains("copy"));
    }
    EXPECT_EQ(store->Get("save"), "old save") << "the first write of the transaction was rolled back";
    EXPECT_EQ(store->Get("copy"), "old copy");

    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->SetMany(std::vector<KeyValueStore::Entry>{{"save", "new save"}, {"copy", "new copy"}}));
    EXPECT_EQ(store->Get("copy"), "new copy");

    // A store that another connection holds for writing refuses the whole write at once.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto impatient = SqliteKeyValueStore::Open(path, {.BusyTimeout = std::chrono::milliseconds(0)});
    ASSERT_NE(impatient, nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(impatient->SetMany(std::vector<KeyValueStore::Entry>{{"save", "third"}}));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(impatient->Get("save"), "new save");
}

// A read that fails is told apart from a missing key: a damaged file answers a failed read (and
// never "missing", which a caller could take for a fresh start). Busy reads come from other
// processes and are covered with an injected store in the save-safety tests.
TEST(SqliteKeyValueStore, AReadOfADamagedFileFailsRatherThanFindingNothing)
{
    ScratchDirectory dir;
    const std::string path = dir.File("store.sqlite3");
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("save", std::string(20000, 's')));
    }
    // Damage the pages after the first (the schema): the table's rows become unreadable.
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096);
        const std::string garbage(8192, '\x5A');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    LogCapture log;
    auto damaged = SqliteKeyValueStore::Open(path);
    ASSERT_NE(damaged, nullptr) << SqliteKeyValueStore::LastOpenFailure();
    Platform::StoreRead failed = damaged->Read("save");
    EXPECT_EQ(failed.Result, Platform::StoreRead::Outcome::Failed) << failed.Error;
    EXPECT_FALSE(failed.Error.empty());
    EXPECT_EQ(damaged->Get("save"), std::nullopt);
    EXPECT_TRUE(log.Contains("cannot read key 'save'"));
}

// SQLite opens a file it may not write read-only, and every save would then fail: the store
// refuses such a file instead, naming the reason. (Root may write any file, so this needs a user.)
TEST(SqliteKeyValueStore, RefusesAStoreItCannotWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files; the headless process test covers this as another user";
    ScratchDirectory dir;
    const std::string path = dir.File("store.sqlite3");
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("save", "kept"));
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    LogCapture log;
    EXPECT_EQ(SqliteKeyValueStore::Open(path), nullptr);
    EXPECT_NE(SqliteKeyValueStore::LastOpenFailure().find("cannot be written"), std::string::npos);
    EXPECT_TRUE(log.Contains(path));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SqliteKeyValueStore, DefaultPathFollowsXdgDataHome)
{
    ScratchDirectory dir;
    const std::string home = dir.File("home");
    const std::string xdg = dir.File("xdg");
    const std::string homeDefault = home + "/.local/share/velmora/device_store.sqlite3";
    struct Case {
        const char* Xdg;
        std::string Expected;
    };
    const Case cases[] = {
        {xdg.c_str(), xdg + "/velmora/device_store.sqlite3"},
        {"relative/dir", homeDefault},
        {"", homeDefault},
        {nullptr, homeDefault},
    };
    KvTest::ScopedEnvironment homeVariable("HOME", home.c_str());
    for (const auto& testCase : cases) {
        KvTest::ScopedEnvironment xdgVariable("XDG_DATA_HOME", testCase.Xdg);
        const std::string path = SqliteKeyValueStore::DefaultPath();
        EXPECT_EQ(path, testCase.Expected) << (testCase.Xdg ? testCase.Xdg : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
    }
}

} // namespace
