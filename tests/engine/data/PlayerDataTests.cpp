// The engine's text store: several writes stored as one transaction, and reads that tell a missing
// key from a failed read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataTestSupport.hpp"
#include "engine/data/PlayerData.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"
#include "support/FaultyKeyValueStore.hpp"

namespace {

using Harrowby::PlayerData;
using Platform::StoreRead;

class PlayerDataTest : public DataTest::EngineWithStore { };

TEST_F(PlayerDataTest, WritesTogetherLandAtTheEndInOneTransaction)
{
    StoreRaw("save", "old save");
    // A second connection to the same database file. It sees only what has been committed, whereas
    // PlayerData's own reads also show texts still held back.
    auto observer = Platform::SqliteKeyValueStore::Open((_scratch / "device_store.sqlite3").string());
    ASSERT_NE(observer, nullptr);

    bool stored = PlayerData::WriteTogether([&] {
        EXPECT_TRUE(PlayerData::SaveData("copy", "new copy"));
        EXPECT_TRUE(PlayerData::SaveData("save", "first"));
        // The inner call reports success although nothing has reached the file yet: its write is
        // added to the outer group and replaces "first" there.
        EXPECT_TRUE(PlayerData::WriteTogether([] { PlayerData::SaveData("save", "new save"); })) << "it joins";
        EXPECT_EQ(PlayerData::LoadData("save"), "new save") << "reads inside see the held-back text";
        EXPECT_EQ(observer->Get("save"), "old save") << "nothing is stored before the end";
        EXPECT_EQ(observer->Get("copy"), std::nullopt);
    });
    EXPECT_TRUE(stored);
    // Of the three writes to this key only the last one counts.
    EXPECT_EQ(observer->Get("save"), "new save");
    EXPECT_EQ(observer->Get("copy"), "new copy");
    EXPECT_TRUE(PlayerData::SaveData("alone", "x")) << "outside, a write is stored at once";
    EXPECT_EQ(observer->Get("alone"), "x");
}

TEST_F(PlayerDataTest, ARefusedTransactionStoresNoneAndAFailedReadIsNotMissing)
{
    auto faulty = std::make_shared<Testing::FaultyKeyValueStore>();
    // Written to the inner store directly, past the wrapper, so it is neither refused nor included
    // in the Writes count checked below.
    faulty->Inner->Set("save", "old save");
    Platform::DeviceStore::Install(faulty);

    faulty->RefuseWrites = true;
    // The callback ignores what SaveData returns, so the refusal is seen only in the result of
    // WriteTogether, once the group is stored at the end.
    EXPECT_FALSE(PlayerData::WriteTogether([] {
        PlayerData::SaveData("save", "new save");
        PlayerData::SaveData("copy", "new copy");
    }));
    EXPECT_EQ(faulty->Inner->Get("save"), "old save");
    EXPECT_FALSE(faulty->Inner->Has("copy"));
    EXPECT_EQ(faulty->Writes, 1) << "one transaction for both";
    EXPECT_EQ(PlayerData::LoadData("copy"), std::nullopt) << "nothing held back is left over";

    // One failure is arranged: the first read reports Failed, the next finds "old save" again. A
    // caller that took Failed for missing could start afresh over a save that still exists.
    faulty->FailReads("save", StoreRead::Outcome::Failed, 1);
    StoreRead failed = PlayerData::ReadData("save");
    EXPECT_EQ(failed.Result, StoreRead::Outcome::Failed);
    EXPECT_EQ(PlayerData::ReadData("save").Value, "old save");
    EXPECT_TRUE(PlayerData::ReadData("never").IsMissing());
}

} // namespace
