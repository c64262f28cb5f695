/*
 * Checks both answers of the static device store: with none installed, repeated calls share one
 * fallback and log a single warning; an installed store comes back as the same object, without a
 * log line. Teardown installs null after each test, so no store leaks into the next.
 */
#include <gtest/gtest.h>

#include "KvTestSupport.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"

namespace {

using Platform::DeviceStore;

class DeviceStoreTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceStore::Install(nullptr); }
};

TEST_F(DeviceStoreTest, WithoutAnInstalledStoreUsesMemoryAndWarnsOnce)
{
    DeviceStore::Install(nullptr);
    KvTest::LogCapture log;
    auto first = DeviceStore::Current();
    auto second = DeviceStore::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(DeviceStore::IsInstalled());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);

    // Writing through one pointer and reading through a new call proves both reach the same
    // entries.
    ASSERT_TRUE(first->Set("k", "v"));
    EXPECT_EQ(DeviceStore::Current()->Get("k"), "v");
}

TEST_F(DeviceStoreTest, InstalledStoreIsTheDeviceStore)
{
    auto store = std::make_shared<Platform::InMemoryKeyValueStore>();
    KvTest::LogCapture log;
    DeviceStore::Install(store);
    EXPECT_EQ(DeviceStore::Current(), store);
    EXPECT_TRUE(DeviceStore::IsInstalled());
    EXPECT_TRUE(log.Empty());
}

} // namespace
