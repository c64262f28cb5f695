#pragma once
// The exclusive lock of one device store, held by the one process that plays on it. Two games on
// one store would each discard the other's play at their next save; with the lock the second one
// refuses to start instead.
//
// The lock is an advisory flock on the folder that holds the store, opened as a directory. A file
// beside the store could be deleted under a running game, letting a second game lock a new file of
// the same name; the folder cannot be replaced while the store in it is open. The store file itself
// is never locked: tools that only read the store (sqlite3, backups) are not blocked. The kernel
// drops the lock when the process ends however it ends, so a crash leaves no stale lock.
#include <memory>
#include <string>

namespace Platform {

class StoreLock {
public:
    enum class Failure {
        None,
        // Another process holds the lock.
        HeldElsewhere,
        // The store's folder cannot be created, opened or locked (see the error text).
        Unavailable,
    };

    // What the lock of the store at `storePath` holds: the store's folder.
    static std::string LockPathFor(const std::string& storePath);

    // Takes the lock of the store at `storePath` without waiting, creating the store's folders
    // when missing. Answers none when it cannot, with why in `failure` and `error`.
    static std::unique_ptr<StoreLock> TryAcquire(const std::string& storePath, Failure& failure, std::string& error);

    // Releases the lock.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    const std::string& Path() const { return _path; }

private:
    StoreLock(int descriptor, std::string path);

    int _descriptor;
    std::string _path;
};

} // namespace Platform
