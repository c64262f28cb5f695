#pragma once
// Counts the heap allocations made through the global operator new while counting is on. The
// benchmark executable replaces the global operator new once (AllocationCounter.cpp); every
// benchmark that reports allocations per iteration uses this switch around its measured loop.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace VelmoraBench {

class AllocationCounter {
public:
    // Sets the count to 0 and starts counting.
    static void Start();
    // Stops counting and answers the allocations counted since Start.
    static std::int64_t Stop();
    // Pauses and resumes counting without resetting (for work outside the measured region).
    static void Pause();
    static void Resume();
    static std::int64_t Count();

    // Stops counting and reports the count divided by `per` (the iterations, or the ticks run) as
    // the counter `name`.
    static void Report(benchmark::State& state, const char* name, std::int64_t per);
};

} // namespace VelmoraBench
