// The lock that keeps a second game off a store: taken without waiting, refused while held (also
// to a second holder in the same process), free again once released; readers are not blocked.
#include <gtest/gtest.h>

#include <filesystem>

#include "KvTestSupport.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"
#include "platform/kv/StoreLock.hpp"

namespace {

using Platform::StoreLock;

TEST(StoreLock, OneHolderAtATimeWithTheLockFileBesideTheStore)
{
    KvTest::ScratchDirectory dir;
    const std::string store = dir.File("deeper/store.sqlite3");
    StoreLock::Failure failure = StoreLock::Failure::None;
    std::string error;

    auto first = StoreLock::TryAcquire(store, failure, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first->Path(), store + ".lock");
    EXPECT_TRUE(std::filesystem::exists(store + ".lock"));

    EXPECT_EQ(StoreLock::TryAcquire(store, failure, error), nullptr);
    EXPECT_EQ(failure, StoreLock::Failure::HeldElsewhere);
    EXPECT_NE(error.find(store + ".lock"), std::string::npos);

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

TEST(StoreLock, ALockFileThatCannotBeMadeIsUnavailable)
{
    KvTest::ScratchDirectory dir;
    std::filesystem::create_directories(dir.Path() / "store.sqlite3.lock");
    StoreLock::Failure failure = StoreLock::Failure::None;
    std::string error;
    EXPECT_EQ(StoreLock::TryAcquire(dir.File("store.sqlite3"), failure, error), nullptr);
    EXPECT_EQ(failure, StoreLock::Failure::Unavailable);
    EXPECT_FALSE(error.empty());
}

} // namespace
