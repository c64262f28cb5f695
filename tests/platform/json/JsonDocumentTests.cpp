#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.hpp"

namespace Platform {
namespace {

using namespace std::string_literals;

TEST(JsonDocument, MalformedTextGivesTheOffsetAndAMessage)
{
    struct Case {
        std::string Text;
        std::size_t Offset;
    };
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
        EXPECT_EQ(document.Root().Type(), JsonType::Absent);
    }
}

TEST(JsonDocument, NestingIsLimitedWithoutExhaustingTheStack)
{
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonDocument::Parse(nested(JsonDocument::MAX_DEPTH)).IsValid());

    JsonDocument tooDeep = JsonDocument::Parse(nested(JsonDocument::MAX_DEPTH + 1));
    EXPECT_FALSE(tooDeep.IsValid());
    EXPECT_EQ(tooDeep.Error().Offset, JsonDocument::MAX_DEPTH);

    std::string hostile;
    for (int i = 0; i < 200000; ++i)
        hostile += "{\"a\":";
    EXPECT_FALSE(JsonDocument::Parse(hostile).IsValid());
}

TEST(JsonDocument, ViewsValuesMembersAndElements)
{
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
    EXPECT_TRUE(array.Members().begin() == array.Members().end());
    EXPECT_TRUE(root.Elements().begin() == root.Elements().end());
    EXPECT_EQ(root.MemberAt(9).Value.Type(), JsonType::Absent);

    // A repeated name: the first member is found.
    EXPECT_EQ(root.Find("o")->Find("k")->AsInt64(), 2);

    // Getters of the wrong kind answer none; an absent node answers none everywhere.
    EXPECT_FALSE(root.AsString().has_value());
    EXPECT_FALSE(root.Find("s")->AsDouble().has_value());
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
        bool Integral;
    };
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
    EXPECT_TRUE(std::signbit(*root.At(0).AsDouble()));
    EXPECT_EQ(*root.At(1).AsDouble(), 0.1);
    EXPECT_EQ(*root.At(2).AsDouble(), 2.2250738585072009e-308);
    EXPECT_EQ(*root.At(3).AsDouble(), 123456789012345678901234.0);
    EXPECT_FALSE(root.At(3).AsUint64().has_value());
}

} // namespace
} // namespace Platform
