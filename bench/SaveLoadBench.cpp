// Saving and loading a mid-game on the packaged game data: the save as GameManager::SaveGame
// writes it (the records gathered, the player's copy stored, the text serialised and handed to
// the client's store), the serialisation alone, and a load as a start with newer game data does
// it (the save text parsed and every manager initialised, then the clean models parsed and merged).
//
// The same for the late game, the save of a week of automatic play (tests/data/saves): the save
// and its serialisation as above, and the load as the client loads a stored save (the text read
// as a save, each record checked, and every manager initialised from it).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/shell/SaveLoader.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/resources/Resources.hpp"

#ifndef VELMORA_BENCH_SAVES_DIR
#error "VELMORA_BENCH_SAVES_DIR must name the saves kept with the tests"
#endif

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

// Times GameManager::SaveGame of the loaded game; with `warmUp` one save first grows the writer's
// buffer, as the first save of a run does, so that the allocations are those of steady state.
void MeasureSaves(benchmark::State& state, bool warmUp)
{
    std::size_t bytes = 0;
    if (warmUp)
        GameManager::SaveGame(true);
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

// Times the serialisation alone of the loaded game's save record.
void MeasureSerialization(benchmark::State& state)
{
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

void BM_SaveGame(benchmark::State& state)
{
    if (auto session = MidGame(state))
        MeasureSaves(state, false);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SaveGameSerializeOnly(benchmark::State& state)
{
    if (auto session = MidGame(state))
        MeasureSerialization(state);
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

// The late-game save's text; none (with the error set) when it cannot be read.
std::optional<std::string> LateGameText(benchmark::State& state)
{
    const std::string path = std::string(VELMORA_BENCH_SAVES_DIR) + "/late_game_week.json";
    std::optional<std::string> text = Platform::Resources::ReadWholeFile(path);
    if (!text)
        state.SkipWithError(("cannot read " + path).c_str());
    return text;
}

// A session whose clock stands just after the late-game save was written.
std::unique_ptr<GameSession> LateGameSession(benchmark::State& state, const std::string& text)
{
    auto session = std::make_unique<GameSession>();
    if (!session->Loaded()) {
        state.SkipWithError(session->Error().c_str());
        return nullptr;
    }
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    std::optional<Platform::JsonNode> iteration
        = document.IsValid() ? document.Root().Find("IterationData") : std::nullopt;
    std::optional<Platform::JsonNode> savedAt = iteration ? iteration->Find("SaveTimeStamp") : std::nullopt;
    std::optional<double> timestamp = savedAt ? savedAt->AsDouble() : std::nullopt;
    if (!timestamp) {
        state.SkipWithError("the late-game save has no save time");
        return nullptr;
    }
    // A minute away, so that the load pays a little offline income.
    GameSession::Advance(*timestamp + 60.0 - GameSession::Now());
    return session;
}

std::unique_ptr<GameSession> LateGame(benchmark::State& state)
{
    std::optional<std::string> text = LateGameText(state);
    if (!text)
        return nullptr;
    std::unique_ptr<GameSession> session = LateGameSession(state, *text);
    if (!session)
        return nullptr;
    if (!Velmora::SaveLoader::LoadGiven(*text)) {
        state.SkipWithError("the late-game save does not load");
        return nullptr;
    }
    GameManager::EnableUpdate();
    GameSession::Advance(1.0);
    return session;
}

void BM_LateGameSave(benchmark::State& state)
{
    if (auto session = LateGame(state))
        MeasureSaves(state, true);
}
BENCHMARK(BM_LateGameSave)->Unit(benchmark::kMicrosecond);

void BM_LateGameSaveSerializeOnly(benchmark::State& state)
{
    if (auto session = LateGame(state))
        MeasureSerialization(state);
}
BENCHMARK(BM_LateGameSaveSerializeOnly)->Unit(benchmark::kMicrosecond);

void BM_LateGameLoad(benchmark::State& state)
{
    std::optional<std::string> text = LateGameText(state);
    if (!text)
        return;
    auto session = LateGameSession(state, *text);
    if (!session)
        return;
    bool loaded = true;
    for (auto _ : state)
        loaded = Velmora::SaveLoader::LoadGiven(*text) && loaded;
    if (!loaded)
        state.SkipWithError("the late-game save does not load");
    state.counters["bytes"] = static_cast<double>(text->size());
}
BENCHMARK(BM_LateGameLoad)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
