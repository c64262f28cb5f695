/*
 * Fixes what JsonDocument::Parse accepts, where it reports an error, and how JsonNode answers
 * questions about kind, range and exact value. Most tests are tables run through one loop: parse
 * the text, check validity, then read through Root(). Asking for the wrong kind, a missing member
 * or an index past the end gives an empty optional or an Absent node, and the tests rely on that
 * instead of checking first. The document is kept alive while its nodes are in use, either as a
 * named local or within one full expression. The last test covers the UTF-8 repair by itself, with
 * the same expectations the parser has to meet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/Utf8.hpp"

namespace Platform {
namespace {

using namespace std::string_literals;

TEST(JsonDocument, MalformedTextGivesTheOffsetAndAMessage)
{
    struct Case {
        // A std::string and not a char pointer, because two of the texts contain a NUL; the s
        // suffix on those literals keeps what follows it.
        std::string Text;
        std::size_t Offset;
    };
    // The offset is the zero-based byte where reading could not go on. In {"a":1,} it is 7, the
    // brace found where a name was due; for a text that just stops, such as "tru", it is the
    // length, 3. A number too large is reported at its first character, so [1e400] gives 1 and not
    // the place where the exponent overflows.
    const Case cases[] = {
        {"", 0},
        {"   ", 3},
        {"{", 1},
        {"[1,]", 3},
        {"{\"a\":1,}", 7},
        {"{\"a\" 1}", 5},
        {"tru", 3},
        {"1 2", 2},
        {"NaN", 0},
        {"[Infinity]", 1},
        {"// note\n1", 0},
        {"\"open", 5},
        {"[1e400]", 1},
        {"1\0 2"s, 1},
        {"{\"a\":\"x\0y\"}"s, 7},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        JsonDocument document = JsonDocument::Parse(test.Text);
        EXPECT_FALSE(document.IsValid());
        EXPECT_EQ(document.Error().Offset, test.Offset);
        EXPECT_FALSE(document.Error().Message.empty());
        // A failed parse leaves no partial tree behind: the root is Absent even where the text
        // began well.
        EXPECT_EQ(document.Root().Type(), JsonType::Absent);
    }
}

TEST(JsonDocument, NestingIsLimitedWithoutExhaustingTheStack)
{
    // nested(3) gives "[[[]]]": valid JSON whose only difficulty is its depth.
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonDocument::Parse(nested(JsonDocument::MAX_DEPTH)).IsValid());

    JsonDocument tooDeep = JsonDocument::Parse(nested(JsonDocument::MAX_DEPTH + 1));
    EXPECT_FALSE(tooDeep.IsValid());
    // The brackets fill offsets 0 to MAX_DEPTH - 1 when the limit is reached, so the first one too
    // many sits exactly at MAX_DEPTH.
    EXPECT_EQ(tooDeep.Error().Offset, JsonDocument::MAX_DEPTH);

    // A million characters of objects that are opened and never closed. The refusal has to come
    // from the depth limit, not from running out of stack, and must hold for objects as it does
    // for arrays.
    std::string hostile;
    for (int i = 0; i < 200000; ++i)
        hostile += "{\"a\":";
    EXPECT_FALSE(JsonDocument::Parse(hostile).IsValid());
}

TEST(JsonDocument, ViewsValuesMembersAndElements)
{
    // The spaces around the object are allowed. The escapes in "s" put a NUL in the middle of the
    // value and a two-byte character at its end.
    JsonDocument document
        = JsonDocument::Parse(R"( {"n":null,"b":false,"s":"a\u0000b\u00e9","arr":[1,"x",[]],"o":{"k":2,"k":3}} )");
    ASSERT_TRUE(document.IsValid());
    JsonNode root = document.Root();
    EXPECT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 5u);

    EXPECT_TRUE(root.Find("n")->IsNull());
    EXPECT_EQ(root.Find("b")->AsBool(), false);
    EXPECT_EQ(root.Find("s")->AsString(), std::optional<std::string_view>("a\0b\xc3\xa9"s));
    EXPECT_FALSE(root.Find("missing").has_value());
    // Names are matched with their case: the member is "n".
    EXPECT_FALSE(root.Find("N").has_value());
    EXPECT_EQ(root.FindIndex("arr"), 3u);

    JsonNode array = *root.Find("arr");
    EXPECT_EQ(array.Size(), 3u);
    EXPECT_EQ(array.At(1).AsString(), "x");
    EXPECT_TRUE(array.At(2).IsArray());
    EXPECT_EQ(array.At(3).Type(), JsonType::Absent);
    std::vector<JsonType> types;
    for (JsonNode element : array.Elements())
        types.push_back(element.Type());
    EXPECT_EQ(types, (std::vector<JsonType>{JsonType::Number, JsonType::String, JsonType::Array}));

    std::vector<std::string> names;
    for (const JsonMember& member : root.Members())
        names.emplace_back(member.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"n", "b", "s", "arr", "o"}));
    // Members of an array and elements of an object are empty ranges, so a loop over the wrong
    // kind does nothing.
    EXPECT_TRUE(array.Members().begin() == array.Members().end());
    EXPECT_TRUE(root.Elements().begin() == root.Elements().end());
    EXPECT_EQ(root.MemberAt(9).Value.Type(), JsonType::Absent);

    // A repeated name: the first member is found.
    EXPECT_EQ(root.Find("o")->Find("k")->AsInt64(), 2);

    // Getters of the wrong kind answer none; an absent node answers none everywhere.
    EXPECT_FALSE(root.AsString().has_value());
    EXPECT_FALSE(root.Find("s")->AsDouble().has_value());
    // A node made without a document is absent, which is not the same as null: IsNull is false for
    // it.
    JsonNode absent;
    EXPECT_FALSE(absent.IsNull());
    EXPECT_EQ(absent.Size(), 0u);
    EXPECT_FALSE(absent.Find("n").has_value());
    EXPECT_FALSE(absent.AsBool().has_value());
}

TEST(JsonDocument, IntegerGettersCheckRangeAndAcceptIntegralDoubles)
{
    struct Case {
        const char* Text;
        std::optional<std::int64_t> Int64;
        std::optional<std::uint64_t> Uint64;
        std::optional<std::int8_t> Int8;
        std::optional<std::uint16_t> Uint16;
        // Says whether the value is a whole number, not whether it fits any type: 1e300 is
        // integral and yet no getter returns it.
        bool Integral;
    };
    // The large rows sit on the edges. 9223372036854775808 is 2^63, one more than a signed 64-bit
    // integer holds, so only the unsigned getter answers; with a minus sign it is exactly
    // INT64_MIN. 18446744073709551616 is 2^64 and fits neither. The same edges appear with
    // exponents, where the value arrives as a double: it must be range-checked before the
    // conversion, since converting an out-of-range double to an integer is undefined in C++.
    const Case cases[] = {
        {"5", 5, 5u, 5, 5, true},
        {"5.0", 5, 5u, 5, 5, true},
        {"5e0", 5, 5u, 5, 5, true},
        {"-0.0", 0, 0u, 0, 0, true},
        {"5.5", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"-1", -1, std::nullopt, -1, std::nullopt, true},
        {"127", 127, 127u, 127, 127, true},
        {"128", 128, 128u, std::nullopt, 128, true},
        {"-129", -129, std::nullopt, std::nullopt, std::nullopt, true},
        {"65536", 65536, 65536u, std::nullopt, std::nullopt, true},
        {"9223372036854775807", INT64_MAX, 9223372036854775807u, std::nullopt, std::nullopt, true},
        {"-9223372036854775808", INT64_MIN, std::nullopt, std::nullopt, std::nullopt, true},
        {"9223372036854775808", std::nullopt, 9223372036854775808u, std::nullopt, std::nullopt, true},
        {"18446744073709551615", std::nullopt, UINT64_MAX, std::nullopt, std::nullopt, true},
        {"18446744073709551616", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
        {"1e19", std::nullopt, 10000000000000000000u, std::nullopt, std::nullopt, true},
        {"9.2233720368547758e18", std::nullopt, 9223372036854775808u, std::nullopt, std::nullopt, true},
        {"-9.2233720368547758e18", INT64_MIN, std::nullopt, std::nullopt, std::nullopt, true},
        {"1e300", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"\"5\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        JsonDocument document = JsonDocument::Parse(test.Text);
        // Every text here is valid JSON; a number too large for an integer getter is no parse
        // error.
        ASSERT_TRUE(document.IsValid());
        JsonNode node = document.Root();
        EXPECT_EQ(node.AsInt64(), test.Int64);
        EXPECT_EQ(node.AsUint64(), test.Uint64);
        EXPECT_EQ(node.AsInteger<std::int8_t>(), test.Int8);
        EXPECT_EQ(node.AsInteger<std::uint16_t>(), test.Uint16);
        EXPECT_EQ(node.IsIntegral(), test.Integral);
    }
}

TEST(JsonDocument, NumbersKeepTheirExactValue)
{
    JsonDocument document = JsonDocument::Parse("[-0.0, 0.1, 2.2250738585072009e-308, 123456789012345678901234]");
    ASSERT_TRUE(document.IsValid());
    JsonNode root = document.Root();
    // Negative zero compares equal to zero, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(*root.At(0).AsDouble()));
    EXPECT_EQ(*root.At(1).AsDouble(), 0.1);
    // Just below the smallest normal double, so this one is stored as a subnormal.
    EXPECT_EQ(*root.At(2).AsDouble(), 2.2250738585072009e-308);
    EXPECT_EQ(*root.At(3).AsDouble(), 123456789012345678901234.0);
    // Twenty-four digits exceed 64 bits: the number is available as a double, but not as an
    // integer.
    EXPECT_FALSE(root.At(3).AsUint64().has_value());
}

// Number texts that once misread (a zero with an exponent read as a huge number) or ended the
// game (a hundred digits and more with an exponent near -330 to -444): each reads as the correctly
// rounded double or is refused, whatever its length.
TEST(JsonDocument, EveryNumberTextReadsCorrectlyRoundedOrIsRefused)
{
    // Three texts longer than any double needs, with exponents close to the bottom of the range.
    // The first lies far below the smallest subnormal, about 4.94e-324, and so reads as zero.
    const std::string fours = "0." + std::string(300, '4') + "1e-444";
    const std::string longDenormal = "2." + std::string(150, '2') + "e-320";
    const std::string longNearMinimum = "2.2250738585072011" + std::string(120, '3') + "e-308";
    struct Case {
        std::string Text;
        bool Reads;
    };
    // Too small and too large are treated differently: 1e-400 rounds to zero and reads, while
    // 1e400 has no finite double and is refused. 2e-324 is less than half the smallest subnormal
    // and becomes zero; 5e-324 rounds to that subnormal. The last row overflows by its digits
    // alone, without an exponent.
    const Case cases[] = {
        {"0e93", true},
        {"0e-93", true},
        {"0.0e100", true},
        {"-0e93", true},
        {fours, true},
        {"0." + std::string(300, '4') + "1e-330", true},
        {longDenormal, true},
        {longNearMinimum, true},
        {"5e-324", true},
        {"2e-324", true},
        {"-0", true},
        {"1e-400", true},
        // The longest decimals the game's own saves hold: seventeen significant digits.
        {"0.30000000000000004", true},
        {"1.7976931348623157e+308", true},
        {"2.2250738585072014e-308", true},
        {"-4.9406564584124654e-324", true},
        {"123456.78901234567", true},
        {"1" + std::string(20, '0'), true},
        {"-" + std::string(25, '9'), true},
        {"1e400", false},
        {"-1e400", false},
        {"1.8e308", false},
        {"1" + std::string(400, '0'), false},
    };
    for (const Case& test : cases) {
        // Shortened for the trace, as some texts run to hundreds of digits.
        SCOPED_TRACE(test.Text.substr(0, 40));
        // Inside an array the number starts at offset 1, so the error offset checked below shows
        // that the number itself is blamed and not the start of the text.
        const std::string array = "[" + test.Text + "]";
        JsonDocument document = JsonDocument::Parse(array);
        ASSERT_EQ(document.IsValid(), test.Reads) << document.Error().Message;
        if (!test.Reads) {
            EXPECT_EQ(document.Error().Offset, 1u);
            continue;
        }
        // The C library's conversion is correctly rounded: the reference for every text.
        const double expected = std::strtod(test.Text.c_str(), nullptr);
        const std::optional<double> read = document.Root().At(0).AsDouble();
        ASSERT_TRUE(read.has_value());
        // Compared exactly: a result one unit off in the last place is a failure, not a tolerance.
        EXPECT_EQ(*read, expected);
        // The one text read as an integer is "-0": an integral zero, as 0.
        if (test.Text != "-0") {
            EXPECT_EQ(std::signbit(*read), std::signbit(expected));
        }
    }
    // Fixed values beside the strtod comparison, including a number as the whole document, which
    // the loop does not cover.
    EXPECT_EQ(JsonDocument::Parse("[" + fours + "]").Root().At(0).AsDouble(), 0.0);
    EXPECT_EQ(JsonDocument::Parse("0e93").Root().AsInt64(), 0);
    EXPECT_EQ(JsonDocument::Parse("[5e-324]").Root().At(0).AsDouble(), std::numeric_limits<double>::denorm_min());
}

// Bytes that are not UTF-8 read repaired (U+FFFD for each bad sequence, overlong forms included),
// in values and in names, instead of the whole text being refused; so do escapes of lone surrogates.
TEST(JsonDocument, TextThatIsNotUtf8ReadsRepaired)
{
    // The three bytes that encode U+FFFD.
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string Json;
        std::string Name;
        std::string Value;
    };
    const Case cases[] = {
        {"{\"n\":\"\xff\xfe"
         "ab\"}",
            "n", fffd + fffd + "ab"},
        {"{\"n\":\"\xc0\xaf"
         "ab\"}",
            "n", fffd + fffd + "ab"},
        {"{\"n\":\"a\xe2\x82\"}", "n", "a" + fffd},
        {"{\"n\":\"\xed\xa0\x80\"}", "n", fffd + fffd + fffd},
        {"{\"n\":\"\xf4\x90\x80\x80"
         "x\"}",
            "n", fffd + fffd + fffd + fffd + "x"},
        {"{\"k\xff\":\"v\"}", "k" + fffd, "v"},
        {"{\"n\":\"\\ud800x\"}", "n", fffd + "x"},
        {"{\"n\":\"\\udc00\\ud83d\\ude00\"}", "n", fffd + "\xf0\x9f\x98\x80"},
        {"{\"n\":\"caf\xc3\xa9\"}", "n", "caf\xc3\xa9"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Json);
        JsonDocument document = JsonDocument::Parse(test.Json);
        ASSERT_TRUE(document.IsValid()) << document.Error().Message;
        ASSERT_EQ(document.Root().MemberAt(0).Name, test.Name);
        EXPECT_EQ(document.Root().MemberAt(0).Value.AsString(), test.Value);
        // Text written back from a repaired document must itself be valid UTF-8.
        EXPECT_TRUE(Utf8::IsValid(document.Root().CompactText()));
    }
    // A text broken elsewhere is still refused.
    EXPECT_FALSE(JsonDocument::Parse("{\"n\":\"\xff\",}").IsValid());
}

// The repair on its own: valid text is kept as it is; one U+FFFD per maximal bad subpart.
TEST(Utf8, RepairReplacesEachBadSequence)
{
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string Text;
        std::string Repaired;
    };
    // The last two rows are the characters beside the forbidden ranges, U+D7FF just before the
    // surrogates and U+10FFFF at the very top, and must stay unchanged. The overlong E0 80 AF
    // gives three marks because 80 may not follow E0.
    const Case cases[] = {
        {"", ""},
        {"plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"\xff\xfe"
         "ab",
            fffd + fffd + "ab"},
        {"\xc0\xaf"
         "ab",
            fffd + fffd + "ab"},
        {"\xe0\x80\xaf", fffd + fffd + fffd},
        {"\xf0\x80\x80\xaf", fffd + fffd + fffd + fffd},
        {"\xe2\x82", fffd},
        {"\xe2\x82"
         "a",
            fffd + "a"},
        {"\xf0\x9f\x98", fffd},
        {"\x80\xbf", fffd + fffd},
        {"\xed\x9f\xbf", "\xed\x9f\xbf"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        EXPECT_EQ(Utf8::Repaired(test.Text), test.Repaired);
        // Ties the two functions together: a text is valid exactly when the repair changes
        // nothing.
        EXPECT_EQ(Utf8::IsValid(test.Text), test.Text == test.Repaired);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(test.Text)));
    }
}

} // namespace
} // namespace Platform
