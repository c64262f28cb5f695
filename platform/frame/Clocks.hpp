#pragma once
// The clocks of the platform: the device's wall clock, a monotonic clock for frame timing and a
// manual clock that tests move by hand.
#include <atomic>
#include <chrono>

#include "platform/frame/IClock.hpp"

namespace Platform {

// The device's UTC time: seconds since the Unix epoch, with the fraction.
class UtcClock final : public IClock {
public:
    double Now() const override;
};

// Seconds since the clock was made; never goes back.
class MonotonicClock final : public IClock {
public:
    MonotonicClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point _origin;
};

// A clock that only moves when told to.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double start = 0.0)
        : _now(start)
    { }
    double Now() const override { return _now.load(); }
    void Set(double now) { _now.store(now); }
    void Advance(double seconds);

private:
    std::atomic<double> _now;
};

} // namespace Platform
