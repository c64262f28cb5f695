#include "platform/kv/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform {

std::string StoreLock::LockPathFor(const std::string& storePath)
{
    return storePath + ".lock";
}

std::unique_ptr<StoreLock> StoreLock::TryAcquire(const std::string& storePath, Failure& failure, std::string& error)
{
    failure = Failure::None;
    error.clear();
    const std::string path = LockPathFor(storePath);
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code made;
        std::filesystem::create_directories(parent, made);
        if (made) {
            failure = Failure::Unavailable;
            error = "cannot create the folder of " + path + ": " + made.message();
            return nullptr;
        }
    }
    // flock needs no write access: a lock file made by another user of the folder still locks.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        int code = errno;
        failure = Failure::Unavailable;
        error = "cannot open the lock file " + path + ": " + std::strerror(code);
        return nullptr;
    }
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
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
