/*
 * Tells the device time and the server time, and converts between Unix seconds and dates. A single
 * shared state holds an optional replacement clock and the server's offset from it; CleanTimestamp
 * reads the clock, and ServerTimestamp adds the offset. Conversions go through whole milliseconds,
 * held inside the date range, and local dates are made by shifting the UTC value by the zone's
 * offset.
 */
#include "engine/data/Timer.hpp"

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/core/Log.hpp"

namespace Harrowby {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
// 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999 in milliseconds since the epoch.
constexpr long long MIN_DATE_MS = -62135596800000LL;
constexpr long long MAX_DATE_MS = 253402300799999LL;

struct TimerState {
    Timer::ClockSource Clock;
    double ServerDifference = 0.0;
};

TimerState& State()
{
    static TimerState state;
    return state;
}

double SystemClockSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Converting a double outside the range of int is undefined in C++, so the limits are answered
// instead, and 0 for a value that is not a number.
int SaturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool IsRepresentableMs(double ms)
{
    return ms >= static_cast<double>(MIN_DATE_MS) && ms <= static_cast<double>(MAX_DATE_MS);
}

// Milliseconds of a Unix time given in seconds, held inside the date range (not a number: 0).
long long ClampedMs(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    const double ms = std::round(seconds * 1000.0);
    if (IsRepresentableMs(ms))
        return static_cast<long long>(ms);
    return ms < 0 ? MIN_DATE_MS : MAX_DATE_MS;
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1500 by 1000 gives
// -((1500 + 999) / 1000) = -2, the second that contains the moment. Expects a positive divisor.
long long FloorDiv(long long value, long long divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The local zone's offset from UTC, in seconds, at the given UTC moment.
long long LocalOffsetSeconds(long long utcSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // The offset is looked up for this very moment, so daylight saving time is counted; when the
    // lookup fails, the date stays in UTC.
    if (localtime_r(&moment, &local) == nullptr)
        return 0;
    return static_cast<long long>(local.tm_gmtoff);
}

DateTime ClampToRange(long long ms)
{
    if (ms < MIN_DATE_MS)
        ms = MIN_DATE_MS;
    if (ms > MAX_DATE_MS)
        ms = MAX_DATE_MS;
    return DateTime{std::chrono::milliseconds{ms}};
}

DateTime LocalFromUtcMs(long long utcMs)
{
    // Clamped after the shift, because the offset can push a moment near either end out of the
    // range.
    return ClampToRange(utcMs + LocalOffsetSeconds(FloorDiv(utcMs, 1000)) * 1000);
}

} // namespace

void Timer::SetClockSource(ClockSource source)
{
    // The stored offset is left as it is, so after a change of clock it still reflects the earlier
    // one until the server time is given again.
    State().Clock = std::move(source);
}

void Timer::Reset()
{
    State().Clock = nullptr;
    State().ServerDifference = 0.0;
}

double Timer::CleanTimestamp()
{
    const auto& state = State();
    // An empty clock source means the system clock, which is what Reset returns to.
    return state.Clock ? state.Clock() : SystemClockSeconds();
}

void Timer::UpdateServerTimestamp(double serverTimestamp)
{
    if (!std::isfinite(serverTimestamp)) {
        Log::Warning("Ignored a server time that is not a number");
        return;
    }
    // With the device at 1000 and the server at 1005 the offset is 5. It is kept in place of the
    // server time so that ServerTimestamp goes on advancing with the clock.
    State().ServerDifference = serverTimestamp - CleanTimestamp();
}

void Timer::SetServerDifference(double difference)
{
    if (!std::isfinite(difference)) {
        Log::Warning("Ignored a server offset that is not a number");
        return;
    }
    State().ServerDifference = difference;
}

double Timer::ServerDifference()
{
    return State().ServerDifference;
}

// The offset is the server clock minus the device clock, so the server time is the device time
// plus the offset.
double Timer::ServerTimestamp()
{
    return CleanTimestamp() + State().ServerDifference;
}

double Timer::DayTimestamp()
{
    const double now = CleanTimestamp();
    return std::floor(now / SECONDS_PER_DAY) * SECONDS_PER_DAY + State().ServerDifference;
}

int Timer::DailyResetSecondsLeft()
{
    const double left = DayTimestamp() + SECONDS_PER_DAY - CleanTimestamp();
    return left > 0 ? SaturateToInt(std::trunc(left)) : 0;
}

int Timer::GetSecondsLeft(double timestamp)
{
    const double left = timestamp - ServerTimestamp();
    if (std::isnan(left) || left <= 0)
        return 0;
    // Rounded up, so 0.2 seconds left still shows as 1 and 0 appears only once the moment has
    // come.
    return SaturateToInt(std::ceil(left));
}

// Accepts seconds or milliseconds and takes the value as seconds whenever that gives a date in
// range. 1700000000 fits as seconds; 1700000000000 would lie far past the year 9999, so it is read
// as milliseconds. A value that fits neither way goes to the nearer end of the range.
DateTime Timer::UnixTimeStampToDateTime(double unixTimeStamp)
{
    long long ms = 0;
    if (std::isnan(unixTimeStamp))
        ms = 0;
    else if (IsRepresentableMs(std::round(unixTimeStamp * 1000.0)))
        ms = static_cast<long long>(std::round(unixTimeStamp * 1000.0));
    else if (IsRepresentableMs(std::round(unixTimeStamp)))
        ms = static_cast<long long>(std::round(unixTimeStamp)); // the value was in milliseconds
    else
        ms = unixTimeStamp < 0 ? MIN_DATE_MS : MAX_DATE_MS;
    return LocalFromUtcMs(ms);
}

DateTime Timer::DateFromTimestamp(double timestamp, DateTimeKind kind)
{
    // Unlike UnixTimeStampToDateTime, this reads the value as seconds in every case.
    const long long ms = ClampedMs(timestamp);
    if (kind == DateTimeKind::Utc)
        return ClampToRange(ms);
    return LocalFromUtcMs(ms);
}

double Timer::TimestampFromDate(DateTime date)
{
    // Undoes DateFromTimestamp for a UTC date, to the millisecond. A local date keeps its zone
    // shift: with an offset of one hour, timestamp 0 comes back as 3600.
    return static_cast<double>(date.time_since_epoch().count()) / 1000.0;
}

void Timer::UpdateOnlyIfChanged(int& lastSec, int sec, const std::function<void()>& onUpdate)
{
    if (lastSec == sec)
        return;
    // Stored before the callback runs, so a nested call with the same second does nothing.
    lastSec = sec;
    if (onUpdate)
        onUpdate();
}

} // namespace Harrowby
