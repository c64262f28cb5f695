// The realtime database stand-in: the first delivery of a listener's window (the guild craft log
// asks for the last 100 of its lines), and one written child's echo to a listener, each measured
// from the call to the last answer having run on the calling thread.
#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace {

// Answers wait here until the benchmark runs them, as the client's main thread would.
class Answers {
public:
    Platform::DatabaseDelivery Delivery()
    {
        return {{}, [this](std::uint64_t, std::function<void()> answer) {
                    std::lock_guard lock(_mutex);
                    _queue.push_back(std::move(answer));
                }};
    }
    void Run()
    {
        std::vector<std::function<void()>> answers;
        {
            std::lock_guard lock(_mutex);
            answers.swap(_queue);
        }
        for (auto& answer : answers)
            answer();
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

std::string LogLine(int i)
{
    return R"({"Id":"user-)" + std::to_string(i % 17) + R"(","N":"Player )" + std::to_string(i % 17) + R"(","I":)"
        + std::to_string(100 + i % 9) + R"(,"A":)" + std::to_string(1 + i % 5) + R"(,"Ts":)"
        + std::to_string(1'700'000'000'000LL + i * 1000) + "}";
}

void BM_DatabaseWindowOf100(benchmark::State& state)
{
    Answers answers;
    auto db = Platform::RealtimeDatabase::Open(Platform::RealtimeDatabase::IN_MEMORY, answers.Delivery());
    auto log = *db->GetReference("CraftLogs/7/guild-1");
    for (int i = 0; i < 120; ++i)
        log.Push().SetRawJsonValue(LogLine(i));
    db->Flush();
    answers.Run();
    int owner = 0;
    for (auto _ : state) {
        std::size_t received = 0;
        auto query = log.OrderByChild("Ts").LimitToLast(100);
        query.AddChildAdded(&owner, [&](const Platform::ChildEventArgs&) { ++received; });
        db->Flush();
        answers.Run();
        query.RemoveChildAdded(&owner);
        if (received != 100)
            state.SkipWithError("the window was not 100 lines");
    }
}
BENCHMARK(BM_DatabaseWindowOf100)->Unit(benchmark::kMicrosecond);

void BM_DatabasePushEcho(benchmark::State& state)
{
    Answers answers;
    auto db = Platform::RealtimeDatabase::Open(Platform::RealtimeDatabase::IN_MEMORY, answers.Delivery());
    auto log = *db->GetReference("CraftLogs/7/guild-1");
    for (int i = 0; i < 100; ++i)
        log.Push().SetRawJsonValue(LogLine(i));
    std::size_t received = 0;
    int owner = 0;
    log.OrderByChild("Ts").LimitToLast(100).AddChildAdded(&owner, [&](const Platform::ChildEventArgs&) { ++received; });
    db->Flush();
    answers.Run();
    for (auto _ : state) {
        log.Push().UpdateChildren(
            {{"Id", R"("me")"}, {"I", "101"}, {"A", "1"}, {"Ts", Platform::ServerValue::TIMESTAMP}});
        db->Flush();
        answers.Run();
    }
    state.counters["echoes"] = static_cast<double>(received);
}
// The log grows by one line per iteration (the window is recomputed from every stored line), so
// the count is fixed: from 100 to 600 lines.
BENCHMARK(BM_DatabasePushEcho)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
