/*
 * Turns a store path into its folder, creates that folder if needed and takes a non-blocking
 * exclusive flock on it. The open descriptor is the lock: TryAcquire passes it to the StoreLock it
 * returns, and the destructor unlocks and closes it. Each failed step returns null with a failure
 * kind and a text.
 */
#include "platform/kv/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform {

// "data/game.db" gives "data"; a bare "game.db" has an empty parent and gives ".", which can be
// opened as a directory.
std::string StoreLock::LockPathFor(const std::string& storePath)
{
    const std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::unique_ptr<StoreLock> StoreLock::TryAcquire(const std::string& storePath, Failure& failure, std::string& error)
{
    failure = Failure::None;
    error.clear();
    const std::string path = LockPathFor(storePath);
    std::error_code made;
    std::filesystem::create_directories(path, made);
    if (made) {
        failure = Failure::Unavailable;
        error = "cannot create the folder " + path + ": " + made.message();
        return nullptr;
    }
    // flock needs no write access: a folder of another user still locks.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        int code = errno;
        failure = Failure::Unavailable;
        error = "cannot open the folder " + path + ": " + std::strerror(code);
        return nullptr;
    }
    int locked;
    // A signal can interrupt the call with EINTR, which says nothing about the lock, so it is
    // tried again.
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved before close, which may overwrite errno.
        int code = errno;
        ::close(descriptor);
        if (code == EWOULDBLOCK) {
            failure = Failure::HeldElsewhere;
            error = "another process holds " + path;
        } else {
            failure = Failure::Unavailable;
            error = "cannot lock " + path + ": " + std::strerror(code);
        }
        return nullptr;
    }
    return std::unique_ptr<StoreLock>(new StoreLock(descriptor, path));
}

StoreLock::StoreLock(int descriptor, std::string path)
    : _descriptor(descriptor)
    , _path(std::move(path))
{ }

StoreLock::~StoreLock()
{
    ::flock(_descriptor, LOCK_UN);
    ::close(_descriptor);
}

} // namespace Platform
