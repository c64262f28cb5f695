/*
 * Answers the time from the device clock, a copy of it held for one frame, and an offset to the
 * server's clock. Sources and the frame copy live in one shared state, while the offset is stored
 * in the engine clock. Readings start at CleanTimestamp, and the countdowns subtract either the
 * server time or the frame's time from a target moment.
 */
#include "logic/core/Timer.hpp"

#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "engine/data/Timer.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/SafeMath.hpp"

namespace QuorlinLogic {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

struct TimerState {
    Timer::ClockSource Clock;
    Timer::FrameCounterSource Frames;
    long long FallbackFrame = 0;
    long long CachedFrame = -1;
    // Kept apart from CachedFrame because a frame source may return any number, -1 included.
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
    // Counts up on every call, so the number never equals the cached one and Timestamp reads the
    // clock again.
    return ++state.FallbackFrame;
}

} // namespace

void Timer::SetClockSource(ClockSource source)
{
    State().Clock = std::move(source);
    // Without this, Timestamp would keep answering the old source's time until the frame number
    // changed.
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
    // Measured against a fresh reading, since the frame's cached time may be older and would
    // inflate the offset. The new offset replaces the previous one.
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
    // Rounds the device time before the offset is added: at device time 90000 with offset 50,
    // midnight is 86400 and the result 86450.
    const double midnight = std::floor(CleanTimestamp() / SECONDS_PER_DAY) * SECONDS_PER_DAY;
    return midnight + ServerOffset();
}

int Timer::DailyResetSecondsLeft(bool serverTs)
{
    const double now = serverTs ? ServerTimestamp() : Timestamp();
    // With those numbers the server time is 90050, leaving 82800; the offset cancels out. Measured
    // from a frame time of 90000 it stays in, leaving 82850.
    const double left = DayTimestamp() + SECONDS_PER_DAY - now;
    return SafeMath::SaturatingCast<int>(std::trunc(std::fmax(0.0, left)));
}

int Timer::GetSecondsLeft(double timestamp, bool useServerTimestamp)
{
    const double now = useServerTimestamp ? ServerTimestamp() : Timestamp();
    const double left = timestamp - now;
    if (std::isnan(left))
        return 0;
    // Rounding up keeps 0 for a moment that has been reached: 0.2 seconds left still gives 1.
    return SafeMath::SaturatingCast<int>(std::ceil(std::fmax(0.0, left)));
}

LocalDateTime Timer::UnixTimeStampToDateTime(double unixTimeStamp)
{
    // The engine's clock reads seconds or milliseconds into the same range of local date-times.
    return Harrowby::Timer::UnixTimeStampToDateTime(unixTimeStamp);
}

} // namespace QuorlinLogic
