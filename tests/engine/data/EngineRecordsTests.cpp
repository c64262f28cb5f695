/*
 * Checks the JSON form of the inventory, item and chat records: exact text when writing, field
 * values when reading. Every test goes through the serializer that GameMaster hands out, so a
 * change to that shared serializer or to a field name shows up here as a changed string.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/data/ChatModel.hpp"
#include "engine/data/InventoryModel.hpp"
#include "engine/data/ItemModel.hpp"

namespace {

class EngineRecordsTest : public DataTest::EngineWithStore {
protected:
    Harrowby::IJsonSerializer& Serializer() { return *Harrowby::GameMaster::Serializer(); }
};

// The JSON keys are the field names; inventory ids are object keys in decimal text.
TEST_F(EngineRecordsTest, RecordsUseTheirFieldNamesAsKeys)
{
    Harrowby::InventoryModel inventory;
    // Id 12 is listed before 3, but the expected text has 3 first: ids are ordered as numbers,
    // whereas text order would put "12" ahead of "3".
    inventory.ItemIdToAmount = {{12, 1.0}, {3, 2.0}};
    inventory.ItemIdToValidityTimestamp = {{3, 1700000000.5}};
    const std::string inventoryJson = Serializer().Serialize(inventory);
    EXPECT_EQ(inventoryJson, R"({"ItemIdToAmount":{"3":2.0,"12":1.0},"ItemIdToValidityTimestamp":{"3":1700000000.5}})");
    auto readInventory = Serializer().Deserialize<Harrowby::InventoryModel>(inventoryJson);
    EXPECT_EQ(readInventory.ItemIdToAmount, inventory.ItemIdToAmount);
    EXPECT_EQ(readInventory.ItemIdToValidityTimestamp, inventory.ItemIdToValidityTimestamp);

    Harrowby::ItemModel item;
    item.Id = 7;
    item.Amount = 2.5;
    item.IsTimeValid = true;
    item.ValiditySeconds = 60;
    EXPECT_EQ(Serializer().Serialize(item), R"({"Id":7,"Amount":2.5,"IsTimeValid":true,"ValiditySeconds":60.0})");

    Harrowby::ChatModel chat;
    // The largest unsigned 64-bit value. A detour through double would round it to
    // 18446744073709551616.
    chat.LastMessage = 18446744073709551615u;
    chat.ChatId = "c";
    // Timestamp, Message and UserId stay unset, which shows that default values are written out
    // and not dropped.
    chat.Messages.resize(1);
    chat.Messages[0].Number = 1;
    chat.Messages[0].Name = "n";
    EXPECT_EQ(Serializer().Serialize(chat),
        R"({"LastMessage":18446744073709551615,"ChatId":"c","Messages":[{"Number":1,"Timestamp":0.0,"Name":"n","Message":"","UserId":""}]})");
}

TEST_F(EngineRecordsTest, MembersMissingFromTheTextKeepTheDefaults)
{
    // ItemModel has no field for the second key, so it must be skipped without disturbing Id.
    auto item = Serializer().Deserialize<Harrowby::ItemModel>(R"({"Id":7,"Unknown":1})");
    EXPECT_EQ(item.Id, 7);
    EXPECT_EQ(item.Amount, 0);
    EXPECT_FALSE(item.IsTimeValid);
    EXPECT_EQ(item.ValiditySeconds, 0);
}

} // namespace
