#pragma once
// The benchmarks' goals: one line per benchmark in bench/Targets.cpp, which the table of
// docs/PERFORMANCE.md is printed from (tools/bench.sh, the executable's --table). A benchmark
// without a line still gets a row, with no target and no description.
#include <span>
#include <string_view>

namespace VelmoraBench {

struct Goal {
    enum class Kind { None, Time, Counter };
    Kind Type = Kind::None;
    // The figure must stay below this (a time in seconds), or at most this (a counter).
    double Limit = 0;
    // Time: "cpu" or "real" to choose the clock (empty: the benchmark's own, real time when it
    // measures real time); counter: the counter's name.
    std::string_view Measure;
};

// A time goal: `value` in `unit` ("ns", "us", "ms" or "s").
constexpr Goal Under(double value, std::string_view unit, std::string_view clock = {})
{
    const double scale = unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : 1.0;
    return {Goal::Kind::Time, value * scale, clock};
}
// A counter goal: the counter reported by the benchmark is at most `value`.
constexpr Goal AtMost(double value, std::string_view counter)
{
    return {Goal::Kind::Counter, value, counter};
}
constexpr Goal NoGoal()
{
    return {};
}

struct Target {
    // The name as the benchmark reports it, with its arguments ("BM_HeadlessDay/100000"); a name
    // without arguments also covers every argument of the benchmark.
    std::string_view Benchmark;
    Goal Bound;
    std::string_view What;
};

std::span<const Target> Targets();
// The line of a reported benchmark (by full name first, then by its function name); none when
// it has no line.
const Target* FindTarget(std::string_view name, std::string_view functionName);

} // namespace VelmoraBench
