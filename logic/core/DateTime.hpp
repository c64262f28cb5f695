#pragma once
// Date-time values of the logic, with millisecond precision: a UTC moment, and a local wall-clock
// date-time that carries no zone (calendar arithmetic on it works on the wall-clock fields).
// Representable dates run from 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999.
#include <chrono>

namespace QuorlinLogic {

using UtcDateTime = std::chrono::sys_time<std::chrono::milliseconds>;
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The first and last representable moments, as milliseconds since 1970-01-01 00:00:00.
inline constexpr long long MIN_DATE_TIME_MS = -62135596800000LL;
inline constexpr long long MAX_DATE_TIME_MS = 253402300799999LL;

// A local date-time from calendar fields; fields out of range are normalised the way the calendar
// counts them (day 0 is the last day of the previous month, and so on).
inline LocalDateTime MakeLocalDateTime(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0)
{
    using namespace std::chrono;
    const local_days date{std::chrono::year{year} / std::chrono::month{1} / std::chrono::day{1}};
    const auto firstOfMonth = local_days{year_month_day{date} + months{month - 1}};
    return firstOfMonth + days{day - 1} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

// The same date-time with the result kept inside the representable range.
inline LocalDateTime ClampToRepresentable(LocalDateTime value)
{
    const long long ms = value.time_since_epoch().count();
    if (ms < MIN_DATE_TIME_MS)
        return LocalDateTime{std::chrono::milliseconds{MIN_DATE_TIME_MS}};
    if (ms > MAX_DATE_TIME_MS)
        return LocalDateTime{std::chrono::milliseconds{MAX_DATE_TIME_MS}};
    return value;
}

} // namespace QuorlinLogic
