#pragma once
// The exclusive lock of one device store, held by the one process that plays on it. Two games on
// one store would each discard the other's play at their next save; with the lock the second one
// refuses to start instead.
//
// The lock is an advisory flock on a lock file beside the store ("<store>.lock"), so it never
// touches the store file itself: tools that only read the store (sqlite3, backups) are not blocked.
// The kernel drops the lock when the process ends however it ends, so a crash leaves no stale lock.
// The lock file is never removed: removing it while another process waits on it would let two
// processes each believe they hold the lock.
#include <memory>
#include <string>

namespace Platform {

class StoreLock {
public:
    enum class Failure {
        None,
        // Another process holds the lock.
        HeldElsewhere,
        // The lock file cannot be created or locked (see the error text).
        Unavailable,
    };

    // The lock file of the store at `storePath`.
    static std::string LockPathFor(const std::string& storePath);

    // Takes the lock of the store at `storePath` without waiting, creating the lock file (and its
    // folders) when missing. Answers none when it cannot, with why in `failure` and `error`.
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
