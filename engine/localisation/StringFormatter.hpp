#pragma once
// The shared text formatting of the library: clock texts, durations with unit symbols, dates,
// big amounts with metric suffixes or in scientific notation, percents, Roman numerals and a few
// string utilities. Numbers are written in the invariant culture. Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/CurrencyNotation.hpp"
#include "engine/data/Timer.hpp"
#include "engine/tweens/Color.hpp"

namespace Platform {
class SceneObject;
}

namespace Harrowby {

class StringFormatter {
public:
    static constexpr int SEC_PER_MINUTE = 60;
    static constexpr int SEC_PER_HOUR = 3600;
    static constexpr int SEC_PER_DAY = 86400;

    // The 44 metric suffixes, index = number of divisions by 1000: "", "k", "m", "g", "t", "p",
    // "e", "aa", "ab", "bb", ... "zz".
    static const std::vector<std::string>& CurrencySuffixes();

    // Whole minutes (not wrapped at hours), ":" and two-digit seconds: 65 gives "1:05", 3700 "61:40".
    static std::string Clock(int seconds);
    // Clock below an hour, else hours (not wrapped at days):minutes:seconds: 3725 gives "1:02:05".
    static std::string Stopper(int totalSeconds);
    // Stopper up to a day unless forceSymbols; else days, hours, minutes and seconds with symbols
    // ("1d 1h 1m 1s", long form "1 day 1 hour 1 minute 1 second"). `rounded` drops minutes next to
    // days and seconds next to hours; withoutMinutesAndSeconds drops both from an hour on.
    static std::string TimeWithSymbols(int totalSeconds, bool rounded = false, bool forceSymbols = false,
        bool longSymbols = false, bool withoutMinutesAndSeconds = false);

    // The local time now plus the seconds, in the format (see DateFormat).
    static std::string Date(int seconds, std::string_view format);
    // A Unix timestamp in local time (Timer::UnixTimeStampToDateTime), in the format.
    static std::string Date(double ts, std::string_view format);
    static std::string Date(DateTime date, std::string_view format);

    // A big amount in the notation chosen in the engine's inner settings (metric without a game master).
    static std::string FormatCurrency(double value);
    // Metric: below 1000 as a whole number; else divided by 1000 until below 1000, with up to two
    // decimals and the suffix of the division count (999999 gives "1000k"); from 44 divisions on,
    // scientific. Scientific: below 1000 the whole part; else "1.2e4" for 12345.
    static std::string FormatCurrency(double value, CurrencyNotation notation);

    // The value rounded to the decimals (0 to 15, ties to even) in the shortest text that reads back.
    static std::string Round(float value, int decimalPlaces);
    static std::string Round(double value, int decimalPlaces);
    // Round(value * 100, 0) followed by "%" (the float form multiplies in single precision).
    static std::string FormatToPercents(float value);
    static std::string FormatToPercents(double value);

    // Roman numerals with no upper bound (4000 gives "MMMM"); empty for 0 or less.
    static std::string ToRoman(int number);
    // The number padded with "0" to the width (after its sign); a width of 1 or less logs a
    // warning and uses 2.
    static std::string AddLeadingZeros(int number, int countOfCharactersToShow);
    // "#RRGGBBAA", each channel clamped to 0..1 and scaled to a byte.
    static std::string GetColorInHex(Color colour);
    // The names from the root down to the object, joined by " -> " (empty for none).
    static std::string TransformPath(const Platform::SceneObject* sceneObject);

    // A blank before every upper-case Latin letter, then trimmed: "MainMenu" gives "Main Menu".
    static std::string SplitCamelCase(std::string_view text);
    // An underscore before every upper-case Latin letter but the first character, then lower case.
    static std::string UnderscoreCamelCase(std::string_view text);
    // Only 0-9, A-Z, a-z and "_" kept.
    static std::string AlphanumericWithUnderscoreOnly(std::string_view text);
    // The text without the prefix (or suffix) once when it starts (or ends) with it.
    static std::string TrimStart(std::string_view text, std::string_view prefix);
    static std::string TrimEnd(std::string_view text, std::string_view suffix);

    // A negative value becomes its absolute value and true is answered; else false.
    static bool MakeNonNegative(double& value);
    static bool MakeNonNegative(long long& value);
    // Puts "-" at the start of the builder when `negative`, and answers the builder.
    static std::string& AddNegativeSign(bool negative, std::string& builder);
};

} // namespace Harrowby
