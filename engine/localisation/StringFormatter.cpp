/*
 * Turns numbers, durations, dates, colours, scene paths and identifiers into display texts.
 * Currency amounts are written with suffixes or in scientific form, according to the notation
 * passed in or read from the game's settings, and suffixed amounts change to the scientific form
 * when the suffix table runs out. Percentages go through Round, which scales the value and then
 * writes its shortest text. Durations step down from symbols to a clock with hours and then to
 * minutes and seconds. The functions keep no state between calls apart from constant tables.
 */
#include "engine/localisation/StringFormatter.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/InnerSettings.hpp"
#include "engine/localisation/DateFormat.hpp"
#include "engine/localisation/DecimalText.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {
namespace {

using DecimalText::NonFinite;

// The value with up to `decimals` decimals, rounded half away from zero, trailing zeros of the
// fraction dropped (the custom formats "0" and "0.##").
std::string Fixed(double value, int decimals)
{
    // Uses the default rules: forty significant digits, trailing zeros dropped, no group
    // separators. With two decimals, 12.5 stays "12.5".
    return DecimalText::Fixed(value, decimals);
}

using DecimalText::ScientificPattern;

// Writes amounts below 1000 as whole numbers cut toward zero, so 999.9 gives "999". Negative
// amounts take this branch whatever their size: -5000 gives "-5000".
std::string Scientific(double value)
{
    if (std::isnan(value)) {
        Log::Error("the value is NaN");
        return NonFinite(value);
    }
    if (value < 1000) {
        // Truncated toward zero and held inside the 32-bit range.
        double whole = std::trunc(value);
        // Converting a double outside the range of int is undefined behaviour, and negative
        // amounts, even minus infinity, can be far below it.
        whole = std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
            static_cast<double>(std::numeric_limits<int>::max()));
        return std::to_string(static_cast<int>(whole));
    }
    return ScientificPattern(value);
}

std::string Metric(double value)
{
    // Written as a negation so that NaN enters here too and is answered by Fixed. Negative amounts
    // also stay whole numbers without a suffix.
    if (!(value >= 1000))
        return Fixed(value, 0);
    const std::size_t suffixCount = StringFormatter::CurrencySuffixes().size();
    // Counting stops at the end of the table, so an infinite amount ends the loop as well.
    std::size_t divisions = 0;
    double quotient = value;
    // The number of divisions is the index of the suffix. 1234567 is divided twice to 1.234567,
    // and index 2 gives "1.23m".
    while (quotient >= 1000 && divisions < suffixCount) {
        quotient /= 1000;
        ++divisions;
    }
    if (divisions < suffixCount)
        return Fixed(quotient, 2) + StringFormatter::CurrencySuffixes()[divisions];
    // The table is used up, so the original value is written, not the quotient. Infinity ends here
    // as well and reads "Infinity".
    return Scientific(value);
}

// The shortest text that reads back to the value, in the general layout: fixed, unless the
// exponent is below -5 or 15 and above ("1E+15", "1E-06").
std::string General(double value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // Covers negative zero too, which would otherwise keep its sign.
    if (value == 0.0)
        return "0";
    char buffer[64];
    // The scientific text is written first because its exponent chooses the layout: 123456 gives
    // "1.23456e+05", and exponent 5 leads to the fixed text "123456".
    auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, scientific.ptr);
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent < -5 || exponent >= 15) {
        text[e] = 'E';
        return text;
    }
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

// Each unit ends with a blank that separates it from the next; TimeWithSymbols removes the last
// one. Two hours read "2h " or "2 hours ", and zero takes the plural.
std::string Unit(long long amount, const char* shortSymbol, const char* longName, bool longSymbols)
{
    std::string text = std::to_string(amount);
    if (!longSymbols)
        return text + shortSymbol + " ";
    text += " ";
    text += longName;
    text += amount == 1 ? " " : "s ";
    return text;
}

