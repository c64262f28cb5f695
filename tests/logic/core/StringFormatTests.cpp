#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogicClockFixture.hpp"
#include "platform/log/LogSink.hpp"
#include "support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
const double NOT_A_NUMBER = std::nan("");

// Shared by the metric and the scientific table, so the two notations can be compared case by
// case.
struct AmountCase {
    double Value;
    const char* Expected;
};

// Below 1000 an amount is rounded to a whole number; above, it is scaled by thousands and shown
// with up to two decimals, trailing zeros dropped. So 2346000 is 2.346 million and becomes 2.35m.
// Negative amounts get no suffix, and -0.4 loses its sign with its value. 1.5e131 is 150 times
// 1000^43, the last step with a suffix.
TEST(LogicStringFormat, MetricAmounts)
{
    const AmountCase cases[] = {
        {0.0, "0"},
        {0.4, "0"},
        {0.5, "1"},
        {-0.4, "0"},
        {-5000.0, "-5000"},
        {999.4, "999"},
        {999.5, "1000"}, // rounded below the first suffix
        {1000.0, "1k"},
        {1125.0, "1.13k"}, // half away from zero
        {1500.0, "1.5k"},
        {2346000.0, "2.35m"},
        {999994000.0, "999.99m"},
        {1e9, "1g"},
        {1e15, "1p"},
        {1e18, "1e"},
        {1e21, "1aa"},
        {1.5e131, "150zz"}, // the last suffix
        {1e132, "1.0e132"}, // beyond the suffixes: scientific
        {DBL_MAX, "1.8e308"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
        {NOT_A_NUMBER, "NaN"},
        {-1e20, "-100000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.Value);
        EXPECT_EQ(StringFormat::FormatCurrency(c.Value, StringFormat::NOTATION_METRIC), c.Expected);
    }
}

// Below 1000 the fraction is cut toward zero, unlike in metric: 999.9 gives 999 and -2.5 gives -2.
// From 1000 on there is one decimal, and rounding may carry into the exponent: 9960 is 9.96e3,
// which would round to 10.0e3 and is written 1.0e4.
TEST(LogicStringFormat, ScientificAmounts)
{
    const AmountCase cases[] = {
        {0.0, "0"},
        {12.0, "12"},
        {999.9, "999"},
        {-2.5, "-2"},
        {-5000.0, "-5000"},
        {1000.0, "1.0e3"},
        {1500.0, "1.5e3"},
        {1250.0, "1.3e3"},
        {12345.0, "1.2e4"},
        {9960.0, "1.0e4"},
        {1e132, "1.0e132"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.Value);
        EXPECT_EQ(StringFormat::FormatCurrency(c.Value, StringFormat::NOTATION_SCIENTIFIC), c.Expected);
    }
}

TEST(LogicStringFormat, NotANumberInScientificNotationLogsAndStillFormats)
{
    ::Testing::LogCapture errors;
    EXPECT_EQ(StringFormat::FormatCurrency(NOT_A_NUMBER, StringFormat::NOTATION_SCIENTIFIC), "NaN");
    // The whole list is compared, so exactly one error is expected for the call.
    EXPECT_EQ(errors.Lines(Platform::LogLevel::Error), (std::vector<std::string>{"the value is NaN"}));
}

// Starts with no source, where metric applies, then switches the notation while the same source
// stays installed.
TEST(LogicStringFormat, PlainOverloadsFollowTheNotationSetting)
{
    EXPECT_EQ(StringFormat::CurrentNotation(), StringFormat::NOTATION_METRIC);
    EXPECT_EQ(StringFormat::FormatCurrency(1500.0), "1.5k");

    int notation = StringFormat::NOTATION_SCIENTIFIC;
    // Captures the variable by reference, so later assignments to it take effect at the next call
    // without installing the source again.
    StringFormat::SetNotationSource([&notation] { return notation; });
    EXPECT_EQ(StringFormat::FormatCurrency(1500.0), "1.5e3");
    EXPECT_EQ(StringFormat::FormatJulesCurrency(1500.0), "1.5e3");
    EXPECT_EQ(StringFormat::FormatWattsCurrency(1500.0), "1.5e3");
    EXPECT_EQ(StringFormat::FormatPremiumCurrency(1500.0), "1.5e3");
    EXPECT_EQ(StringFormat::FormatItemAmount(2500), "x2.5e3");

    notation = 7; // anything but scientific is metric
    EXPECT_EQ(StringFormat::FormatCurrency(1500.0), "1.5k");
    notation = StringFormat::NOTATION_METRIC;
    EXPECT_EQ(StringFormat::FormatItemAmount(2500), "x2.5k");

    // Removes the source before the local it refers to goes out of scope; later tests would
    // otherwise call into a dead variable.
    StringFormat::SetNotationSource(nullptr);
    EXPECT_EQ(StringFormat::FormatCurrency(1500.0), "1.5k");
}

// The index is the power of 1000: 1 is k, 7 is aa for 1e21, and 43 is zz for 1e129. That is why
// 1e132, index 44, falls back to scientific form in the metric table.
TEST(LogicStringFormat, SuffixListRunsFromEmptyToZz)
{
    const auto& suffixes = StringFormat::Suffixes();
    // Asserted because the lines below index into the list.
    ASSERT_EQ(suffixes.size(), 44u);
    EXPECT_EQ(suffixes.front(), "");
    EXPECT_EQ(suffixes[1], "k");
    EXPECT_EQ(suffixes[7], "aa");
    EXPECT_EQ(suffixes.back(), "zz");
}

// Hours are totals and never turn into days: 360000 s gives 100. Without hours they are dropped,
// not added to the minutes, so 3700 s, which is 1 h 1 min 40 s, reads 01:40. A negative time
// carries the sign on each part, NaN counts as zero, and infinity is held to a largest finite
// span.
TEST(LogicStringFormat, Stopwatch)
{
    struct Case {
        double Seconds;
        bool WithoutHours;
        const char* Expected;
    };
    const Case cases[] = {
        {59.4, true, "00:59"},
        {3600.0, false, "01:00:00"},
        {3700.0, true, "01:40"}, // hours dropped
        {360000.0, false, "100:00:00"}, // total hours
        {59.9996, true, "01:00"}, // rounded to milliseconds first
        {0.0, false, "00:00:00"},
        {-65.0, true, "-01:-05"},
        {NOT_A_NUMBER, false, "00:00:00"},
        {INF, false, "256204778:48:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Seconds << " s, without hours " << c.WithoutHours);
        EXPECT_EQ(StringFormat::Stoper(c.Seconds, c.WithoutHours), c.Expected);
    }
}

// Covers three helpers with different rules: one cuts to two decimals and groups thousands, one
// rounds ties to even without padding zeros, and one searches for the nth separator.
TEST(LogicStringFormat, NumberHelpers)
{
    EXPECT_EQ(StringFormat::FormatFloatString(1234.5f), "1,234.50");
    EXPECT_EQ(StringFormat::FormatFloatString(-0.129f), "-0.12"); // cut, not rounded
    EXPECT_EQ(StringFormat::FormatFloatString(1234567.0f), "1,234,567.00");
    EXPECT_EQ(StringFormat::FormatFloatString(std::numeric_limits<float>::quiet_NaN()), "NaN");

    EXPECT_EQ(StringFormat::Round(2.5f, 0), "2"); // ties to even
    EXPECT_EQ(StringFormat::Round(3.5f, 0), "4");
    // 0.125 is exact in binary, so this is a true tie and goes to the even digit 2.
    EXPECT_EQ(StringFormat::Round(0.125f, 2), "0.12");
    EXPECT_EQ(StringFormat::Round(1.25f, 1), "1.2");
    EXPECT_EQ(StringFormat::Round(12.0f, 3), "12");
    // The float nearest to 1e20 is slightly larger, and the text shows its digits at double
    // precision.
    EXPECT_EQ(StringFormat::Round(1e20f, 2), "1.0000000200408773E+20");
    EXPECT_EQ(StringFormat::Round(0.00001f, 5), "1E-05");
    // With the places held to 0, 0.5 is a tie between 0 and 1 and goes to the even 0.
    EXPECT_EQ(StringFormat::Round(0.5f, -3), "0"); // places held to 0..15

    // The count starts at 1 and the returned position at 0. Too few separators, an empty text or a
    // count of 0 all give -1.
    EXPECT_EQ(StringFormat::GetNthIndex("a.b.c", '.', 1), 1);
    EXPECT_EQ(StringFormat::GetNthIndex("a.b.c", '.', 2), 3);
    EXPECT_EQ(StringFormat::GetNthIndex("a.b.c", '.', 3), -1);
    EXPECT_EQ(StringFormat::GetNthIndex("", '.', 1), -1);
    EXPECT_EQ(StringFormat::GetNthIndex("a.b", '.', 0), -1);
}

class LogicTimeAgo : public Testing::LogicClockFixture {
protected:
    std::vector<std::string> Requests;

    void SetUp() override
    {
        // The base set-up comes first, so that the zone and the language source below are applied
        // on top of it.
        LogicClockFixture::SetUp();
        UseZone("UTC0");
        // Returns the key and its parameters in angle brackets, so the expected texts show which
        // key was asked for and with what number, independent of any translation.
        StringFormat::SetLanguageSource([this](const std::string& key, const std::vector<std::string>& parameters) {
            std::string text = key;
            for (const auto& p : parameters)
                text += " " + p;
            Requests.push_back(text);
            return "<" + text + ">";
        });
    }
};

// The largest whole unit is shown and the rest cut: 5 h and 59 s gives 5 hours. Up to 30 whole
// days are counted, from 31 on the text is >30, and under a minute there is no number. A future
// moment is treated by its distance alone.
TEST_F(LogicTimeAgo, ShortTexts)
{
    struct Case {
        double SecondsAgo;
        const char* Expected;
    };
    const Case cases[] = {
        {45 * 86400.0, "<DAYS_SHORT >30>"},
        {31 * 86400.0, "<DAYS_SHORT >30>"},
        {30 * 86400.0 + 5, "<DAYS_SHORT 30>"},
        {3 * 86400.0 + 7200, "<DAYS_SHORT 3>"},
        {5 * 3600.0 + 59, "<HOURS_SHORT 5>"},
        {90.0, "<MINS_SHORT 1>"},
        {20.0, "<LAST_ACTIVE_NOW>"},
        {0.0, "<LAST_ACTIVE_NOW>"},
        {-2 * 3600.0 - 30, "<HOURS_SHORT 2>"}, // two hours ahead
        {-40 * 86400.0, "<DAYS_SHORT >30>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.SecondsAgo << " s ago");
        // Subtracting puts positive values in the past and negative ones ahead of the clock.
        EXPECT_EQ(StringFormat::TimeTillNowShort(Now - c.SecondsAgo), c.Expected);
    }
}

TEST_F(LogicTimeAgo, DateFormAndMillisecondTimestamps)
{
    EXPECT_EQ(StringFormat::TimeTillNowShort(Timer::UnixTimeStampToDateTime(Now - 7200)), "<HOURS_SHORT 2>");
    // The product is far beyond the largest value taken as seconds, so it is read as milliseconds
    // and gives 600 s, or 10 minutes.
    EXPECT_EQ(StringFormat::TimeTillNowShort((Now - 600) * 1000.0), "<MINS_SHORT 10>");
}

TEST_F(LogicTimeAgo, ServerMomentsAreMeasuredOnTheServersClock)
{
    // The device runs sixteen days ahead of the server; a server moment five minutes old reads so.
    Timer::UpdateServerTimestamp(Now - 16 * 86400.0);
    // The server's present is Now minus 16 days, so this moment lies 300 s before it. Measured on
    // the device clock it would read 16 days.
    EXPECT_EQ(StringFormat::TimeTillNowShort(Now - 16 * 86400.0 - 300), "<MINS_SHORT 5>");
    EXPECT_EQ(StringFormat::TimeTillNowShort(Now), "<DAYS_SHORT 16>") << "a device moment is ahead by the offset";
}

// With no language source the parameter is lost as well: the text is the bare key, without the 1
// for one minute.
TEST_F(LogicTimeAgo, WithoutALanguageTheKeyIsTheText)
{
    StringFormat::SetLanguageSource(nullptr);
    EXPECT_EQ(StringFormat::TimeTillNowShort(Now - 90.0), "MINS_SHORT");
}

} // namespace
} // namespace QuorlinLogic
