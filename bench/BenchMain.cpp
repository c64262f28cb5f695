// The one entry point of the benchmark executable; every other bench/*.cpp only registers
// benchmarks. With --table (before Google Benchmark's own options) the figures are printed as the
// table of docs/PERFORMANCE.md instead of the console report: the machine and its load first,
// then one row per benchmark with its figure (the median when repetitions are run), its target
// from bench/Targets.cpp, whether it is met, its allocations and the load average when it was
// taken. Progress goes to standard error.
#include <benchmark/benchmark.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Targets.hpp"

namespace VelmoraBench {
namespace {

// The one-minute load is the first number in the file; "?" stands in when it can't be read.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0;
    return in >> one ? (std::ostringstream() << one).str() : std::string("?");
}

// Takes the first "model name" line, so a machine with many cores still gives one name.
std::string CpuModel()
{
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            // Skips the colon and the blank after it.
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "?";
}

double MemoryGiB()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    double kb = 0;
    in >> key >> kb;
    // The first line of the file is the total memory in kB: 16777216 gives 16. A failed read
    // leaves 0.
    return kb / (1024.0 * 1024.0);
}

// Google Benchmark gives adjusted times in each run's own unit. Rows keep seconds so that they
// compare directly with the limits of time goals.
double Seconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value * 1e-9;
    case benchmark::kMicrosecond:
        return value * 1e-6;
    case benchmark::kMillisecond:
        return value * 1e-3;
    default:
        return value;
    }
}

