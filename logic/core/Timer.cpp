#include "logic/core/Timer.hpp"

#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "engine/data/Timer.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

struct TimerState {
    Timer::ClockSource Clock;
    Timer::FrameCounterSource Frames;
    long long FallbackFrame = 0;
    long long CachedFrame = -1;
    bool HasCachedFrame = false;
    double CachedTimestamp = 0.0;
};

TimerState& State()
{
    static TimerState state;
    return state;
}

long long CurrentFrame()
{
    auto& state = State();
    if (state.Frames)
        return state.Frames();
    return ++state.FallbackFrame;
}

// Double to int without undefined behaviour: not a number gives 0, the rest saturates.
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
    return ms >= static_cast<double>(MIN_DATE_TIME_MS) && ms <= static_cast<double>(MAX_DATE_TIME_MS);
}

// The local zone's offset from UTC, in seconds, at the given UTC moment.
long long LocalOffsetSeconds(long long utcSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return 0;
    return static_cast<long long>(local.tm_gmtoff);
}

} // namespace

void Timer::SetClockSource(ClockSource source)
{
    State().Clock = std::move(source);
    State().HasCachedFrame = false;
}

void Timer::SetFrameCounterSource(FrameCounterSource source)
{
    State().Frames = std::move(source);
    State().HasCachedFrame = false;
}

void Timer::Reset()
{
    auto& state = State();
    state.Clock = nullptr;
    state.Frames = nullptr;
    state.CachedFrame = -1;
    state.HasCachedFrame = false;
    state.CachedTimestamp = 0.0;
    Harrowby::Timer::SetServerDifference(0.0);
}

UtcDateTime Timer::Epoch()
{
    return UtcDateTime{};
}

double Timer::CleanTimestamp()
{
    auto& state = State();
    return state.Clock ? state.Clock() : Harrowby::Timer::CleanTimestamp();
}

double Timer::Timestamp()
{
    auto& state = State();
    const long long frame = CurrentFrame();
    if (state.HasCachedFrame && frame == state.CachedFrame)
        return state.CachedTimestamp;
    state.CachedFrame = frame;
    state.CachedTimestamp = CleanTimestamp();
    state.HasCachedFrame = true;
    return state.CachedTimestamp;
}

void Timer::UpdateServerTimestamp(double serverTimestamp)
{
    const double offset = serverTimestamp - CleanTimestamp();
    if (!std::isfinite(offset)) {
        LogicLog::Warning("Ignoring a server time that is not a finite number: " + std::to_string(serverTimestamp));
        return;
    }
    Harrowby::Timer::SetServerDifference(offset);
}

double Timer::ServerOffset()
{
    return Harrowby::Timer::ServerDifference();
}

double Timer::ServerTimestamp()
{
    return CleanTimestamp() + ServerOffset();
}

double Timer::DayTimestamp()
{
    const double midnight = std::floor(CleanTimestamp() / SECONDS_PER_DAY) * SECONDS_PER_DAY;
    return midnight + ServerOffset();
}

int Timer::DailyResetSecondsLeft(bool serverTs)
{
    const double now = serverTs ? ServerTimestamp() : Timestamp();
    const double left = DayTimestamp() + SECONDS_PER_DAY - now;
    return SaturateToInt(std::trunc(std::fmax(0.0, left)));
}

int Timer::GetSecondsLeft(double timestamp, bool useServerTimestamp)
{
    const double now = useServerTimestamp ? ServerTimestamp() : Timestamp();
    const double left = timestamp - now;
    if (std::isnan(left))
        return 0;
    return SaturateToInt(std::ceil(std::fmax(0.0, left)));
}

LocalDateTime Timer::UnixTimeStampToDateTime(double unixTimeStamp)
{
    double ms = 0.0;
    if (std::isnan(unixTimeStamp))
        ms = 0.0;
    else if (IsRepresentableMs(std::round(unixTimeStamp * 1000.0)))
        ms = std::round(unixTimeStamp * 1000.0);
    else if (IsRepresentableMs(std::round(unixTimeStamp)))
        ms = std::round(unixTimeStamp); // the value was in milliseconds
    else
        ms = unixTimeStamp < 0 ? static_cast<double>(MIN_DATE_TIME_MS) : static_cast<double>(MAX_DATE_TIME_MS);

    const auto utcMs = static_cast<long long>(ms);
    const long long utcSeconds = utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000);
    const long long localMs = utcMs + LocalOffsetSeconds(utcSeconds) * 1000;
    return ClampToRepresentable(LocalDateTime{std::chrono::milliseconds{localMs}});
}

} // namespace QuorlinLogic
