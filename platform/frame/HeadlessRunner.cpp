#include "platform/frame/HeadlessRunner.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"

namespace Platform {
namespace {
constexpr double DEFAULT_STEP = 1.0 / 60.0;
}

HeadlessRunner::HeadlessRunner(FrameHost& host, double step)
    : _host(host)
    , _step(step > 0.0 ? step : DEFAULT_STEP)
{ }

void HeadlessRunner::SetStep(double step)
{
    _step = step > 0.0 ? step : DEFAULT_STEP;
}

std::uint64_t HeadlessRunner::RunFrames(std::uint64_t count)
{
    _stopRequested = false;
    // Read only when pacing: an unpaced run of one frame at a time would read it every frame.
    std::optional<std::chrono::steady_clock::time_point> start;
    if (_paced)
        start = std::chrono::steady_clock::now();
    std::uint64_t ran = 0;
    while (ran < count && !_stopRequested && !_quitRequested) {
        if (_paced) {
            if (!start)
                start = std::chrono::steady_clock::now();
            auto due = *start
                + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(_step * static_cast<double>(ran)));
            std::this_thread::sleep_until(due);
        }
        if (_advanced)
            _advanced->Advance(_step);
        _host.RunFrame(_step);
        ++ran;
    }
    return ran;
}

bool HeadlessRunner::RunHeldUntil(const std::function<bool()>& done, double wallSeconds)
{
    _stopRequested = false;
    const auto end = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wallSeconds));
    while (!done()) {
        if (_stopRequested || _quitRequested || std::chrono::steady_clock::now() >= end)
            return false;
        _host.RunFrame(0.0);
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::uint64_t HeadlessRunner::RunSeconds(double seconds)
{
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return 0;
    // A tiny tolerance so that 1 s at 0.02 s is 50 frames, not 51. The count stays far inside
    // the integer range whatever the span and the step.
    constexpr double MAX_FRAMES = 4611686018427387904.0; // 2^62
    const double frames = std::min(std::ceil(seconds / _step - 1e-9), MAX_FRAMES);
    return RunFrames(static_cast<std::uint64_t>(frames < 1.0 ? 1.0 : frames));
}

} // namespace Platform