bool IsUpperLatin(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The blanks are listed by hand, so the result does not depend on the C locale as std::isspace
// does.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

// The position is the number of divisions by 1000, so the order matters: inserting an entry shifts
// the suffix of all larger amounts.
const std::vector<std::string>& StringFormatter::CurrencySuffixes()
{
    static const std::vector<std::string> suffixes = {"", "k", "m", "g", "t", "p", "e", "aa", "ab", "bb", "bc", "cc",
        "cd", "dd", "de", "ee", "ef", "ff", "fg", "gg", "gh", "hh", "hi", "ii", "ij", "jj", "jl", "ll", "ln", "nn",
        "no", "oo", "op", "pp", "pr", "rr", "rs", "ss", "tt", "uu", "vv", "xx", "yy", "zz"};
    return suffixes;
}

std::string StringFormatter::Clock(int seconds)
{
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart in 32 bits. The sign is written separately, so -5 gives "-0:05".
    long long s = std::llabs(static_cast<long long>(seconds));
    long long rest = s % SEC_PER_MINUTE;
    std::string text = seconds < 0 ? "-" : "";
    text += std::to_string(s / SEC_PER_MINUTE) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
    return text;
}

// Leaves durations under an hour to Clock and writes longer ones with hours: 3725 gives "1:02:05".
std::string StringFormatter::Stopper(int totalSeconds)
{
    long long s = std::llabs(static_cast<long long>(totalSeconds));
    if (s < SEC_PER_HOUR)
        return Clock(totalSeconds);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld", totalSeconds < 0 ? "-" : "", s / SEC_PER_HOUR,
        (s % SEC_PER_HOUR) / SEC_PER_MINUTE, s % SEC_PER_MINUTE);
    return buffer;
}

