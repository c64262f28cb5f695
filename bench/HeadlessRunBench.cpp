// A day of the headless game: the client's root component on a frame host with a manual clock,
// from the packaged clean game data, run by the headless runner at 0.1 s frames as fast as the
// machine goes for 86 400 simulated seconds. One iteration; reports the frames run and the
// logic ticks processed.
//
// The tick runs when at least 0.1 s in single precision (0.1000000015) passed since the last one.
// At the clock's magnitude a 0.1 s frame advances it by slightly less than that, so with 0.1 s
// frames every other frame is a tick (5 a second); the second variant's frames of 0.1001 s make
// every frame a tick (10 a second).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "GameSession.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/GameMaster.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

constexpr double DAY = 86400.0;

void BM_HeadlessDay(benchmark::State& state)
{
    const double step = static_cast<double>(state.range(0)) * 1e-6;
    UsePackagedResources();
    for (auto _ : state) {
        state.PauseTiming();
        Platform::LogSink::SetEchoEnabled(false);
        GameManager::ResetState();
        Platform::DeviceStore::Install(std::make_shared<Platform::InMemoryKeyValueStore>());
        auto clock = std::make_shared<Platform::ManualClock>(GameSession::START);
        auto host = std::make_unique<Platform::FrameHost>(nullptr, clock);
        host->MakeCurrent();
        auto* game = host->CreateObject("GameMaster")->AddComponent<Velmora::GameMaster>();
        GameManager::Settings().SetPlayerSave(nullptr);
        int ticks = 0;
        std::uint64_t frames = 0;
        // The store is empty: the first load starts from the packaged clean game data.
        if (!game || !game->LoadSave()) {
            state.SkipWithError("the packaged game data does not load");
        } else {
            GameManager::EnableUpdate();
            GameManager::EventManager().Loop.Add(&ticks, [&ticks] { ++ticks; });
            Platform::HeadlessRunner runner(*host, step);
            runner.SetPaced(false);
            runner.SetAdvancedClock(clock);
            state.ResumeTiming();
            frames = runner.RunSeconds(DAY);
            state.PauseTiming();
            GameManager::EventManager().Loop.Remove(&ticks);
            game->OnApplicationQuit();
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["ticks"] = ticks;
        state.counters["ticks_per_s"] = static_cast<double>(ticks) / DAY;
        host.reset();
        Harrowby::GameMaster::Shutdown();
        GameManager::ResetState();
        GameManager::Settings().SetPlayerSave(nullptr);
        Platform::DeviceStore::Install(nullptr);
        Platform::LogSink::SetEchoEnabled(true);
        state.ResumeTiming();
    }
}
// The argument is the frame step in microseconds.
BENCHMARK(BM_HeadlessDay)->Arg(100000)->Arg(100100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The voluntary context switches of the whole process (every thread) per frame of the headless
// client in steady state: the ads pool filled, the services started, ten minutes of game played
// first. The stand-ins of the platform services answer through the main thread's queue and wait
// for nothing, so a frame switches to no other thread (the goal is 0). One iteration is one 0.1 s
// frame.
void BM_StandInSwitchesPerFrame(benchmark::State& state)
{
    UsePackagedResources();
    Platform::LogSink::SetEchoEnabled(false);
    GameManager::ResetState();
    Platform::DeviceStore::Install(std::make_shared<Platform::InMemoryKeyValueStore>());
    auto clock = std::make_shared<Platform::ManualClock>(GameSession::START);
    auto host = std::make_unique<Platform::FrameHost>(nullptr, clock);
    host->MakeCurrent();
    auto* game = host->CreateObject("GameMaster")->AddComponent<Velmora::GameMaster>();
    GameManager::Settings().SetPlayerSave(nullptr);
    if (!game || !game->LoadSave()) {
        state.SkipWithError("the packaged game data does not load");
    } else {
        GameManager::EnableUpdate();
        Platform::HeadlessRunner runner(*host, 0.1);
        runner.SetPaced(false);
        runner.SetAdvancedClock(clock);
        runner.RunSeconds(600);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        for (auto _ : state)
            runner.RunFrames(1);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        state.counters["switches_per_frame"]
            = static_cast<double>(after.ru_nvcsw - before.ru_nvcsw) / static_cast<double>(state.iterations());
        game->OnApplicationQuit();
    }
    host.reset();
    Harrowby::GameMaster::Shutdown();
    GameManager::ResetState();
    GameManager::Settings().SetPlayerSave(nullptr);
    Platform::DeviceStore::Install(nullptr);
    Platform::LogSink::SetEchoEnabled(true);
}
BENCHMARK(BM_StandInSwitchesPerFrame)->Iterations(20000);

} // namespace
} // namespace VelmoraBench
