// Whole runs of the game's executables, timed on the wall clock from outside:
// - automatic play (`velmora_headless --autoplay HOURS` on a new data folder with its SQLite
//   store, 0.1 s frames): a day and a week, start-up, saves and the end save included;
// - the windowed game's start-up offscreen (`velmora --offscreen`) to its first frame drawn, on
//   a data folder that holds a save, with the raster cache of an earlier start (warm) or none
//   (cold).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.hpp"

namespace VelmoraBench {
namespace {

void AutoPlay(benchmark::State& state, double hours)
{
    for (auto _ : state) {
        const std::string data = MakeTemporaryFolder("velmora-bench-autoplay-");
        const ChildRun run
            = RunChild(VELMORA_BENCH_HEADLESS, {"--data-dir", data, "--autoplay", std::to_string(hours)});
        RemoveFolder(data);
        if (!run.Started || run.ExitStatus != 0) {
            state.SkipWithError(("the automatic play failed: " + run.LastLines).c_str());
            break;
        }
        state.SetIterationTime(run.Seconds);
        state.counters["game_x_real"] = hours * 3600.0 / run.Seconds;
    }
}

void BM_AutoPlayDay(benchmark::State& state)
{
    AutoPlay(state, 24);
}
BENCHMARK(BM_AutoPlayDay)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_AutoPlayWeek(benchmark::State& state)
{
    AutoPlay(state, 24 * 7);
}
BENCHMARK(BM_AutoPlayWeek)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

#ifdef VELMORA_BENCH_WINDOW
constexpr const char* FIRST_FRAME = "First frame drawn";

ChildRun StartOffscreen(const std::string& data)
{
    return RunChild(VELMORA_BENCH_WINDOW, {"--offscreen", "--data-dir", data, "--seconds", "5"}, FIRST_FRAME, true);
}

void BM_OffscreenStartUp(benchmark::State& state, bool warm)
{
    const std::string data = MakeTemporaryFolder("velmora-bench-startup-");
    // The first start stores the save (and fills the raster cache).
    const ChildRun first = StartOffscreen(data);
    if (!first.MarkSeconds) {
        state.SkipWithError(("the window did not draw its first frame: " + first.LastLines).c_str());
        RemoveFolder(data);
        return;
    }
    for (auto _ : state) {
        if (!warm)
            RemoveFolder(data + "/cache");
        const ChildRun run = StartOffscreen(data);
        if (!run.MarkSeconds) {
            state.SkipWithError(("the window did not draw its first frame: " + run.LastLines).c_str());
            break;
        }
        state.SetIterationTime(*run.MarkSeconds);
    }
    RemoveFolder(data);
}
BENCHMARK_CAPTURE(BM_OffscreenStartUp, warm, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(BM_OffscreenStartUp, cold, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
#endif

} // namespace
} // namespace VelmoraBench
