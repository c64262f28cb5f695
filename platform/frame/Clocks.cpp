/*
 * Reads the standard system and steady clocks as seconds in a double, and moves the manual clock
 * atomically.
 */
#include "platform/frame/Clocks.hpp"

namespace Platform {

double UtcClock::Now() const
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

MonotonicClock::MonotonicClock()
    : _origin(std::chrono::steady_clock::now())
{ }

double MonotonicClock::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

void ManualClock::Advance(double seconds)
{
    double current = _now.load();
    // A failed exchange reloads current, so concurrent advances all add up.
    while (!_now.compare_exchange_weak(current, current + seconds)) { }
}

} // namespace Platform
