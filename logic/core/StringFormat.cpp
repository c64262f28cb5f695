#include "logic/core/StringFormat.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/localisation/DecimalText.hpp"
#include "logic/core/DateTimeSpan.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

namespace {

constexpr std::array<std::string_view, StringFormat::SUFFIX_COUNT> SUFFIXES{"", "k", "m", "g", "t", "p", "e", "aa",
    "ab", "bb", "bc", "cc", "cd", "dd", "de", "ee", "ef", "ff", "fg", "gg", "gh", "hh", "hi", "ii", "ij", "jj", "jl",
    "ll", "ln", "nn", "no", "oo", "op", "pp", "pr", "rr", "rs", "ss", "tt", "uu", "vv", "xx", "yy", "zz"};

// Numbers are rounded from their first 15 significant decimal digits, as a decimal text of a
// double shows them.
constexpr int SIGNIFICANT_DIGITS = 15;

struct SeamState {
    StringFormat::NotationSource Notation;
    StringFormat::LanguageSource Language;
};

SeamState& Seams()
{
    static SeamState state;
    return state;
}

std::string Localise(const std::string& key, const std::vector<std::string>& parameters)
{
    const auto& language = Seams().Language;
    return language ? language(key, parameters) : key;
}

std::string NonFiniteText(double value)
{
    return Harrowby::DecimalText::NonFinite(value);
}

// The value with `decimals` decimals, rounded half away from zero from its first 15 significant
// digits; trailing zeros of the fraction dropped when `trimZeros` ("0.##"), kept otherwise
// ("0.00000"). A result of zero has no sign.
std::string FormatFixed(double value, int decimals, bool trimZeros, bool groupSeparators)
{
    return Harrowby::DecimalText::Fixed(value, decimals, {SIGNIFICANT_DIGITS, trimZeros, groupSeparators});
}

// The pattern "#.0e0" for a finite value of at least 1: one digit, one decimal, the exponent.
std::string FormatScientificPattern(double value)
{
    return Harrowby::DecimalText::ScientificPattern(value, SIGNIFICANT_DIGITS);
}

std::string FormatScientific(double value)
{
    if (std::isnan(value)) {
        LogicLog::Error("the value is NaN");
        return NonFiniteText(value);
    }
    if (value < 1000)
        return FormatFixed(std::trunc(value), 0, true, false);
    if (std::isinf(value))
        return NonFiniteText(value);
    return FormatScientificPattern(value);
}

std::string FormatMetric(double value)
{
    if (!(value >= 1000))
        return FormatFixed(value, 0, true, false);
    // Counting stops at the end of the suffix list: past it the scientific form takes over, so the
    // result is the same for every finite value and an infinite one ends the loop too.
    std::size_t divisions = 0;
    double quotient = value;
    while (quotient >= 1000 && divisions < StringFormat::SUFFIX_COUNT) {
        quotient /= 1000;
        ++divisions;
    }
    if (divisions < StringFormat::SUFFIX_COUNT)
        return FormatFixed(quotient, 2, true, false) + std::string(SUFFIXES[divisions]);
    return FormatScientific(value);
}

std::string TwoDigits(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2lld", value);
    return buffer;
}

// The shortest text that reads back to the value, laid out like a general number text: fixed
// unless the exponent is below -4 or beyond the digits shown (and at least 15).
std::string ShortestText(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0)
        return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits.push_back(text[i]);
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int digitCount = static_cast<int>(digits.size());
    const int scale = exponent + 1; // digits before the decimal point

    std::string out = value < 0 ? "-" : "";
    if (scale > std::max(digitCount, SIGNIFICANT_DIGITS) || scale < -3) {
        out += digits.substr(0, 1);
        if (digitCount > 1)
            out += "." + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exponentText;
    }
    if (scale <= 0)
        return out + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    if (scale >= digitCount)
        return out + digits + std::string(static_cast<std::size_t>(scale - digitCount), '0');
    return out + digits.substr(0, static_cast<std::size_t>(scale)) + "."
        + digits.substr(static_cast<std::size_t>(scale));
}

} // namespace

