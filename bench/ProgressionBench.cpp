// The achievement step of the tick on the packaged achievements in a mid-game state (the tick runs
// it every 0.2 s; BM_ProcessedTick includes it amortised), and the daily checks of every tick.
// Each reports the heap allocations of its measured region per iteration.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/DailyTasks.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

void BM_AchievementStep(benchmark::State& state)
{
    GameSession session;
    if (!session.BuildMidGame()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    QuorlinLogic::AchievementsManager& achievements = GameManager::Achievements();
    achievements.Update(); // what the mid-game reached is unlocked once
    AllocationCounter::Start();
    for (auto _ : state)
        achievements.Update();
    AllocationCounter::Report(state, "allocs", state.iterations());
    const QuorlinLogic::Player* player = GameManager::Player();
    state.counters["achievements"] = static_cast<double>(achievements.GetAll().size());
    state.counters["unlocked"]
        = player && player->UnlockedAchievements ? static_cast<double>(player->UnlockedAchievements->size()) : 0;
}
BENCHMARK(BM_AchievementStep);

void BM_DailyChecks(benchmark::State& state)
{
    GameSession session;
    if (!session.BuildMidGame()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    QuorlinLogic::DailyTasks& daily = GameManager::DailyTasks();
    daily.Update(); // the day's reset, once
    AllocationCounter::Start();
    for (auto _ : state) {
        daily.Update();
        benchmark::DoNotOptimize(daily.IsAnyDailyTaskAbleToBeClaimed());
        benchmark::DoNotOptimize(daily.IsAnyMilestoneAbleToBeClaimed());
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["tasks"] = daily.GetTotalTasksCount();
}
BENCHMARK(BM_DailyChecks);

} // namespace
} // namespace VelmoraBench