std::string StringFormatter::TimeWithSymbols(
    int totalSeconds, bool rounded, bool forceSymbols, bool longSymbols, bool withoutMinutesAndSeconds)
{
    // The comparison is signed, so negative durations also use the clock layout unless symbols are
    // forced. Exactly one day still reads "24:00:00".
    if (totalSeconds <= SEC_PER_DAY && !forceSymbols)
        return Stopper(totalSeconds);
    const long long s = std::llabs(static_cast<long long>(totalSeconds));
    const long long days = s / SEC_PER_DAY;
    const long long r = s % SEC_PER_DAY;
    const long long hours = r / SEC_PER_HOUR;
    const long long minutes = (r % SEC_PER_HOUR) / SEC_PER_MINUTE;
    const long long seconds = s % SEC_PER_MINUTE;
    std::string text;
    if (days > 0)
        text += Unit(days, "d", "day", longSymbols);
    // Zero hours are written between days and minutes, so a day and five minutes read "1d 0h 5m"
    // when not rounded.
    if (hours > 0 || (days > 0 && minutes > 0))
        text += Unit(hours, "h", "hour", longSymbols);
    // Leaving out minutes and seconds applies from one hour upwards; a shorter duration would
    // otherwise have nothing to show. Rounding drops minutes beside days and seconds beside hours:
    // 93784 gives "1d 2h 3m 4s", or "1d 2h" rounded.
    if (s < SEC_PER_HOUR || !withoutMinutesAndSeconds) {
        if (!(days > 0 && rounded) && (minutes > 0 || hours > 0))
            text += Unit(minutes, "m", "minute", longSymbols);
        if (seconds > 0 && !(hours > 0 && rounded))
            text += Unit(seconds, "s", "second", longSymbols);
    }
    if (totalSeconds < 0)
        text.insert(0, "-");
    // For a forced duration of zero no unit was written; npos + 1 wraps to 0 and the empty text
    // stays empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The int is an offset from now, whereas the double overload takes an absolute timestamp. A
// timestamp passed as an int would therefore be added to the current time.
std::string StringFormatter::Date(int seconds, std::string_view format)
{
    return Date(Timer::UnixTimeStampToDateTime(std::floor(Timer::CleanTimestamp()) + seconds), format);
}

std::string StringFormatter::Date(double ts, std::string_view format)
{
    return Date(Timer::UnixTimeStampToDateTime(ts), format);
}

std::string StringFormatter::Date(DateTime date, std::string_view format)
{
    return DateFormat::Format(date, format);
}

std::string StringFormatter::FormatCurrency(double value)
{
    // Metric applies when there is no game master or it has no settings.
    CurrencyNotation notation = CurrencyNotation::Metric;
    if (GameMaster::IsInitialized()) {
        if (auto* settings = GameMaster::Settings())
            notation = settings->GetCurrencyNotation();
    }
    return FormatCurrency(value, notation);
}

std::string StringFormatter::FormatCurrency(double value, CurrencyNotation notation)
{
    return notation == CurrencyNotation::Scientific ? Scientific(value) : Metric(value);
}

std::string StringFormatter::Round(float value, int decimalPlaces)
{
    return Round(static_cast<double>(value), decimalPlaces);
}

std::string StringFormatter::Round(double value, int decimalPlaces)
{
    decimalPlaces = std::clamp(decimalPlaces, 0, 15);
    // Scaled, rounded to the nearest integer (ties to even) and scaled back; values that large
    // have no decimals left to round.
    if (std::fabs(value) < 1e16) {
        const double power = std::pow(10.0, decimalPlaces);
        // Ties go to the even digit in the default rounding mode, unlike in Fixed: 0.125 with two
        // decimals gives "0.12" here and "0.13" there.
        value = std::nearbyint(value * power) / power;
    }
    if (value == 0.0)
        value = 0.0; // no "-0"
    return General(value);
}

std::string StringFormatter::FormatToPercents(float value)
{
    // Multiplied as a float before Round widens it. Ties again go to even, so 0.125 gives "12%".
    const float scaled = value * 100.0f;
    return Round(scaled, 0) + "%";
}

std::string StringFormatter::FormatToPercents(double value)
{
    return Round(value * 100.0, 0) + "%";
}

// Subtracts the largest amount that still fits, and the pairs such as "CM" are entries of their
// own: 1994 becomes M, CM, XC, IV. Zero and negative numbers give an empty text.
std::string StringFormatter::ToRoman(int number)
{
    static const std::pair<int, const char*> numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
        {100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string text;
    for (const auto& [amount, letters] : numerals) {
        while (number >= amount) {
            text += letters;
            number -= amount;
        }
    }
    return text;
}

std::string StringFormatter::AddLeadingZeros(int number, int countOfCharactersToShow)
{
    if (countOfCharactersToShow <= 1) {
        Log::Warning("Current minimum count of numbers in string is 2 !");
        countOfCharactersToShow = 2;
    }
    long long magnitude = std::llabs(static_cast<long long>(number));
    std::string digits = std::to_string(magnitude);
    // The width counts digits without the sign, so -7 with width 3 gives "-007". It is capped at
    // 64, and longer numbers are not cut.
    const std::size_t width = static_cast<std::size_t>(std::min(countOfCharactersToShow, 64));
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

std::string StringFormatter::GetColorInHex(Color colour)
{
    auto byte = [](float channel) {
        // The negated test also sends NaN to 0, which must not reach the conversion to int. Larger
        // channels are held at 1, and 0.5 gives 127.5, rounded to 128 ("80").
        if (!(channel > 0.0f))
            return 0;
        return static_cast<int>(std::nearbyint(std::min(channel, 1.0f) * 255.0f));
    };
    char buffer[16];
    std::snprintf(
        buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(colour.R), byte(colour.G), byte(colour.B), byte(colour.A));
    return buffer;
}

std::string StringFormatter::TransformPath(const Platform::SceneObject* sceneObject)
{
    if (!sceneObject)
        return {};
    std::vector<const std::string*> names;
    // Climbs from the object to its root, so the names are collected in reverse and read backwards
    // below. Only pointers are kept, so the hierarchy must not change meanwhile.
    for (const Platform::Transform* at = &sceneObject->GetTransform(); at; at = at->Parent())
        names.push_back(&at->Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty())
            path += " -> ";
        path += **name;
    }
    return path;
}

std::string StringFormatter::SplitCamelCase(std::string_view text)
{
    std::string spaced;
    for (char c : text) {
        if (IsUpperLatin(c))
            spaced.push_back(' ');
        spaced.push_back(c);
    }
    // A leading capital has received a blank, which trimming removes along with blanks at the ends
    // of the input. Each capital is split off, so "HUDText" gives "H U D Text".
    return Trimmed(spaced);
}

std::string StringFormatter::UnderscoreCamelCase(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The first character gets no underscore: "PlayerName" gives "player_name".
        if (i > 0 && IsUpperLatin(c))
            result.push_back('_');
        result.push_back(IsUpperLatin(c) ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return result;
}

std::string StringFormatter::AlphanumericWithUnderscoreOnly(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || IsUpperLatin(c) || (c >= 'a' && c <= 'z') || c == '_')
            result.push_back(c);
    }
    return result;
}

std::string StringFormatter::TrimStart(std::string_view text, std::string_view prefix)
{
    // Removes the prefix at most once: "aab" without "a" is "ab".
    if (!prefix.empty() && text.starts_with(prefix))
        text.remove_prefix(prefix.size());
    return std::string(text);
}

std::string StringFormatter::TrimEnd(std::string_view text, std::string_view suffix)
{
    if (!suffix.empty() && text.ends_with(suffix))
        text.remove_suffix(suffix.size());
    return std::string(text);
}

// Reports whether the sign was removed, so that AddNegativeSign can put it back on the finished
// text. Negative zero and NaN stay unchanged and give false.
bool StringFormatter::MakeNonNegative(double& value)
{
    if (value < 0) {
        value = -value;
        return true;
    }
    return false;
}

bool StringFormatter::MakeNonNegative(long long& value)
{
    if (value < 0) {
        // The smallest value has no positive counterpart and negating it would overflow, so it
        // becomes the largest value, one less in magnitude.
        value = value == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -value;
        return true;
    }
    return false;
}

// Changes the given text in place and returns the same object, so calls can be chained.
std::string& StringFormatter::AddNegativeSign(bool negative, std::string& builder)
{
    if (negative)
        builder.insert(0, "-");
    return builder;
}

} // namespace Harrowby
