/*
 * Saves values of many types through GameplaySettings and loads them back, looking at both the
 * typed result and the text kept in the store. StoreRaw plants a text without the typed layer and
 * Stored reads it back the same way, so bad or old contents can be set up directly. The default
 * handed to Load is returned when nothing usable is stored, and its type also selects the type to
 * read unless one is named. The captured log separates a quiet fallback from a reported one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DataTestSupport.hpp"
#include "engine/data/ChatModel.hpp"
#include "engine/data/CurrencyNotation.hpp"
#include "engine/data/GameplaySettings.hpp"
#include "engine/data/PlayerData.hpp"

namespace {

using Harrowby::GameplaySettings;
using Platform::LogLevel;

class GameplaySettingsTest : public DataTest::EngineWithStore { };

TEST_F(GameplaySettingsTest, TypedValuesSurviveARestart)
{
    auto chat = std::make_shared<Harrowby::ChatModel>();
    chat->ChatId = "guild-7";
    chat->LastMessage = UINT64_C(18446744073709551615);
    Harrowby::ChatMessageModel message;
    message.Number = 3;
    message.Timestamp = 1700000000.25;
    message.Name = "Ann";
    message.Message = "hi \"there\"";
    message.UserId = "u1";
    chat->Messages.push_back(message);

    ASSERT_TRUE(GameplaySettings::Save(true, "bool"));
    ASSERT_TRUE(GameplaySettings::Save(-42, "int"));
    // Needs more than 32 bits, so any step that narrows to int would lose it.
    ASSERT_TRUE(GameplaySettings::Save(INT64_C(1) << 40, "long"));
    ASSERT_TRUE(GameplaySettings::Save(1.5f, "float"));
    ASSERT_TRUE(GameplaySettings::Save(0.1, "double"));
    ASSERT_TRUE(GameplaySettings::Save(Harrowby::CurrencyNotation::Scientific, "enum"));
    // Covers a quote, which JSON must escape, and a two-byte UTF-8 character, which must come back
    // byte for byte.
    ASSERT_TRUE(GameplaySettings::Save(std::string("quote \" \xC3\xA9"), "text"));
    ASSERT_TRUE(GameplaySettings::Save("literal", "literal"));
    ASSERT_TRUE(GameplaySettings::Save(std::vector<int>{3, 1, 2}, "list"));
    ASSERT_TRUE(GameplaySettings::Save(std::set<std::string>{"b", "a"}, "set"));
    ASSERT_TRUE(GameplaySettings::Save(chat, "record"));
    ASSERT_TRUE(GameplaySettings::Save(std::optional<int>(9), "optional"));

    // Stands between all the saves and all the loads, so the values have to come from the store
    // and not from memory.
    Restart();

    EXPECT_EQ(GameplaySettings::Load("bool", false), true);
    EXPECT_EQ(GameplaySettings::Load("int", 0), -42);
    // The type is named because the literal 0 would deduce int, which cannot hold 2^40.
    EXPECT_EQ(GameplaySettings::Load<std::int64_t>("long", 0), INT64_C(1) << 40);
    EXPECT_EQ(GameplaySettings::Load("float", 0.0f), 1.5f);
    EXPECT_EQ(GameplaySettings::Load("double", 0.0), 0.1);
    EXPECT_EQ(
        GameplaySettings::Load("enum", Harrowby::CurrencyNotation::Metric), Harrowby::CurrencyNotation::Scientific);
    EXPECT_EQ(GameplaySettings::Load<std::string>("text", ""), "quote \" \xC3\xA9");
    EXPECT_EQ(GameplaySettings::Load("literal", "default"), "literal");
    EXPECT_EQ(GameplaySettings::Load("list", std::vector<int>{}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(GameplaySettings::Load("set", std::set<std::string>{}), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(GameplaySettings::Load("optional", std::optional<int>()), std::optional<int>(9));

    auto loaded = GameplaySettings::Load("record", std::shared_ptr<Harrowby::ChatModel>());
    // An assertion rather than an expectation, since the lines below dereference the pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ChatId, "guild-7");
    EXPECT_EQ(loaded->LastMessage, UINT64_C(18446744073709551615));
    ASSERT_EQ(loaded->Messages.size(), 1u);
    EXPECT_EQ(loaded->Messages[0].Message, "hi \"there\"");
    EXPECT_EQ(loaded->Messages[0].Timestamp, 1700000000.25);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

// The stored form is the value's compact JSON: numbers, quoted texts, arrays.
TEST_F(GameplaySettingsTest, StoresTheCompactJsonOfTheValue)
{
    GameplaySettings::Save(-42, "int");
    GameplaySettings::Save(Harrowby::CurrencyNotation::Scientific, "enum");
    GameplaySettings::Save(std::string(), "empty text");
    GameplaySettings::Save(std::vector<int>{3, 1, 2}, "list");
    GameplaySettings::Save(false, "bool");
    EXPECT_EQ(Stored("int"), "-42");
    // Enums are stored by number, so the values of CurrencyNotation are part of the saved data:
    // renumbering them would change the meaning of settings already stored.
    EXPECT_EQ(Stored("enum"), "1");
    EXPECT_EQ(Stored("empty text"), "\"\"");
    EXPECT_EQ(Stored("list"), "[3,1,2]");
    EXPECT_EQ(Stored("bool"), "false");
}

TEST_F(GameplaySettingsTest, MissingEmptyOrUnreadableTextsGiveTheCallersDefault)
{
    // A Text of nullopt means the key is never written. ErrorLines counts the log lines that name
    // the key, not all the error lines.
    struct Case {
        const char* Name;
        std::optional<std::string> Text;
        int Expected;
        int ErrorLines;
    };
    // The default is 5 and the one good text holds 7, so the two outcomes cannot be confused. An
    // empty text counts as missing and stays quiet, while "[7]" is valid JSON of the wrong shape
    // for an int and is reported just like garbage.
    const Case cases[] = {
        {"missing", std::nullopt, 5, 0},
        {"empty", "", 5, 0},
        {"seven", "7", 7, 0},
        {"garbage", "garbage", 5, 1},
        {"array", "[7]", 5, 1},
    };
    for (const auto& testCase : cases) {
        if (testCase.Text)
            StoreRaw(testCase.Name, *testCase.Text);
        // Drops lines from StoreRaw and from earlier cases, so the counts below belong to this
        // Load alone.
        _log.Clear();
        EXPECT_EQ(GameplaySettings::Load(testCase.Name, 5), testCase.Expected) << testCase.Name;
        // The serializer may add its own line; ours names the key.
        EXPECT_EQ(_log.CountContaining(std::string("setting ") + testCase.Name), testCase.ErrorLines) << testCase.Name;
        if (testCase.ErrorLines > 0) {
            EXPECT_GE(_log.Count(LogLevel::Error), 1) << testCase.Name;
        }
        // Reading never writes.
        EXPECT_EQ(Stored(testCase.Name), testCase.Text) << testCase.Name;
    }
}

TEST_F(GameplaySettingsTest, NoneIsNotSavedButAnEmptyTextIs)
{
    // Planted first so that a refused save can be told from one that erases: each of the three
    // empty values below must return false and leave this text as it is.
    StoreRaw("k", "\"old\"");
    EXPECT_FALSE(GameplaySettings::Save(std::shared_ptr<Harrowby::ChatModel>(), "k"));
    EXPECT_FALSE(GameplaySettings::Save(std::optional<int>(), "k"));
    EXPECT_FALSE(GameplaySettings::Save(static_cast<const char*>(nullptr), "k"));
    EXPECT_EQ(Stored("k"), "\"old\"");

    EXPECT_TRUE(GameplaySettings::Save(std::string(), "k"));
    EXPECT_EQ(Stored("k"), "\"\"");
    // The stored text is two quote characters, not zero characters, so it is a real value and the
    // default is not used.
    EXPECT_EQ(GameplaySettings::Load<std::string>("k", "default"), "");
}

TEST_F(GameplaySettingsTest, FirstWriteOfAKeyLogsTheKeyAndLengthButNotTheValue)
{
    const std::string privateText = "very-private-text";
    ASSERT_TRUE(GameplaySettings::Save(privateText, "fresh_key"));
    // Despite its wording this line accompanies a successful save: it says that the key held no
    // data before this write.
    ASSERT_EQ(_log.CountContaining("DEBUG: Data have not been saved under fresh_key key."), 1);
    EXPECT_EQ(_log.CountContaining("19 bytes"), 1); // the JSON string: 17 characters and two quotes
    EXPECT_EQ(_log.CountContaining(privateText), 0);

    // From here the key already holds data, so the second save must not log the first-write line
    // again.
    _log.Clear();
    ASSERT_TRUE(GameplaySettings::Save(std::string("changed"), "fresh_key"));
    EXPECT_EQ(_log.CountContaining("Data have not been saved"), 0);
    // LoadData returns the stored JSON itself, quotes included, and nullopt for a key that was
    // never written.
    EXPECT_EQ(Harrowby::PlayerData::LoadData("fresh_key"), "\"changed\"");
    EXPECT_EQ(Harrowby::PlayerData::LoadData("never_written"), std::nullopt);
}

} // namespace
