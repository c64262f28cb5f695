/*
 * Opens the device store for one game by taking the folder's lock first and opening the store only
 * once the lock is held.
 */
#include "client/shell/DataFolder.hpp"

#include "platform/kv/SqliteKeyValueStore.hpp"

namespace Velmora {

std::unique_ptr<DataFolder> DataFolder::Open(std::string& error)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DataFolder> folder(new DataFolder());
    folder->_storePath = Platform::SqliteKeyValueStore::DefaultPath();

    Platform::StoreLock::Failure failure = Platform::StoreLock::Failure::None;
    std::string reason;
    folder->_lock = Platform::StoreLock::TryAcquire(folder->_storePath, failure, reason);
    if (!folder->_lock) {
        error = failure == Platform::StoreLock::Failure::HeldElsewhere
            ? std::string(ANOTHER_GAME_RUNNING) + " (" + folder->_storePath + ")"
            : "cannot lock the data folder: " + reason;
        return nullptr;
    }

    folder->_store = Platform::SqliteKeyValueStore::Open(folder->_storePath);
    if (!folder->_store) {
        error = "cannot open the device store " + folder->_storePath + ": "
            + Platform::SqliteKeyValueStore::LastOpenFailure();
        // Returning destroys the folder and with it the lock, so a failed open does not block a
        // later try.
        return nullptr;
    }
    return folder;
}

} // namespace Velmora
