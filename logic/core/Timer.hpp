#pragma once
// The logic's clock: seconds since the Unix epoch as a double. `Timestamp` reads the device clock
// once per frame and answers the same value for the rest of the frame; `ServerTimestamp` is the
// device clock corrected by the offset learned from the last server response.
//
// Without a source of its own the device clock is the engine clock's (Harrowby::Timer), which the
// host points at its platform's clock at start-up; tests may set a source here. The server offset
// is kept by the engine clock, so an offset learned here reaches both layers. The frame counter is
// injectable too; without one it never repeats, so every `Timestamp` call reads the clock afresh.
#include <functional>

#include "logic/core/DateTime.hpp"

namespace QuorlinLogic {

class Timer {
public:
    using ClockSource = std::function<double()>; // seconds since the Unix epoch (UTC)
    using FrameCounterSource = std::function<long long()>; // the engine's frame number

    // The length of a day used by the events calendar and the automatic guild invitation: 86380
    // seconds, not 86400. The daily reset uses 86400.
    static constexpr int DayLenghtInSeconds = 86380;

    // An empty function restores the default source (the engine clock's device time). Either call
    // forgets the cached frame.
    static void SetClockSource(ClockSource source);
    static void SetFrameCounterSource(FrameCounterSource source);
    // Default sources, server offset 0 (of both clocks) and no cached frame, as at process start.
    static void Reset();

    // 1970-01-01 00:00:00 UTC.
    static UtcDateTime Epoch();
    // The device's current UTC time in seconds since the epoch, read now.
    static double CleanTimestamp();
    // The device time, read once per frame: the first call in a frame reads `CleanTimestamp` and
    // the later calls of that frame answer the same value.
    static double Timestamp();

    // Learns the offset of the server's clock: server time minus `CleanTimestamp`. A time that is
    // not finite is ignored with a warning and the previous offset stays.
    static void UpdateServerTimestamp(double serverTimestamp);
    // The server clock minus the device clock (0 before the first server response).
    static double ServerOffset();
    // `CleanTimestamp` plus the server offset.
    static double ServerTimestamp();
    // The device's current UTC midnight in seconds since the epoch, plus the server offset.
    static double DayTimestamp();

    // Whole seconds (fraction dropped) until `DayTimestamp` + 86400, measured from `ServerTimestamp`
    // when `serverTs` is true and from `Timestamp` otherwise; never below 0.
    static int DailyResetSecondsLeft(bool serverTs);
    // Whole seconds (rounded up) until the moment, measured from `ServerTimestamp` or `Timestamp`;
    // never below 0. A moment that is not a number gives 0; results beyond the int range saturate.
    static int GetSecondsLeft(double timestamp, bool useServerTimestamp);

    // The epoch plus the given seconds, in the device's local time (millisecond precision). A value
    // that gives no representable date as seconds is taken as milliseconds; a value that gives none
    // either way is held at the nearest representable date (not a number gives the epoch).
    static LocalDateTime UnixTimeStampToDateTime(double unixTimeStamp);
};

} // namespace QuorlinLogic
