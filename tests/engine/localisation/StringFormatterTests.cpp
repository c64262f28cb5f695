// The formatting examples of the library's text formatter, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using Platform::LogLevel;

// One call of TimeWithSymbols. The rows are filled by position and four flags are plain bools, so
// a reordered field would still compile and change their meaning.
struct DurationCase {
    int Seconds;
    bool Rounded, Force, Long, WithoutMinutes;
    std::string Expected;
};

TEST(StringFormatterTest, DurationTexts)
{
    EXPECT_EQ(StringFormatter::Clock(65), "1:05");
    // Clock never moves on to hours: 3700 is 61 minutes and 40 seconds. Stopper does, and leaves
    // the hour out below 3600.
    EXPECT_EQ(StringFormatter::Clock(3700), "61:40");
    EXPECT_EQ(StringFormatter::Clock(-65), "-1:05");
    EXPECT_EQ(StringFormatter::Clock(0), "0:00");
    EXPECT_EQ(StringFormatter::Stopper(3725), "1:02:05");
    EXPECT_EQ(StringFormatter::Stopper(-3725), "-1:02:05");
    EXPECT_EQ(StringFormatter::Stopper(3599), "59:59");
    EXPECT_EQ(StringFormatter::Stopper(360000), "100:00:00");
    // The lowest int has no positive counterpart, so it cannot simply be negated first. Its size,
    // 2147483648, is 35791394 minutes and 8 seconds.
    EXPECT_EQ(StringFormatter::Clock(std::numeric_limits<int>::min()), "-35791394:08");

    // 90061 is one day, hour, minute and second. Unless forced, exactly 86400 and negative values
    // use the clock form. Rounding keeps the two leading units. Without minutes, 7325 is cut to
    // "2h", but 125 has no hours and keeps "2m 5s". A zero between two units stays, as in "1d 0h
    // 2m" for 86520.
    const std::vector<DurationCase> cases = {
        {90061, false, false, false, false, "1d 1h 1m 1s"},
        {90061, false, false, true, false, "1 day 1 hour 1 minute 1 second"},
        {90061, true, false, false, false, "1d 1h"},
        {180000, false, false, false, false, "2d 2h 0m"},
        {180000, false, false, true, false, "2 days 2 hours 0 minutes"},
        {180000, true, false, false, false, "2d 2h"},
        {86400, false, false, false, false, "24:00:00"},
        {86400, false, true, false, false, "1d"},
        {86520, false, true, false, false, "1d 0h 2m"},
        {3605, false, true, false, false, "1h 0m 5s"},
        {3605, true, true, false, false, "1h 0m"},
        {7325, false, true, false, true, "2h"},
        {125, false, true, false, true, "2m 5s"},
        {-90061, false, false, false, false, "-25:01:01"},
        {-90061, false, true, false, false, "-1d 1h 1m 1s"},
        {61, false, true, true, false, "1 minute 1 second"},
        {122, false, true, true, false, "2 minutes 2 seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringFormatter::TimeWithSymbols(c.Seconds, c.Rounded, c.Force, c.Long, c.WithoutMinutes), c.Expected)
            << c.Seconds;
}

TEST(StringFormatterTest, CurrencyInBothNotations)
{
    // The suffix is picked before rounding, so 999999 becomes 999.999 and then "1000k", not "1m".
    // Negative amounts get no suffix, and -0.3 loses its sign on reaching zero. The last suffix,
    // zz, stands for 1000 to the power 43; 5e132 lies beyond it and turns to exponent form.
    const std::vector<std::pair<double, std::string>> metric = {
        {999, "999"},
        {999.5, "1000"},
        {0.4, "0"},
        {-0.3, "0"},
        {1000, "1k"},
        {1234, "1.23k"},
        {1235, "1.24k"}, // the exact half rounds away from zero
        {1500, "1.5k"},
        {999999, "1000k"},
        {1000000, "1m"},
        {1e21, "1aa"},
        {-1234567, "-1234567"},
        {2e129, "2zz"},
        {5e132, "5.0e132"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& [value, expected] : metric)
        EXPECT_EQ(StringFormatter::FormatCurrency(value, CurrencyNotation::Metric), expected) << value;

    // Below 1000 the fraction is cut, so 999.9 gives 999 where metric would round. The mantissa of
    // 99999 rounds from 9.9999 to 10.0 and is carried into the exponent. The large negative value
    // ends at the lowest 32-bit integer.
    const std::vector<std::pair<double, std::string>> scientific = {
        {999.9, "999"},
        {-999.9, "-999"},
        {1000, "1.0e3"},
        {12345, "1.2e4"},
        {99999, "1.0e5"},
        {-1e20, "-2147483648"},
    };
    for (const auto& [value, expected] : scientific)
        EXPECT_EQ(StringFormatter::FormatCurrency(value, CurrencyNotation::Scientific), expected) << value;
    EXPECT_EQ(StringFormatter::CurrencySuffixes().size(), 44u);

    // The capture starts here, so it has to exist before the call whose error it checks.
    Testing::CoreLogCapture capture;
    EXPECT_EQ(StringFormatter::FormatCurrency(std::nan(""), CurrencyNotation::Scientific), "NaN");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the value is NaN"));
    // Without a game master the notation is metric.
    EXPECT_EQ(StringFormatter::FormatCurrency(1500), "1.5k");
}

TEST(StringFormatterTest, NumbersPercentsAndNumerals)
{
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike the metric currency texts,
    // which round them away from zero.
    EXPECT_EQ(StringFormatter::Round(2.5, 0), "2");
    EXPECT_EQ(StringFormatter::Round(3.5, 0), "4");
    EXPECT_EQ(StringFormatter::Round(1.23456, 2), "1.23");
    EXPECT_EQ(StringFormatter::Round(-0.4, 0), "0");
    EXPECT_EQ(StringFormatter::Round(1e20, 2), "1E+20");
    // The digit count is an upper limit: trailing zeros are not filled in.
    EXPECT_EQ(StringFormatter::Round(0.1f, 3), "0.1");
    EXPECT_EQ(StringFormatter::FormatToPercents(0.5f), "50%");
    // 12.5 percent is an exact half and again goes to the even 12.
    EXPECT_EQ(StringFormatter::FormatToPercents(0.125), "12%");
    EXPECT_EQ(StringFormatter::FormatToPercents(1.0), "100%");

    EXPECT_EQ(StringFormatter::ToRoman(0), "");
    EXPECT_EQ(StringFormatter::ToRoman(-4), "");
    EXPECT_EQ(StringFormatter::ToRoman(1994), "MCMXCIV");
    // There is no numeral above M, so 4000 repeats it instead of using a subtractive pair.
    EXPECT_EQ(StringFormatter::ToRoman(4000), "MMMM");

    Testing::CoreLogCapture capture;
    // A width of 1 is raised to 2, with a warning, which is why the result has a zero.
    EXPECT_EQ(StringFormatter::AddLeadingZeros(5, 1), "05");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Current minimum count of numbers in string is 2 !"));
    EXPECT_EQ(StringFormatter::AddLeadingZeros(7, 3), "007");
    EXPECT_EQ(StringFormatter::AddLeadingZeros(1234, 2), "1234");
    // The width counts digits only; the minus sign comes on top.
    EXPECT_EQ(StringFormatter::AddLeadingZeros(-5, 3), "-005");

    // The order is red, green, blue, alpha: 0.30196 times 255 is 77, or 4D, and 0.0902 gives 23,
    // or 17.
    EXPECT_EQ(StringFormatter::GetColorInHex(Color(0.0f, 0.30196f, 0.0902f, 1.0f)), "#004D17FF");
    // Channels are clamped to 0 and 1 first, so 2 becomes FF and -1 becomes 00; 127.5 rounds up to
    // 80.
    EXPECT_EQ(StringFormatter::GetColorInHex(Color(2.0f, -1.0f, 0.5f, 0.0f)), "#FF008000");
}

TEST(StringFormatterTest, DatesInTheInvariantCulture)
{
    using namespace std::chrono;
    // The one-digit day and month reveal padding, the afternoon hour separates hh from HH, and 45
    // ms has to print as 045.
    DateTime date = local_days{2024y / March / 5} + 14h + 7min + 9s + 45ms;
    // A single letter is a standard format, so "d" alone is the whole short date, while inside a
    // longer pattern it is the day number. Quotes and the backslash keep letters literal. An empty
    // format gives date and time.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dd.MM.yyyy HH:mm", "05.03.2024 14:07"},
        {"d/M/yy", "5/3/24"},
        {"dddd, MMMM d", "Tuesday, March 5"},
        {"ddd MMM", "Tue Mar"},
        {"hh:mm:ss tt", "02:07:09 PM"},
        {"HH:mm:ss.fff", "14:07:09.045"},
        {"'at' H\\h", "at 14h"},
        {"d", "03/05/2024"},
        {"T", "14:07:09"},
        {"", "03/05/2024 14:07:09"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(StringFormatter::Date(date, format), expected) << format;
}

TEST(StringFormatterTest, StringUtilities)
{
    EXPECT_EQ(StringFormatter::SplitCamelCase("MainMenuPanel"), "Main Menu Panel");
    EXPECT_EQ(StringFormatter::SplitCamelCase("already spaced"), "already spaced");
    EXPECT_EQ(StringFormatter::UnderscoreCamelCase("MainMenuPanel"), "main_menu_panel");
    EXPECT_EQ(StringFormatter::UnderscoreCamelCase("gsCurrency"), "gs_currency");
    EXPECT_EQ(StringFormatter::AlphanumericWithUnderscoreOnly("a-b_c d!9"), "ab_cd9");
    EXPECT_EQ(StringFormatter::TrimStart("prefix_name", "prefix_"), "name");
    EXPECT_EQ(StringFormatter::TrimStart("name", "prefix_"), "name");
    // Only one trailing match is removed, even when the rest ends the same way.
    EXPECT_EQ(StringFormatter::TrimEnd("name.json.json", ".json"), "name.json");

    double value = -2.5;
    // The value is changed in place and the result says whether it had to be, so the second call
    // returns false.
    EXPECT_TRUE(StringFormatter::MakeNonNegative(value));
    EXPECT_EQ(value, 2.5);
    EXPECT_FALSE(StringFormatter::MakeNonNegative(value));
    std::string builder = "12";
    EXPECT_EQ(StringFormatter::AddNegativeSign(true, builder), "-12");
    // The sign was written into the builder by the call before, so false adds nothing but still
    // returns "-12".
    EXPECT_EQ(StringFormatter::AddNegativeSign(false, builder), "-12");

    Platform::FrameHost host;
    auto* root = host.CreateObject("Canvas");
    auto* panel = host.CreateObject("Panel", &root->GetTransform());
    auto* button = host.CreateObject("Button", &panel->GetTransform());
    // The path runs from the topmost parent down to the given object, and a null object gives an
    // empty path.
    EXPECT_EQ(StringFormatter::TransformPath(button), "Canvas -> Panel -> Button");
    EXPECT_EQ(StringFormatter::TransformPath(nullptr), "");
}

} // namespace
} // namespace Harrowby
