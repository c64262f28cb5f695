// The lock that keeps a second game off a store: taken on the store's folder without waiting,
// refused while held (also to a second holder in the same process, and after every file of the
// folder was deleted), free again once released; readers are not blocked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KvTestSupport.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"
#include "platform/kv/StoreLock.hpp"

namespace {

using Platform::StoreLock;

TEST(StoreLock, OneHolderAtATimeOnTheStoresFolder)
{
    KvTest::ScratchDirectory dir;
    const std::string folder = dir.File("deeper");
    const std::string store = dir.File("deeper/store.sqlite3");
    StoreLock::Failure failure = StoreLock::Failure::None;
    std::string error;

    auto first = StoreLock::TryAcquire(store, failure, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first->Path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    EXPECT_EQ(StoreLock::TryAcquire(store, failure, error), nullptr);
    EXPECT_EQ(failure, StoreLock::Failure::HeldElsewhere);
    EXPECT_NE(error.find(folder), std::string::npos);

    // Nothing in the folder can be deleted to side-step the lock: every file of it may go.
    {
        std::ofstream(store + ".lock") << "";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    EXPECT_EQ(StoreLock::TryAcquire(store, failure, error), nullptr);
    EXPECT_EQ(failure, StoreLock::Failure::HeldElsewhere);

    // The store itself stays open to anyone: a reader is not blocked by the lock.
    {
        auto writer = Platform::SqliteKeyValueStore::Open(store);
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->Set("k", "v"));
        auto reader = Platform::SqliteKeyValueStore::Open(store);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Get("k"), "v");
    }

    first.reset();
    auto second = StoreLock::TryAcquire(store, failure, error);
    EXPECT_NE(second, nullptr) << error;
    EXPECT_EQ(failure, StoreLock::Failure::None);
}

TEST(StoreLock, AFolderThatCannotBeMadeIsUnavailable)
{
    KvTest::ScratchDirectory dir;
    {
        std::ofstream(dir.File("a-file")) << "not a folder";
    }
    StoreLock::Failure failure = StoreLock::Failure::None;
    std::string error;
    EXPECT_EQ(StoreLock::TryAcquire(dir.File("a-file/store.sqlite3"), failure, error), nullptr);
    EXPECT_EQ(failure, StoreLock::Failure::Unavailable);
    EXPECT_FALSE(error.empty());
}

} // namespace
