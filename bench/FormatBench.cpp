// The currency text of the screens (StringFormat::FormatCurrency) at a few magnitudes, in both
// notations, with the heap allocations per call.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.hpp"
#include "logic/core/StringFormat.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::StringFormat;

// One row of the table: the label printed beside the result, and the two arguments of the call.
struct FormatCase {
    const char* Label;
    double Value;
    int Notation;
};

constexpr FormatCase FORMAT_CASES[] = {
    {"metric 742", 742.4, StringFormat::NOTATION_METRIC},
    {"metric 1.5k", 1500.0, StringFormat::NOTATION_METRIC},
    {"metric 1.23g", 1.23456e9, StringFormat::NOTATION_METRIC},
    {"metric 7.89e25", 7.89e25, StringFormat::NOTATION_METRIC},
    {"metric 4.2e100", 4.2e100, StringFormat::NOTATION_METRIC},
    {"metric past the suffixes 3e140", 3e140, StringFormat::NOTATION_METRIC},
    {"scientific 1.5e12", 1.5e12, StringFormat::NOTATION_SCIENTIFIC},
};

// The benchmark's argument is an index into FORMAT_CASES, so each row is reported as a run of its
// own.
void BM_FormatCurrency(benchmark::State& state)
{
    const FormatCase& format = FORMAT_CASES[state.range(0)];
    state.SetLabel(format.Label);
    std::size_t length = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        // The string is made and destroyed inside the loop, so any heap buffer it needs counts
        // towards the allocations per call.
        std::string text = StringFormat::FormatCurrency(format.Value, format.Notation);
        length = text.size();
        benchmark::DoNotOptimize(text);
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["chars"] = static_cast<double>(length);
}
// DenseRange includes both ends, hence the minus one: seven rows give the arguments 0 to 6. A new
// row is picked up without a change here.
BENCHMARK(BM_FormatCurrency)->DenseRange(0, static_cast<int>(std::size(FORMAT_CASES)) - 1);

} // namespace
} // namespace VelmoraBench
