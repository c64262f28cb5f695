#pragma once
// Runs a frame host without a window: a number of frames, or a span of time, at a fixed step.
// Optionally paces the frames to the wall clock and moves a manual clock along with them, so
// that code reading the UTC clock sees time pass at the same rate as the frames.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class FrameHost;
class ManualClock;

class HeadlessRunner {
public:
    // Steps of 0 or less fall back to 1/60 s.
    explicit HeadlessRunner(FrameHost& host, double step = 1.0 / 60.0);

    double Step() const { return _step; }
    void SetStep(double step);
    // When set, each frame waits until its share of wall time has passed.
    void SetPaced(bool paced) { _paced = paced; }
    // A clock advanced by the step before each frame (for example the host's UTC clock in tests).
    void SetAdvancedClock(std::shared_ptr<ManualClock> clock) { _advanced = std::move(clock); }

    // Runs up to count frames and answers how many ran (fewer after RequestStop or RequestQuit).
    std::uint64_t RunFrames(std::uint64_t count);
    // Runs as many whole steps as cover the seconds (at least one for a positive span); a span
    // that is not finite runs nothing, and the count is held below 2^62 frames.
    std::uint64_t RunSeconds(double seconds);
    // Runs frames of no game time (the advanced clock is held) until `done` answers true, a
    // millisecond of wall time apart; answers false when `wallSeconds` passed first or a stop (or
    // quit) was requested.
    bool RunHeldUntil(const std::function<bool()>& done, double wallSeconds);
    // Ends the run that is running after its frame (the next run starts afresh); safe from any
    // thread.
    void RequestStop() { _stopRequested = true; }
    // Ends the running run after its frame and every later run before its first frame (a signal
    // ending the game); safe from a signal handler.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    FrameHost& _host;
    double _step;
    bool _paced = false;
    std::shared_ptr<ManualClock> _advanced;
    std::atomic<bool> _stopRequested{false};
    std::atomic<bool> _quitRequested{false};
};

} // namespace Platform
