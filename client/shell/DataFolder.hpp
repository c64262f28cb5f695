#pragma once
// The device store of the data folder, opened for one game: first the folder's lock (one data
// folder serves one game at a time), then the store, which must be writable. The lock is held for
// as long as the object lives; the game's process keeps it until it ends.
#include <memory>
#include <string>

#include "platform/kv/KeyValueStore.hpp"
#include "platform/kv/StoreLock.hpp"

namespace Velmora {

class DataFolder {
public:
    static constexpr const char* ANOTHER_GAME_RUNNING = "another game is running on this data folder";

    // Opens the store of the data folder (Platform::DeviceInfo::DataDirectory()). Answers none,
    // with a one-line reason naming the path in `error`, when another game holds the folder or the
    // store cannot be opened and written.
    static std::unique_ptr<DataFolder> Open(std::string& error);

    const std::shared_ptr<Platform::KeyValueStore>& Store() const { return _store; }
    const std::string& StorePath() const { return _storePath; }

private:
    DataFolder() = default;

    // Declared first, released last: the store closes while the lock is still held.
    std::unique_ptr<Platform::StoreLock> _lock;
    std::shared_ptr<Platform::KeyValueStore> _store;
    std::string _storePath;
};

} // namespace Velmora
