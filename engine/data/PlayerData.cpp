/*
 * Routes reads and writes either to the device store or to a per-thread buffer. While
 * WriteTogether runs, SaveData fills the buffer and ReadData looks there first, so code inside it
 * sees its own writes. When the outermost call ends, the buffer is handed to the store in one go.
 */
#include "engine/data/PlayerData.hpp"

#include <map>
#include <vector>

#include "engine/core/Log.hpp"
#include "platform/kv/DeviceStore.hpp"

namespace Harrowby {
namespace {

// The writes held back by the WriteTogether running on this thread, by key.
struct PendingWrites {
    int Depth = 0;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> Texts;
};

PendingWrites& Pending()
{
    // One buffer per thread: a write made on another thread meanwhile goes straight to the store.
    thread_local PendingWrites pending;
    return pending;
}

} // namespace

bool PlayerData::SaveData(std::string_view key, std::string_view data)
{
    PendingWrites& pending = Pending();
    auto store = Platform::DeviceStore::Current();
    if (!pending.Texts.contains(key) && !store->Has(key))
        Log::Debug("Data have not been saved under " + Platform::KeyForLog(key)
            + " key. Given data : " + std::to_string(data.size()) + " bytes");
    if (pending.Depth > 0) {
        // A later write of the same key replaces the earlier one, so only the last text is stored.
        pending.Texts.insert_or_assign(std::string(key), std::string(data));
        return true;
    }
    return store->Set(key, data);
}

std::optional<std::string> PlayerData::LoadData(std::string_view key)
{
    Platform::StoreRead read = ReadData(key);
    if (!read.IsFound())
        return std::nullopt;
    return std::move(read.Value);
}

Platform::StoreRead PlayerData::ReadData(std::string_view key)
{
    const PendingWrites& pending = Pending();
    auto held = pending.Texts.find(key);
    if (held != pending.Texts.end())
        return Platform::StoreRead::Found(held->second);
    return Platform::DeviceStore::Current()->Read(key);
}

bool PlayerData::WriteTogether(const std::function<void()>& writes)
{
    PendingWrites& pending = Pending();
    if (pending.Depth > 0) {
        writes();
        return true;
    }
    ++pending.Depth;
    try {
        writes();
    } catch (...) {
        // Depth must return to 0 and the texts must go, or later saves on this thread would be
        // held back or mixed with the abandoned ones.
        --pending.Depth;
        pending.Texts.clear();
        throw;
    }
    --pending.Depth;
    // Moved out so the buffer is empty again before the store is called.
    std::map<std::string, std::string, std::less<>> texts = std::move(pending.Texts);
    pending.Texts.clear();
    if (texts.empty())
        return true;
    std::vector<Platform::KeyValueStore::Entry> entries;
    entries.reserve(texts.size());
    for (const auto& [key, text] : texts)
        entries.emplace_back(key, text);
    return Platform::DeviceStore::Current()->SetMany(entries);
}

} // namespace Harrowby
