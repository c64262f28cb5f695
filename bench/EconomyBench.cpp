// The economy on the logic tick: one processed GameManager tick with six income objects and five
// running income multipliers, and the Max-mode price walk at its cap. A counting global operator
// new reports the heap allocations of the measured region as a counter (the processed tick is
// meant to allocate nothing once the caches are warm).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/log/LogSink.hpp"

namespace {

std::atomic<bool> g_countAllocations{false};
std::atomic<long long> g_allocations{0};

void* CountedAllocate(std::size_t size)
{
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace QuorlinLogic;

constexpr double START = 1699920000.0;
// Just above the tick's minimum spacing (0.1 in single precision), so every call is processed.
constexpr double TICK = 0.11;

double g_now = START;
long long g_frame = 1;

// A loaded game with six owned income objects and five running multipliers, ticking on an
// injected clock.
std::shared_ptr<GameSave> LoadEconomy()
{
    Platform::LogSink::SetEchoEnabled(false);
    Timer::SetClockSource([] { return g_now; });
    Timer::SetFrameCounterSource([] { return g_frame; });
    GameManager::RegisterSerializer(std::make_shared<Harrowby::JsonSerializer>());

    auto save = std::make_shared<GameSave>();
    save->Config = std::make_shared<Config>();
    save->IterationData = std::make_shared<IterationData>();
    save->IterationData->SaveTimeStamp = g_now;
    save->Player->IsTutorialFinished = true;
    save->IncomeObjects.emplace();
    for (int id = 1; id <= 6; ++id) {
        auto object = std::make_shared<IncomeObject>();
        object->Id = id;
        object->IncomeCurrencyType = CurrencyType::Basic;
        object->InitialAmountPerSecond = 10 * id;
        object->InitialObjectCost = 15;
        object->CostModifierPerAmount = 1.07f;
        object->WattsPerObject = id;
        object->TimeForIncome = 0.5f * static_cast<float>(id); // cycles of 0.5 s to 3 s
        object->Amount = 25;
        (*save->IncomeObjects)[id] = object;
    }
    save->CurrModifiers.emplace();
    for (int i = 0; i < 5; ++i) {
        auto record = std::make_shared<IncomeModyfierModel>();
        record->CurrType = i < 3 ? CurrencyType::Basic : CurrencyType::Watts;
        record->Mul = 0.25f * static_cast<float>(i + 1);
        record->D = 1e9; // outlasts the run
        record->ClaimTs = g_now;
        record->Id = 100 + i;
        (*save->CurrModifiers)[record->CurrType].push_back(record);
    }
    GameManager::ReInitialize(save);
    GameManager::EnableUpdate();
    return save;
}

void BM_EconomyTick(benchmark::State& state)
{
    auto save = LoadEconomy();
    // Warm-up: the first ticks build the caches (inventory sums, lists) and run the first save.
    for (int i = 0; i < 200; ++i) {
        g_now += TICK;
        ++g_frame;
        GameManager::Update();
    }
    GameManager::SaveGame(true);

    long long measuredTicks = 0;
    g_allocations = 0;
    g_countAllocations = true;
    for (auto _ : state) {
        g_now += TICK;
        ++g_frame;
        GameManager::Update();
        ++measuredTicks;
        // The periodic save (every 30 s of game time) is not part of the processed tick: save
        // outside the measurement well before it falls due.
        if (measuredTicks % 200 == 0) {
            state.PauseTiming();
            g_countAllocations = false;
            GameManager::SaveGame(true);
            g_countAllocations = true;
            state.ResumeTiming();
        }
    }
    g_countAllocations = false;
    state.counters["allocs_per_tick"]
        = benchmark::Counter(static_cast<double>(g_allocations.load()) / static_cast<double>(measuredTicks));
    state.counters["jules"] = GameManager::Pocket().Jules().Amount();
    benchmark::DoNotOptimize(save);
    GameManager::ResetState();
}
BENCHMARK(BM_EconomyTick);

void BM_MaxModePriceAtTheCap(benchmark::State& state)
{
    auto save = LoadEconomy();
    GameManager::Settings().SetCurrentBuyingMode(static_cast<int>(BuyingMode::Max), false);
    GameManager::Pocket().Jules().Initialize(std::numeric_limits<double>::max() / 4);
    IncomeObject& object = *save->IncomeObjects->at(1);
    object.CostModifierPerAmount = 1.01f; // a slow curve, so the walk runs to the cap
    if (object.GetAmountToBuyForMax() != IncomeObject::MAX_MODE_CAP)
        state.SkipWithError("the walk does not reach the cap");

    g_allocations = 0;
    g_countAllocations = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetCurrentCost());
    g_countAllocations = false;
    state.counters["allocs_per_call"]
        = benchmark::Counter(static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations()));
    state.counters["objects"] = IncomeObject::MAX_MODE_CAP;
    GameManager::ResetState();
}
BENCHMARK(BM_MaxModePriceAtTheCap);

} // namespace
