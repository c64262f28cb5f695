/*
 * Hands out one shared key-value store for the whole process, kept in a lazily built static behind
 * its own mutex, so a replaced store lives on until its last holder lets go of it.
 */
#include "platform/kv/DeviceStore.hpp"

#include <mutex>

#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

struct DeviceStoreState {
    std::mutex Mutex;
    std::shared_ptr<KeyValueStore> Store;
    // Kept apart from Store because the in-memory fallback fills Store as well.
    bool Installed = false;
};

DeviceStoreState& State()
{
    static DeviceStoreState state;
    return state;
}

} // namespace

void DeviceStore::Install(std::shared_ptr<KeyValueStore> store)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Installed = store != nullptr;
    state.Store = std::move(store);
}

std::shared_ptr<KeyValueStore> DeviceStore::Current()
{
    auto& state = State();
    bool created = false;
    std::shared_ptr<KeyValueStore> store;
    {
        std::lock_guard lock(state.Mutex);
        if (!state.Store) {
            state.Store = std::make_shared<InMemoryKeyValueStore>();
            created = true;
        }
        store = state.Store;
    }
    // Logged after the lock is released, so a log sink that itself asks for the device store
    // cannot deadlock on the non-recursive mutex.
    if (created)
        LogSink::Write(LogLevel::Warning,
            "No device store installed: settings are kept in memory only and are lost when the process ends");
    return store;
}

bool DeviceStore::IsInstalled()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Installed;
}

} // namespace Platform
