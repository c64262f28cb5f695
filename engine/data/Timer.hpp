#pragma once
// The engine clock: Unix time in seconds (doubles) from the device clock, the server clock as the
// device clock plus the learned offset, the start of the current UTC day, countdowns and date
// conversions. The device clock is injectable: the client's root points it at the frame host's UTC
// clock, and the logic clock (QuorlinLogic::Timer) reads the device time and the offset from here
// unless a test gives it its own source, so both layers keep one time.
#include <chrono>
#include <functional>

namespace Harrowby {

// Wall-clock date and time fields (millisecond precision) without a zone; DateTimeKind tells how
// they were meant.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

enum class DateTimeKind {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class Timer {
public:
    using ClockSource = std::function<double()>; // seconds since the Unix epoch (UTC)

    // An empty function restores the system clock.
    static void SetClockSource(ClockSource source);
    // The system clock and offset 0, as at process start.
    static void Reset();

    // The device's current UTC time.
    static double CleanTimestamp();
    // Learns the server's offset: `serverTimestamp` minus CleanTimestamp. Not finite: ignored.
    static void UpdateServerTimestamp(double serverTimestamp);
    // Sets the offset itself (the logic clock keeps its offset here, so both clocks share one).
    // Not finite: ignored.
    static void SetServerDifference(double difference);
    static double ServerDifference();
    // CleanTimestamp plus the server offset.
    static double ServerTimestamp();
    // 00:00 UTC of the device's current UTC date, plus the server offset.
    static double DayTimestamp();
    // DayTimestamp + 86400 - CleanTimestamp, fraction dropped, at least 0.
    static int DailyResetSecondsLeft();
    // `timestamp` - ServerTimestamp, at least 0, rounded up; not a number gives 0 and results past
    // the int range saturate.
    static int GetSecondsLeft(double timestamp);

    // The local date and time of a Unix time in seconds; a value outside the date range is taken
    // as milliseconds. A value that fits neither way is held at the nearest representable date.
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
    // The fields of a Unix time as UTC when `kind` is Utc, else in local time.
    static DateTime DateFromTimestamp(double timestamp, DateTimeKind kind);
    // Seconds from the epoch to the given fields, with no zone conversion.
    static double TimestampFromDate(DateTime date);

    // When `sec` differs from `lastSec`: stores it there and calls `onUpdate` (when given).
    static void UpdateOnlyIfChanged(int& lastSec, int sec, const std::function<void()>& onUpdate);
};

} // namespace Harrowby
