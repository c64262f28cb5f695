// Cost of the device store's durable writes: every Set is its own synchronous (fsync'd) transaction,
// so a large save pays the disk flush each time it is written.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/kv/SqliteKeyValueStore.hpp"

namespace {

// A store in a fresh directory under the system's temporary directory, removed afterwards.
class ScratchStore {
public:
    ScratchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-kvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            _dir = pattern;
        Store = Platform::SqliteKeyValueStore::Open((_dir / "bench.sqlite3").string());
    }
    ~ScratchStore()
    {
        Store.reset();
        std::error_code ignored;
        if (!_dir.empty())
            std::filesystem::remove_all(_dir, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    std::unique_ptr<Platform::SqliteKeyValueStore> Store;

private:
    std::filesystem::path _dir;
};

// Text shaped like a JSON save: short keys and numbers, not one repeated byte. Different seeds give
// texts that differ throughout, as successive saves of a running game do.
std::string SaveLikeText(std::size_t size, int seed = 0)
{
    std::string text = "{\"items\":[";
    for (int i = 0; text.size() < size - 2; ++i)
        text += "{\"id\":" + std::to_string(i) + ",\"amount\":" + std::to_string((i * 37 + seed * 101) % 1000) + ".5},";
    text.resize(size - 2);
    text += "]}";
    return text;
}

void BM_KeyValueStore_Write300KB(benchmark::State& state)
{
    ScratchStore scratch;
    if (!scratch.Store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // SQLite skips pages whose content did not change, so rewriting one text would measure nothing;
    // successive writes alternate between two texts that differ on every page.
    const std::string values[] = {SaveLikeText(300 * 1024, 1), SaveLikeText(300 * 1024, 2)};
    std::size_t next = 0;
    for (auto _ : state) {
        if (!scratch.Store->Set("player_game_save", values[next])) {
            state.SkipWithError("write failed");
            break;
        }
        next ^= 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(values[0].size()));
}
BENCHMARK(BM_KeyValueStore_Write300KB)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typical setting: a few bytes under a short key.
void BM_KeyValueStore_WriteSmallSetting(benchmark::State& state)
{
    ScratchStore scratch;
    if (!scratch.Store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int counter = 0;
    for (auto _ : state) {
        if (!scratch.Store->Set("gs_currency_notation_v4", std::to_string(counter++ & 1))) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_KeyValueStore_WriteSmallSetting)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeyValueStore_Read300KB(benchmark::State& state)
{
    ScratchStore scratch;
    const std::string value = SaveLikeText(300 * 1024);
    if (!scratch.Store || !scratch.Store->Set("player_game_save", value)) {
        state.SkipWithError("cannot prepare the store");
        return;
    }
    for (auto _ : state) {
        auto text = scratch.Store->Get("player_game_save");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(value.size()));
}
BENCHMARK(BM_KeyValueStore_Read300KB)->Unit(benchmark::kMicrosecond);

} // namespace
