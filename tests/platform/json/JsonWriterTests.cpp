/*
 * Checks the text JsonWriter produces, the calls it refuses and whether JsonDocument reads its
 * numbers back exactly. Helper functions run a callback on a fresh writer and return the finished
 * text, and the round-trip helpers parse that text again. The remaining tests drive a writer
 * directly, either to look at its state between calls or to put many thousands of values in one
 * array. Tests that expect warnings or errors create a JsonLogCapture before writing, then count
 * the captured lines by level.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "JsonLogCapture.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Platform {
namespace {

using Testing::JsonLogCapture;

// Runs the callback on a new writer, so it must write exactly one whole root value. An incomplete
// value is recorded as a failure, but the text is still returned and the caller's own comparison
// runs too.
std::string WriteOne(const std::function<void(JsonWriter&)>& write, bool indented = false)
{
    JsonWriter writer(indented);
    write(writer);
    EXPECT_TRUE(writer.IsComplete());
    return writer.TakeText();
}

// Also used to print a value in failure messages, where default stream precision could make two
// different doubles look alike.
std::string DoubleText(double value)
{
    return WriteOne([value](JsonWriter& writer) { writer.Double(value); });
}

// Writes the number inside an array, parses it back and answers the double read.
double RoundTrip(double value)
{
    // The array makes the number an element, next to brackets, where RoundTripFloat writes it as
    // the bare root value.
    std::string text = WriteOne([value](JsonWriter& writer) {
        writer.StartArray();
        writer.Double(value);
        writer.EndArray();
    });
    JsonDocument document = JsonDocument::Parse(text);
    EXPECT_TRUE(document.IsValid()) << text;
    // A number that can't be read becomes NaN, which has a different bit pattern from the finite
    // values under test, so the caller's comparison fails.
    return document.Root().At(0).AsDouble().value_or(std::numeric_limits<double>::quiet_NaN());
}

float RoundTripFloat(float value)
{
    std::string text = WriteOne([value](JsonWriter& writer) { writer.Float(value); });
    JsonDocument document = JsonDocument::Parse(text);
    EXPECT_TRUE(document.IsValid()) << text;
    // Parsing yields a double, so the value is rounded twice: decimal text to double, then double
    // to float. The text has to survive both steps.
    return static_cast<float>(document.Root().AsDouble().value_or(std::numeric_limits<double>::quiet_NaN()));
}

// `constant`: every member name through ConstantKey, which must give the same text as Key.
void WriteSample(JsonWriter& writer, bool constant)
{
    auto key = [&](std::string_view name) { constant ? writer.ConstantKey(name) : writer.Key(name); };
    writer.StartObject();
    key("a");
    writer.Int(-3);
    key("b");
    writer.StartArray();
    // The largest 64-bit unsigned value, which would not fit a signed integer and would lose
    // digits as a double.
    writer.Uint(18446744073709551615ull);
    writer.Bool(true);
    writer.Null();
    writer.StartObject();
    key("e");
    writer.Int(0);
    writer.EndObject();
    writer.EndArray();
    key("c");
    writer.String("q\"\\\n\x01\xc3\xa9");
    key("d");
    writer.StartObject();
    writer.EndObject();
    writer.EndObject();
}

TEST(JsonWriter, WritesCompactAndIndentedText)
{
    // Both passes compare against the same literals, which is what proves that Key and ConstantKey
    // give equal text.
    for (bool constant : {false, true}) {
        SCOPED_TRACE(constant ? "constant member names" : "member names");
        auto sample = [constant](JsonWriter& writer) { WriteSample(writer, constant); };
        EXPECT_EQ(WriteOne(sample),
            "{\"a\":-3,\"b\":[18446744073709551615,true,null,{\"e\":0}],\"c\":\"q\\\"\\\\\\n\\u0001\xc3\xa9\","
            "\"d\":{}}");
        // Indented output uses two spaces per level and one space after the colon. The empty
        // object stays as {} on one line.
        EXPECT_EQ(WriteOne(sample, true),
            "{\n"
            "  \"a\": -3,\n"
            "  \"b\": [\n"
            "    18446744073709551615,\n"
            "    true,\n"
            "    null,\n"
            "    {\n"
            "      \"e\": 0\n"
            "    }\n"
            "  ],\n"
            "  \"c\": \"q\\\"\\\\\\n\\u0001\xc3\xa9\",\n"
            "  \"d\": {}\n"
            "}");
    }
}

TEST(JsonWriter, TakeTextEmptiesTheWriterForANewValue)
{
    JsonWriter writer;
    writer.Int(1);
    EXPECT_EQ(writer.TakeText(), "1");
    // Taking the text also resets completeness. Otherwise the String call below would count as a
    // second root value and be refused.
    EXPECT_FALSE(writer.IsComplete());
    writer.String("x");
    EXPECT_TRUE(writer.IsComplete());
    EXPECT_EQ(writer.Text(), "\"x\"");
}

// Each case ends with the one call that breaks the structure; any calls before it are valid and
// only set up the state.
TEST(JsonWriter, RefusesCallsThatBreakTheStructureAndIgnoresTheRest)
{
    struct Case {
        const char* Name;
        std::function<void(JsonWriter&)> Write;
    };
    const Case cases[] = {
        {"member name at the root", [](JsonWriter& w) { w.Key("a"); }},
        {"value without a member name",
            [](JsonWriter& w) {
                w.StartObject();
                w.Int(1);
            }},
        {"member name inside an array",
            [](JsonWriter& w) {
                w.StartArray();
                w.Key("a");
            }},
        {"two member names in a row",
            [](JsonWriter& w) {
                w.StartObject();
                w.Key("a");
                w.Key("b");
            }},
        {"object closed after a bare name",
            [](JsonWriter& w) {
                // A name has been written and its value is still due, so closing here would leave
                // a member without a value.
                w.StartObject();
                w.Key("a");
                w.EndObject();
            }},
        {"array closed as an object",
            [](JsonWriter& w) {
                w.StartArray();
                w.EndObject();
            }},
        {"object closed as an array",
            [](JsonWriter& w) {
                w.StartObject();
                w.EndArray();
            }},
        {"constant member name at the root", [](JsonWriter& w) { w.ConstantKey("a"); }},
        {"constant member name inside an array",
            [](JsonWriter& w) {
                w.StartArray();
                w.ConstantKey("a");
            }},
        {"constant member name after a member name",
            [](JsonWriter& w) {
                w.StartObject();
                w.ConstantKey("a");
                w.ConstantKey("b");
            }},
        {"closer at the root", [](JsonWriter& w) { w.EndArray(); }},
        {"second root value",
            [](JsonWriter& w) {
                // The first number already completes the root, so the second has no place to go.
                w.Int(1);
                w.Int(2);
            }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        JsonLogCapture log;
        JsonWriter writer;
        test.Write(writer);
        // Copied into a string so that later calls on the writer can't change what is compared.
        std::string before(writer.Text());
        // This pair is balanced, and in the cases that leave an array open it would be valid by
        // structure alone. Unchanged text therefore shows that the earlier refusal is remembered.
        writer.StartArray(); // ignored once the writer has refused a call
        writer.EndArray();
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_FALSE(writer.IsComplete());
        EXPECT_EQ(writer.Text(), before);
        // One line for the refused call and none for the two ignored ones, so a single mistake
        // doesn't flood the log.
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    }
}

TEST(JsonWriter, IncompleteValueIsNotComplete)
{
    JsonWriter writer;
    EXPECT_FALSE(writer.IsComplete());
    writer.StartArray();
    writer.Int(1);
    // An open array is unfinished but not an error: completeness and failure are separate states.
    EXPECT_FALSE(writer.IsComplete());
    EXPECT_FALSE(writer.HasFailed());
}

TEST(JsonWriter, DoublesHaveAFractionOrExponentAndTheShortestText)
{
    // A whole number gets ".0" so it still looks like a floating-point value. The shorter notation
    // wins: 123456789012345680.0 takes 20 characters against 22 with an exponent, while 1.5e+17 is
    // far shorter than its 18 digits written out.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {100.0, "100.0"},
        {1e308, "1e+308"},
        {1e23, "1e+23"},
        {5e-324, "5e-324"},
        {0.30000000000000004, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {123456789012345680.0, "123456789012345680.0"},
        {1.5e17, "1.5e+17"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DoubleText(value), text);
}

TEST(JsonWriter, DoublesReadBackBitForBit)
{
    // Extremes of the range, both sides of the subnormal boundary and values that are hard to
    // round. 9007199254740993 is 2^53 + 1, which no double can hold, so the literal itself becomes
    // 9007199254740992.
    const double table[] = {0.1, 0.2, 1.0 / 3.0, 1e308, -1e308, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(), // smallest normal
        std::numeric_limits<double>::denorm_min(), // smallest subnormal
        2.2250738585072009e-308, // largest subnormal
        4.9406564584124654e-300, -0.0, 9007199254740993.0, 1e23, 8.41e21, 2.5e-310, 123.456, 6.02214076e23};
    for (double value : table) {
        double read = RoundTrip(value);
        // Comparing bits rather than values tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << DoubleText(value);
    }

    // Every bit pattern (subnormals included) and the everyday range of game values, in one array.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    // The position modulo 4 picks the kind of value: 1 gives a subnormal, 2 a number from 0 to a
    // million, 0 and 3 raw bits. A rejected value leaves the size unchanged, so the same position
    // is tried again.
    while (values.size() < 200000) {
        std::uint64_t bits = random();
        // Keeps the 52 fraction bits and clears the sign and exponent; a zero exponent marks a
        // subnormal, or zero if no bit is left.
        if (values.size() % 4 == 1)
            bits &= (1ull << 52) - 1; // subnormal
        double value = values.size() % 4 == 2 ? unit(random) * 1e6 : std::bit_cast<double>(bits);
        // Raw bits can form NaN or infinity, which the writer turns into null and which could not
        // be read back.
        if (std::isfinite(value))
            values.push_back(value);
    }
    JsonWriter writer;
    writer.StartArray();
    for (double value : values)
        writer.Double(value);
    writer.EndArray();
    JsonDocument document = JsonDocument::Parse(writer.Text());
    ASSERT_TRUE(document.IsValid());
    // Must hold before the loop pairs element i with values[i].
    ASSERT_EQ(document.Root().Size(), values.size());
    int mismatches = 0;
    // Stops after five mismatches, so a general fault doesn't print up to 200000 messages.
    for (std::size_t i = 0; i < values.size() && mismatches < 5; ++i) {
        double read = document.Root().At(i).AsDouble().value_or(0);
        if (std::bit_cast<std::uint64_t>(read) != std::bit_cast<std::uint64_t>(values[i])) {
            ++mismatches;
            ADD_FAILURE() << "not read back exactly: " << DoubleText(values[i]);
        }
    }
}

TEST(JsonWriter, FloatsReadBackExactlyThroughADouble)
{
    // 7.038531e-26f is the shortest text of its float, but that text reads as the double halfway
    // between two floats, which then rounds to the other one.
    const float table[] = {0.05f, 1.0f, -0.0f, 7.038531e-26f, -7.038531e-26f, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 3.4028235e38f, 16777217.0f};
    for (float value : table)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTripFloat(value)), std::bit_cast<std::uint32_t>(value)) << value;
    // Digits are chosen for float precision. Widened to a double first, 0.05f would print as
    // 0.05000000074505806.
    EXPECT_EQ(WriteOne([](JsonWriter& writer) { writer.Float(0.05f); }), "0.05");

    std::mt19937 random(7);
    std::vector<float> values;
    while (values.size() < 100000) {
        // The engine's result type may be wider than 32 bits, and bit_cast needs both sizes to be
        // equal.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    JsonWriter writer;
    writer.StartArray();
    for (float value : values)
        writer.Float(value);
    writer.EndArray();
    JsonDocument document = JsonDocument::Parse(writer.Text());
    ASSERT_TRUE(document.IsValid());
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size() && mismatches < 5; ++i) {
        auto read = static_cast<float>(document.Root().At(i).AsDouble().value_or(0));
        if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(values[i])) {
            ++mismatches;
            ADD_FAILURE() << "float not read back exactly: " << values[i];
        }
    }
}

// Non-finite numbers have no JSON form. Each becomes null with its own warning, and the writer
// carries on, as the 2.0 after them shows.
TEST(JsonWriter, NonFiniteNumbersAreWrittenAsNullWithAWarning)
{
    JsonLogCapture log;
    std::string text = WriteOne([](JsonWriter& writer) {
        writer.StartArray();
        writer.Double(std::numeric_limits<double>::quiet_NaN());
        writer.Double(std::numeric_limits<double>::infinity());
        writer.Double(-std::numeric_limits<double>::infinity());
        writer.Float(std::numeric_limits<float>::infinity());
        writer.Double(2.0);
        writer.EndArray();
    });
    EXPECT_EQ(text, "[null,null,null,null,2.0]");
    auto warnings = log.Lines(LogLevel::Warning);
    // Stops the test on a wrong count, because the lines below index into the list. Warnings come
    // in writing order, so index 2 belongs to negative infinity.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("NaN"), std::string::npos);
    EXPECT_NE(warnings[2].find("-Infinity"), std::string::npos);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// A string value that is not UTF-8 is written repaired (U+FFFD per bad sequence), so the text
// always parses back; valid text is written as it is.
TEST(JsonWriter, StringsThatAreNotUtf8AreWrittenRepaired)
{
    const std::string fffd = "\xef\xbf\xbd";
    const std::string text = WriteOne([](JsonWriter& writer) {
        writer.StartArray();
        // The literal is split because a hex escape takes in every hex digit that follows;
        // unsplit, "ab" would become part of the escape.
        writer.String("\xff\xfe"
                      "ab");
        writer.String("\xc0\xaf"
                      "ab");
        writer.String("caf\xc3\xa9");
        writer.EndArray();
    });
    // Two replacements for each bad pair: FF and FE never occur in UTF-8, C0 can't start a valid
    // sequence, and AF is then a continuation byte with no lead.
    EXPECT_EQ(text, "[\"" + fffd + fffd + "ab\",\"" + fffd + fffd + "ab\",\"caf\xc3\xa9\"]");
    EXPECT_TRUE(JsonDocument::Parse(text).IsValid());
}

} // namespace
} // namespace Platform
