#pragma once
// Texts of the logic: large amounts (metric suffixes or scientific notation), stopwatch times,
// short time-ago texts and a few number helpers. Numbers use the invariant form: a point as the
// decimal separator and a comma between groups of thousands.
//
// Two seams are filled in by the host once the logic's services exist:
// - the notation source answers the player's notation setting (0 metric, 1 scientific; any value
//   other than 1 counts as metric); without one every plain FormatCurrency call is metric;
// - the language source answers the localised text of a key with its parameters; without one the
//   key itself is the text.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/core/DateTime.hpp"

namespace QuorlinLogic {

class StringFormat {
public:
    // The notation setting's values.
    static constexpr int NOTATION_METRIC = 0;
    static constexpr int NOTATION_SCIENTIFIC = 1;
    // The number of suffixes; entry n stands for a factor of 1000 to the power n.
    static constexpr std::size_t SUFFIX_COUNT = 44;

    using NotationSource = std::function<int()>;
    using LanguageSource
        = std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)>;

    // An empty function restores the default (metric / the key as text).
    static void SetNotationSource(NotationSource source);
    static void SetLanguageSource(LanguageSource source);
    // The notation the plain FormatCurrency overloads use now.
    static int CurrentNotation();

    // "", "k", "m", "g", ... "zz".
    static const std::array<std::string_view, SUFFIX_COUNT>& Suffixes();

    // The text of an amount in the current notation, or in the given one.
    // Metric: below 1000 (negative values and not-a-number included) the value rounded to a whole
    // number ("NaN" for not a number); from 1000 on, the value divided by 1000 until it is below 1000,
    // with up to two decimals (half away from zero) and the suffix of the number of divisions
    // ("1.5k", "1.13k" for 1125); from 10^132 on, and for infinity, the scientific text.
    // Scientific: below 1000 the whole part ("999" for 999.9); from 1000 on one digit, one decimal
    // and the exponent ("1.5e3"). Not a number logs an error and gives "NaN"; infinities give
    // "Infinity" and "-Infinity".
    static std::string FormatCurrency(double value);
    static std::string FormatCurrency(double value, int notation);
    static std::string FormatJulesCurrency(double value) { return FormatCurrency(value); }
    static std::string FormatWattsCurrency(double value) { return FormatCurrency(value); }
    static std::string FormatPremiumCurrency(double value) { return FormatCurrency(value); }
    // "x" followed by the amount's text.
    static std::string FormatItemAmount(int amount);

    // A stopwatch text of the seconds (rounded to milliseconds): "mm:ss" of the minutes and seconds
    // parts when withoutHours (hours are dropped), else "hh:mm:ss" with the total whole hours.
    // Not a number counts as 0 and durations are held within about 29 000 years.
    static std::string Stoper(double timeLeft, bool withoutHours);

    // The value with group separators and five decimals, cut to two decimals by dropping the last
    // three characters. Not a number and infinities give "NaN", "Infinity" and "-Infinity".
    static std::string FormatFloatString(float value);
    // The value rounded to the number of decimals (0 to 15; others are held to that range), ties to
    // even, as the shortest text that reads back to the same number ("1E+15" from 10^15 on, "1E-05"
    // below 10^-4).
    static std::string Round(float value, int decimalPlaces);
    // The index of the n-th occurrence (n from 1) of the character, or -1 when there is none.
    static int GetNthIndex(std::string_view text, char character, int n);

    // How long ago (or ahead) a moment is, localised: "DAYS_SHORT" with ">30" beyond 30 whole days,
    // else "DAYS_SHORT" with the days, "HOURS_SHORT" with the hours, "MINS_SHORT" with the minutes,
    // or "LAST_ACTIVE_NOW". The timestamp form converts with Timer::UnixTimeStampToDateTime. The
    // moments measured are the server's (last activity, donations), so now is the server's clock
    // (Timer::ServerTimestamp, the device's until a server has answered): a device clock that runs
    // days off must not age a player who is online, as the presence lights say, by those days.
    static std::string TimeTillNowShort(double timestamp);
    static std::string TimeTillNowShort(LocalDateTime moment);
};

} // namespace QuorlinLogic
