// Saving and loading a mid-game on the packaged game data: the save as GameManager::SaveGame
// writes it (the records gathered, the player's copy stored, the text serialised and handed to
// the client's store), the serialisation alone, and a load as a start with newer game data does
// it (the save text parsed and every manager initialised, then the clean models parsed and merged).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

std::unique_ptr<GameSession> MidGame(benchmark::State& state)
{
    auto session = std::make_unique<GameSession>();
    if (!session->BuildMidGame()) {
        state.SkipWithError(session->Error().c_str());
        return nullptr;
    }
    return session;
}

void BM_SaveGame(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    std::size_t bytes = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        std::optional<std::string> text = GameManager::SaveGame(true);
        bytes = text ? text->size() : 0;
        benchmark::DoNotOptimize(text);
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    if (bytes == 0)
        state.SkipWithError("nothing was saved");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SaveGameSerializeOnly(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    GameManager::SaveGame(true); // brings the record up to date
    const QuorlinLogic::GameSave& save = *GameManager::CurrentSave();
    Harrowby::IJsonSerializer& serializer = *GameManager::Serializer();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = serializer.Serialize(save, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameSerializeOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state)
{
    auto session = MidGame(state);
    if (!session)
        return;
    std::optional<std::string> saveText = GameManager::SaveGame(true);
    if (!saveText) {
        state.SkipWithError("nothing was saved");
        return;
    }
    GameSession::Advance(60.0); // a minute away, so the load pays a little offline income

    bool loaded = true;
    for (auto _ : state) {
        loaded = GameManager::Initialize(*saveText) && loaded;
        std::shared_ptr<QuorlinLogic::GameSave> clean = GameManager::GetCleanConfig();
        if (clean)
            GameManager::UpdateModels(*clean);
        loaded = clean && loaded;
    }
    if (!loaded)
        state.SkipWithError("the save or the clean game data did not load");
    state.counters["bytes"] = static_cast<double>(saveText->size());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