// A time in the unit that suits it: with three significant digits, or as short as it is written.
std::string FormatInUnit(double seconds, bool threeDigits)
{
    // Each bound belongs to the larger unit: 0.001 s is shown in ms, anything just below it in µs.
    // Zero falls into the first case and reads "0.00 ns" with three digits.
    const char* unit = "s";
    double value = seconds;
    if (seconds < 1e-6) {
        value = seconds * 1e9;
        unit = "ns";
    } else if (seconds < 1e-3) {
        value = seconds * 1e6;
        unit = "µs";
    } else if (seconds < 1.0) {
        value = seconds * 1e3;
        unit = "ms";
    }
    // The decimals shrink as the value grows: 2.5e-6 s becomes "2.50 µs", 0.0123 s "12.3 ms" and
    // 0.25 s "250 ms". Without threeDigits, %g drops trailing zeros.
    const char* format = !threeDigits ? "%g %s" : value >= 100 ? "%.0f %s" : value >= 10 ? "%.1f %s" : "%.2f %s";
    char text[32];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

// Three significant digits in the unit that suits.
std::string FormatTime(double seconds)
{
    return FormatInUnit(seconds, true);
}

// A target as it is written: "5 µs", "1.5 s".
std::string FormatLimit(double seconds)
{
    return FormatInUnit(seconds, false);
}

// Whole numbers below 1e15 are printed in full, others with three significant digits: 1234 stays
// "1234", 0.33333 becomes "0.333".
std::string FormatNumber(double value)
{
    char text[32];
    if (value == std::floor(value) && std::abs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Gathers one row per benchmark while the library runs them and prints only in Finalize, because a
// median arrives after the single runs it replaces. The library calls ReportContext first,
// ReportRuns as results come in and Finalize last.
class TableReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override
    {
        _cores = context.cpu_info.num_cpus;
        _mhz = context.cpu_info.cycles_per_second / 1e6;
        _loadAtStart = LoadAverage();
        // Returning false would make the library run no benchmarks.
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            // Of the aggregates only the median is kept; mean, deviation and the rest would
            // overwrite it in the same row.
            if (aggregate && run.aggregate_name != "median")
                continue;
            // The key is built from the function and its arguments, such as "BM_Name/8", without
            // the suffixes for repetitions or clock, so single runs and their median meet in one
            // row.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            auto [it, added] = _rows.try_emplace(name);
            Row& row = it->second;
            if (added)
                _order.push_back(name);
            // The median replaces the single runs; without one the first run stands.
            if (!added && !aggregate && row.HasFigure)
                continue;
            row.FunctionName = run.run_name.function_name;
            // Remembers whether the benchmark asked to be judged by wall or manual time; otherwise
            // its CPU time is the figure.
            row.RealTime = run.run_name.time_type == "real_time" || run.run_name.time_type == "manual_time";
            row.Error = run.error_occurred ? run.error_message : std::string();
            row.Real = Seconds(run.GetAdjustedRealTime(), run.time_unit);
            row.Cpu = Seconds(run.GetAdjustedCPUTime(), run.time_unit);
            // A median writes over a row already filled by a single run, whose counters must not
            // linger.
            row.Counters.clear();
            for (const auto& [counter, value] : run.counters)
                row.Counters[counter] = value.value;
            // Read as the result arrives, so it reflects the load around this benchmark rather
            // than at the end.
            row.Load = LoadAverage();
            row.HasFigure = true;
            std::cerr << name << ": " << (row.Error.empty() ? FormatTime(row.RealTime ? row.Real : row.Cpu) : row.Error)
                      << std::endl;
        }
    }

    void Finalize() override
    {
        std::ostream& out = std::cout;
        struct utsname system { };
        ::uname(&system);
        char host[256] = "?";
        ::gethostname(host, sizeof host - 1);
        const char* commit = std::getenv("VELMORA_BENCH_COMMIT");
        out << "Machine: " << _cores << " cores, " << CpuModel() << " at " << FormatNumber(std::round(_mhz)) << " MHz, "
            << FormatNumber(std::round(MemoryGiB())) << " GiB of memory, " << system.sysname << " " << system.release
            << ", GCC " << __GNUC__ << "." << __GNUC_MINOR__ << "; load average (1 min) " << _loadAtStart
            << " at the start, " << LoadAverage() << " at the end";
        // An empty variable counts as unset.
        if (commit && *commit)
            out << "; code at " << commit;
        out << ".\n\n";
        out << "| Benchmark | What | Figure | Target | Met | Allocations | Load |\n";
        out << "|---|---|---|---|---|---|---|\n";
        for (const std::string& name : _order) {
            // Names enter _order only together with their row, so this lookup never creates one.
            const Row& row = _rows[name];
            const Target* target = FindTarget(name, row.FunctionName);
            const Goal goal = target ? target->Bound : Goal{};
            std::string figure;
            std::string limit = "—";
            std::string met = "—";
            // A failed run is reported as not met, even when the benchmark has no target.
            if (!row.Error.empty()) {
                figure = "failed: " + row.Error;
                met = "no";
            } else {
                // A time goal may name its clock: "cpu" takes CPU time, an empty measure the
                // benchmark's own clock, any other the wall clock. For other goals the benchmark's
                // own clock decides.
                const bool cpu = goal.Type == Goal::Kind::Time
                    ? goal.Measure == "cpu" || (goal.Measure.empty() && !row.RealTime)
                    : !row.RealTime;
                const double time = cpu ? row.Cpu : row.Real;
                figure = FormatTime(time) + (cpu ? "" : " (wall)");
                if (goal.Type == Goal::Kind::Time) {
                    limit = "< " + FormatLimit(goal.Limit);
                    // A time must stay strictly below its limit, while a counter further down may
                    // equal it, so a limit of 0 allocations can be met.
                    met = time < goal.Limit ? "yes" : "no";
                } else if (goal.Type == Goal::Kind::Counter) {
                    auto counter = row.Counters.find(std::string(goal.Measure));
                    limit = "≤ " + FormatNumber(goal.Limit) + " " + std::string(goal.Measure);
                    // A counter the goal names but the run did not report counts as a miss rather
                    // than leaving the dash.
                    if (counter == row.Counters.end()) {
                        met = "no (not reported)";
                    } else {
                        // The time stays visible behind the counter, as in "0 allocs in 1.23 µs".
                        figure = FormatNumber(counter->second) + " " + std::string(goal.Measure) + " in " + figure;
                        met = counter->second <= goal.Limit ? "yes" : "no";
                    }
                }
            }
            auto allocs = row.Counters.find("allocs");
            out << "| `" << name << "` | " << (target ? target->What : std::string_view()) << " | " << figure << " | "
                << limit << " | " << met << " | " << (allocs == row.Counters.end() ? "—" : FormatNumber(allocs->second))
                << " | " << row.Load << " |\n";
        }
    }

private:
    struct Row {
        std::string FunctionName;
        bool RealTime = false;
        bool HasFigure = false;
        std::string Error;
        double Real = 0;
        double Cpu = 0;
        std::map<std::string, double> Counters;
        std::string Load;
    };

    int _cores = 0;
    double _mhz = 0;
    std::string _loadAtStart;
    std::map<std::string, Row> _rows;
    // Names in the order first seen; the map alone would print the rows alphabetically.
    std::vector<std::string> _order;
};

} // namespace
} // namespace VelmoraBench

int main(int argc, char** argv)
{
    bool table = false;
    int kept = 1;
    // Removes --table by shifting the other arguments down, since the library would reject it as
    // unrecognized. With "--table --benchmark_filter=X", kept ends at 2: the program name and the
    // filter.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0)
            table = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (table) {
        VelmoraBench::TableReporter reporter;
        // A reporter passed here takes the place of the console one.
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