void StringFormat::SetNotationSource(NotationSource source)
{
    Seams().Notation = std::move(source);
}

void StringFormat::SetLanguageSource(LanguageSource source)
{
    Seams().Language = std::move(source);
}

int StringFormat::CurrentNotation()
{
    const auto& notation = Seams().Notation;
    return notation ? notation() : NOTATION_METRIC;
}

const std::array<std::string_view, StringFormat::SUFFIX_COUNT>& StringFormat::Suffixes()
{
    return SUFFIXES;
}

std::string StringFormat::FormatCurrency(double value)
{
    return FormatCurrency(value, CurrentNotation());
}

std::string StringFormat::FormatCurrency(double value, int notation)
{
    return notation == NOTATION_SCIENTIFIC ? FormatScientific(value) : FormatMetric(value);
}

std::string StringFormat::FormatItemAmount(int amount)
{
    return "x" + FormatCurrency(amount);
}

std::string StringFormat::Stoper(double timeLeft, bool withoutHours)
{
    // About 29 000 years either way: the whole hours and milliseconds stay far inside 64 bits.
    constexpr double LIMIT_SECONDS = 922337203685.0;
    const double seconds = std::isnan(timeLeft) ? 0.0 : std::clamp(timeLeft, -LIMIT_SECONDS, LIMIT_SECONDS);
    const long long totalMs = std::llround(seconds * 1000.0);
    const long long minutesPart = totalMs / 60000 % 60;
    const long long secondsPart = totalMs / 1000 % 60;
    if (withoutHours)
        return TwoDigits(minutesPart) + ":" + TwoDigits(secondsPart);
    return TwoDigits(totalMs / 3600000) + ":" + TwoDigits(minutesPart) + ":" + TwoDigits(secondsPart);
}

std::string StringFormat::FormatFloatString(float value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    std::string text = FormatFixed(value, 5, false, true);
    text.resize(text.size() - 3);
    return text;
}

std::string StringFormat::Round(float value, int decimalPlaces)
{
    const int places = std::clamp(decimalPlaces, 0, 15);
    if (places != decimalPlaces)
        LogicLog::Warning("Round: decimal places out of 0..15, using " + std::to_string(places));
    double rounded = value;
    if (std::fabs(rounded) < 1e16) {
        const double power = std::pow(10.0, places);
        rounded = std::nearbyint(rounded * power) / power;
    }
    return ShortestText(rounded);
}

int StringFormat::GetNthIndex(std::string_view text, char character, int n)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == character && ++count == n)
            return static_cast<int>(i);
    }
    return -1;
}

std::string StringFormat::TimeTillNowShort(double timestamp)
{
    return TimeTillNowShort(Timer::UnixTimeStampToDateTime(timestamp));
}

std::string StringFormat::TimeTillNowShort(LocalDateTime moment)
{
    const LocalDateTime now = Timer::UnixTimeStampToDateTime(Timer::ServerTimestamp());
    const LocalDateTime then = ClampToRepresentable(moment);
    const long long wholeDays = std::llabs((now - then).count()) / 86400000;
    const DateTimeSpan span = DateTimeSpan::CompareDates(then, now);
    if (wholeDays > 30)
        return Localise("DAYS_SHORT", {">30"});
    if (wholeDays > 0)
        return Localise("DAYS_SHORT", {std::to_string(wholeDays)});
    if (span.Hours() > 0)
        return Localise("HOURS_SHORT", {std::to_string(span.Hours())});
    if (span.Minutes() > 0)
        return Localise("MINS_SHORT", {std::to_string(span.Minutes())});
    return Localise("LAST_ACTIVE_NOW", {});
}

} // namespace QuorlinLogic
