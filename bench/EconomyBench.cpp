// The economy on the packaged game data in a mid-game state: a frame with no tick due, one
// processed tick (logged in, with a hell mine), a tap, the Max-mode price at its cap and ten hours of offline income.
// Each reports the heap allocations of its measured region per iteration.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/shops/GameShops.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

// A mid-game session, or none after the benchmark was told why.
std::unique_ptr<GameSession> MidGame(benchmark::State& state, double multiplierSeconds = 30.0 * 86400.0)
{
    auto session = std::make_unique<GameSession>();
    if (!session->BuildMidGame(multiplierSeconds)) {
        state.SkipWithError(session->Error().c_str());
        return nullptr;
    }
    state.counters["objects"] = session->ObjectsBought();
    state.counters["researches"] = session->ResearchesDone();
    return session;
}

// How many of `count` ticks of `step` seconds were processed (counted on the per-tick event).
int ProcessedTicks(GameSession& session, int count, double step)
{
    int processed = 0;
    auto& loop = GameManager::EventManager().Loop;
    loop.Add(&processed, [&processed] { ++processed; });
    session.Play(count, step);
    loop.Remove(&processed);
    return processed;
}

void BM_GatedFrame(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    // The last tick ran at the session's clock; frames at the same moment have nothing due.
    if (ProcessedTicks(*session, 100, 0.0) != 0)
        state.SkipWithError("a frame without time passing ran a tick");
    AllocationCounter::Start();
    for (auto _ : state) {
        GameSession::Advance(0.0);
        GameManager::Update();
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
}
BENCHMARK(BM_GatedFrame);

// Logs in a user below full stamina with a hell mine of 25 slots open for a day, so that the
// mine's tick watches all three of its countdowns. The destructor logs out again.
struct OnlineWithMine {
    OnlineWithMine()
    {
        auto config = std::make_shared<QuorlinLogic::HellMineConfigModel>();
        config->MaximumStamina = 20;
        config->SecondsForOneStamina = 600;
        GameManager::Backend().SetHellMineConfig(config);
        auto user = std::make_shared<QuorlinLogic::UserModel>();
        user->UserId = "bench-user";
        user->Stamina = 5;
        user->StaminaIncomeTs = QuorlinLogic::Timer::ServerTimestamp();
        user->MineFloor = 3;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(user));
        auto mine = std::make_shared<QuorlinLogic::HellMineModel>();
        for (int id = 0; id < 25; ++id)
            mine->FieldSlots.push_back({true, id, id % 4, 1 + id % 3, id == 12});
        mine->FinishTs = QuorlinLogic::Timer::ServerTimestamp() + 86400;
        GameManager::Backend().HellMine().Refresh(mine);
    }
    ~OnlineWithMine()
    {
        GameManager::Backend().SetLoggedInUser(nullptr);
        GameManager::Backend().HellMine().ResetState();
        GameManager::Backend().SetHellMineConfig(nullptr);
    }
};

void BM_ProcessedTick(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    OnlineWithMine online;
    if (ProcessedTicks(*session, 100, GameSession::TICK) != 100)
        state.SkipWithError("not every frame of the tick step ran a tick");
    GameManager::SaveGame(true);

    std::int64_t ticks = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        GameSession::Advance(GameSession::TICK);
        GameManager::Update();
        // The periodic save (every 30 s of game time) is measured on its own: save outside the
        // measurement before it falls due.
        if (++ticks % 200 == 0) {
            state.PauseTiming();
            AllocationCounter::Pause();
            GameManager::SaveGame(true);
            AllocationCounter::Resume();
            state.ResumeTiming();
        }
    }
    AllocationCounter::Report(state, "allocs", ticks);
    state.counters["jules"] = GameManager::Pocket().Jules().Amount();
}
BENCHMARK(BM_ProcessedTick);

// The same tick once the multipliers have run out: the NPC offer watch then looks, once a second,
// for an affordable research (the shops' timers are checked on every tick either way).
void BM_ProcessedTickNpcWatch(benchmark::State& state)
{
    auto session = MidGame(state, 1.0);
    if (!session)
        return;
    if (GameManager::IncomeModyfiers().IsAnyIncomeModifierActive())
        state.SkipWithError("a multiplier still runs: the watch would stop early");
    state.counters["shops"] = static_cast<double>(GameManager::Shops().Shops().size());
    GameManager::SaveGame(true);
    std::int64_t ticks = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        GameSession::Advance(GameSession::TICK);
        GameManager::Update();
        if (++ticks % 200 == 0) {
            state.PauseTiming();
            AllocationCounter::Pause();
            GameManager::SaveGame(true);
            AllocationCounter::Resume();
            state.ResumeTiming();
        }
    }
    AllocationCounter::Report(state, "allocs", ticks);
}
BENCHMARK(BM_ProcessedTickNpcWatch);

void BM_Tap(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    QuorlinLogic::Pocket& pocket = GameManager::Pocket();
    pocket.Click(false); // the first tap formats the tap text
    AllocationCounter::Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(pocket.Click(false));
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["tap"] = pocket.JulesPerClickIncome();
}
BENCHMARK(BM_Tap);

void BM_MaxModePriceAtTheCap(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    std::shared_ptr<QuorlinLogic::IncomeObject> object = GameSession::FirstJulesObject();
    GameManager::Settings().SetCurrentBuyingMode(static_cast<int>(QuorlinLogic::BuyingMode::Max), false);
    // The Jules for the cap: the walk takes an object while what is left also covers the one after
    // it, so the prices of the next MAX_MODE_CAP + 1 objects (a hair more against rounding).
    double capPrice = 0;
    for (int i = 0; i <= QuorlinLogic::IncomeObject::MAX_MODE_CAP; ++i)
        capPrice += object->GetSingleCost(object->Amount + i);
    GameManager::Pocket().Jules().Initialize(capPrice * (1 + 1e-9));
    if (object->GetAmountToBuyForMax() != QuorlinLogic::IncomeObject::MAX_MODE_CAP) {
        state.SkipWithError("the Max-mode walk does not reach the cap");
        return;
    }

    AllocationCounter::Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(object->GetCurrentCost());
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["owned"] = object->Amount;
}
BENCHMARK(BM_MaxModePriceAtTheCap);

void BM_OfflineIncome10Hours(benchmark::State& state)
{
    constexpr double HOUR = 3600.0;
    // The mid-game's multipliers end 4 hours into the absence; one more Jules multiplier ends at
    // 7 hours, so the absence is paid in three pieces.
    auto session = MidGame(state, 4 * HOUR);
    if (!session)
        return;
    QuorlinLogic::IncomeModyfierModel boost{QuorlinLogic::CurrencyType::Basic, 0.5f, 7 * HOUR, 0, 82};
    GameManager::IncomeModyfiers().ModifierClaimed(&boost, boost.Id, 1);
    // The whole absence is paid: the configured cap is raised to it.
    GameManager::Config()->MaxSecondsOffPassiveIncome = 10 * HOUR;
    const double saved = GameSession::Now();
    GameSession::Advance(10 * HOUR);

    double paid = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        auto information = QuorlinLogic::PassiveIncomeInformation::Calculate(saved);
        paid = information->BasicCurrency;
        benchmark::DoNotOptimize(information);
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    if (!(paid > 0))
        state.SkipWithError("nothing was paid for the absence");
    state.counters["paid"] = paid;
}
BENCHMARK(BM_OfflineIncome10Hours);

} // namespace
} // namespace VelmoraBench
