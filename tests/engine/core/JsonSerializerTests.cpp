/*
 * Checks that values survive the trip to JSON text and back, and that bad text is refused without
 * side effects. The fixture types describe their members through macros, which the serializer uses
 * for both writing and reading. Comparing whole records with their defaulted equality catches a
 * member lost on either way. Unreadable text yields false or a fallback plus one error line, which
 * ErrorLines collects, and the target keeps its old content.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "platform/log/LogSink.hpp"

namespace SerializerFixture {

// The values skip 1, so a number in the text can be told from a position in the list: Premium is
// written as 4, not 3. As a map key an enumerator is written by name instead.
enum class CurrencyType { Unknown = 0, Basic = 2, Watts = 3, Premium = 4 };
HARROWBY_JSON_ENUM(CurrencyType, Unknown, Basic, Watts, Premium);

// The default note is not empty, so a member missing from the text can be told from one read as an
// empty string.
struct Wallet {
    double Amount = 0;
    std::string Note = "none";
    bool operator==(const Wallet&) const = default;
    HARROWBY_JSON_FIELDS(Amount, Note);
};

struct Save {
    int Version = 0;
    // The default entry shows how reading treats existing content: it remains when the member is
    // missing and is replaced, not appended to, when the member is present.
    std::vector<int> RemovedItemsIds{118};
    std::map<int, Wallet> ById;
    std::map<CurrencyType, Wallet> ByCurrency;
    std::optional<Wallet> Spare;
    CurrencyType Main = CurrencyType::Unknown;
    bool operator==(const Save&) const = default;
    HARROWBY_JSON_FIELDS(Version, RemovedItemsIds, ById, ByCurrency, Spare, Main);
};

// A record whose property is written by the serializer itself, while the record's own text is
// being written.
struct Nested {
    Wallet Inner{1.5, "inner"};
    HARROWBY_JSON_FIELDS(Inner);
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        // This starts a second text while the outer one is half written, so the two must not share
        // a buffer. The result goes into the outer text as an escaped string.
        visitor.ReadOnly("InnerText", [&] { return Harrowby::JsonSerializer().Serialize(self.Inner); });
    }
};

} // namespace SerializerFixture

namespace Harrowby {
namespace {

using namespace SerializerFixture;

// Collects error lines of the log with the standard-error echo muted.
class ErrorLines {
public:
    // Echo and observers are global to the log. The observer points at this object, so it must be
    // removed before Lines is destroyed, and a copy would remove the same registration twice.
    ErrorLines()
    {
        Platform::LogSink::SetEchoEnabled(false);
        _id = Platform::LogSink::AddObserver([this](Platform::LogLevel level, std::string_view message) {
            // The message is a view, so its characters are copied to outlast the call.
            if (level == Platform::LogLevel::Error)
                Lines.emplace_back(message);
        });
    }
    ~ErrorLines()
    {
        Platform::LogSink::RemoveObserver(_id);
        Platform::LogSink::SetEchoEnabled(true);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> Lines;

private:
    int _id = 0;
};

// The sample covers a negative key, a very large number, an empty string and an enum used as a
// key. Spare stays unset so that null is written and read too.
Save SampleSave()
{
    Save save;
    save.Version = 12;
    save.RemovedItemsIds = {1, 2};
    save.ById = {{3, {0.1, "three"}}, {-4, {1e300, ""}}};
    save.ByCurrency = {{CurrencyType::Basic, {2.5, "basic"}}};
    save.Main = CurrencyType::Premium;
    return save;
}

TEST(JsonSerializer, SerializesAndReadsBackIndentedOrNot)
{
    JsonSerializer serializer;
    const Save save = SampleSave();
    std::string compact = serializer.Serialize(save);
    std::string indented = serializer.Serialize(save, true);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_NE(indented.find("\n  \"Version\": 12,"), std::string::npos) << indented;
    EXPECT_NE(compact.find(R"("ByCurrency":{"Basic":{"Amount":2.5,"Note":"basic"}})"), std::string::npos) << compact;
    // The closing brace in the expected text shows that Main, declared last, is also written last.
    EXPECT_NE(compact.find(R"("Spare":null,"Main":4})"), std::string::npos) << compact;

    for (const std::string& text : {compact, indented}) {
        Save read;
        ASSERT_TRUE(serializer.TryDeserialize(text, read));
        EXPECT_EQ(read, save);
        EXPECT_EQ(serializer.Deserialize<Save>(text), save);
    }
}

// The writer behind the texts is reused from one text to the next: a long text, a short one after
// it, a text written while another one is, and a text after one that failed are each whole.
TEST(JsonSerializer, EachTextIsWholeWhileTheWriterIsReused)
{
    JsonSerializer serializer;
    Save large = SampleSave();
    // Key 3 of the sample is overwritten and -4 stays, which makes 2001 wallets, enough to make
    // the short text after it reveal leftovers.
    for (int id = 0; id < 2000; ++id)
        large.ById[id] = {static_cast<double>(id), "wallet"};
    const std::string largeText = serializer.Serialize(large);
    EXPECT_EQ(serializer.Serialize(large), largeText);
    EXPECT_EQ(serializer.Serialize(Wallet{2.5, "w"}), R"({"Amount":2.5,"Note":"w"})");
    EXPECT_EQ(serializer.Serialize(Nested{}),
        R"({"Inner":{"Amount":1.5,"Note":"inner"},)"
        R"("InnerText":"{\"Amount\":1.5,\"Note\":\"inner\"}"})");
    {
        ErrorLines errors;
        // Raw text is checked when it is written. The failed attempt gives an empty string, and
        // the vector serialized next must not contain any of it.
        Platform::Json::RawJson broken{"{not json"};
        EXPECT_EQ(serializer.Serialize(broken), "");
    }
    EXPECT_EQ(serializer.Serialize(std::vector<int>{1, 2}), "[1,2]");
    Save read;
    ASSERT_TRUE(serializer.TryDeserialize(largeText, read));
    EXPECT_EQ(read, large);
}

TEST(JsonSerializer, MissingMembersKeepTheDefaultsAndUnknownOnesAreIgnored)
{
    JsonSerializer serializer;
    Save read = serializer.Deserialize<Save>(R"({"Version":3,"Extra":[1,2,{"x":null}],"ById":{"7":{"Amount":1}}})");
    EXPECT_EQ(read.Version, 3);
    EXPECT_EQ(read.RemovedItemsIds, std::vector<int>{118});
    // Defaults hold inside nested records as well: wallet 7 names its amount alone and keeps the
    // note "none".
    EXPECT_EQ(read.ById.at(7), (Wallet{1, "none"}));
    EXPECT_EQ(read.Main, CurrencyType::Unknown);
}

TEST(JsonSerializer, UnreadableTextAnswersFalseLeavesTheTargetAndNeverLogsTheText)
{
    struct Case {
        std::string Text;
        const char* Expected; // part of the one error line
    };
    // Every text carries a marker that must not reach the log.
    const Case cases[] = {
        {R"({"Note":"SECRET-4711",)", "offset 22"},
        {R"({"Note":"SECRET-4711"} trailing)", "offset 23"},
        {R"(["SECRET-4711")", "offset 14"},
        {R"("SECRET-4711")", "does not fit"},
        {R"([{"Note":"SECRET-4711"}])", "does not fit"},
    };
    JsonSerializer serializer;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        ErrorLines log;
        Save target = SampleSave();
        EXPECT_FALSE(serializer.TryDeserialize(test.Text, target));
        EXPECT_EQ(target, SampleSave());
        ASSERT_EQ(log.Lines.size(), 1u);
        const std::string& line = log.Lines[0];
        EXPECT_NE(line.find(test.Expected), std::string::npos) << line;
        EXPECT_NE(line.find("text length " + std::to_string(test.Text.size())), std::string::npos) << line;
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

TEST(JsonSerializer, DeserializeGivesTheFallbackWhenTheTextCannotBeRead)
{
    ErrorLines log;
    JsonSerializer serializer;
    Save fallback;
    fallback.Version = -1;
    EXPECT_EQ(serializer.Deserialize<Save>("", fallback), fallback);
    EXPECT_EQ(serializer.Deserialize<int>("not json", 9), 9);
    // A fraction is refused for an int and not cut to 1, so the fallback comes back.
    EXPECT_EQ(serializer.Deserialize<int>("1.5", 9), 9);
    EXPECT_EQ(log.Lines.size(), 3u);
}

TEST(JsonSerializer, ReadsAndWritesTheTypedFormsOfSettings)
{
    JsonSerializer serializer;
    EXPECT_EQ(serializer.Serialize(true), "true");
    EXPECT_EQ(serializer.Serialize(42), "42");
    // This is one past 2^53 in size, which a double cannot hold exactly, so a detour through
    // double on either way would change the last digit.
    EXPECT_EQ(serializer.Serialize(std::int64_t{-9007199254740993}), "-9007199254740993");
    EXPECT_EQ(serializer.Serialize(0.1), "0.1");
    EXPECT_EQ(serializer.Serialize(0.5f), "0.5");
    EXPECT_EQ(serializer.Serialize(CurrencyType::Basic), "2");

    EXPECT_TRUE(serializer.Deserialize<bool>("true"));
    EXPECT_EQ(serializer.Deserialize<int>("42"), 42);
    EXPECT_EQ(serializer.Deserialize<std::int64_t>("-9007199254740993"), -9007199254740993);
    EXPECT_EQ(serializer.Deserialize<double>("0.1"), 0.1);
    EXPECT_EQ(serializer.Deserialize<float>("0.5"), 0.5f);
    EXPECT_EQ(serializer.Deserialize<CurrencyType>("3"), CurrencyType::Watts);

    using Dictionary = std::map<std::string, std::string>;
    EXPECT_EQ(serializer.Deserialize<Dictionary>(R"({"HELLO":"Hi {0}"})"), (Dictionary{{"HELLO", "Hi {0}"}}));
}

TEST(JsonSerializer, DoublesRoundTripExactlyAndNonFiniteOnesBecomeNull)
{
    JsonSerializer serializer;
    // The list includes a negative zero, the smallest subnormal and the largest one, where
    // careless formatting or parsing loses bits.
    std::vector<double> values{0.1, 1e308, -0.0, 5e-324, 1.0 / 3.0, 2.2250738585072009e-308};
    auto read = serializer.Deserialize<std::vector<double>>(serializer.Serialize(values));
    // A failed read would give an empty vector, so the size has to be right before the loop
    // indexes it.
    ASSERT_EQ(read.size(), values.size());
    // Bits are compared because == treats 0.0 and -0.0 as equal.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i]), std::bit_cast<std::uint64_t>(values[i])) << values[i];

    Platform::LogSink::SetEchoEnabled(false);
    Wallet wallet{std::numeric_limits<double>::quiet_NaN(), "n"};
    std::string text = serializer.Serialize(wallet);
    Platform::LogSink::SetEchoEnabled(true);
    EXPECT_EQ(text, R"({"Amount":null,"Note":"n"})");
    // JSON has no form for NaN. It is written as null, and the amount reads back as 0.
    EXPECT_EQ(serializer.Deserialize<Wallet>(text), (Wallet{0, "n"}));
}

} // namespace
} // namespace Harrowby
