/*
 * Answers questions about the machine from system calls, the environment and one small file, and
 * passes application requests to handlers installed at run time. The display height, the handlers
 * and the data directory override are globals behind one mutex, held only to copy or replace a
 * value. The identifier has its own lock and is cached from the data directory in force at the
 * first request, so an override has to be set before that.
 */
#include "platform/device/DeviceInfo.hpp"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

std::mutex g_mutex;
int g_displayHeight = 0;
std::function<void()> g_moveToBack;
std::function<void()> g_unloadUnused;
std::string g_dataDirectoryOverride;

// Draws 32 hexadecimal digits, the length UniqueIdentifier() requires when it reads the file back.
std::string MakeIdentifier()
{
    std::random_device device;
    std::mt19937_64 engine(device());
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id.push_back(HEX[engine() % 16]);
    return id;
}

} // namespace

std::string DeviceInfo::DataDirectory()
{
    namespace fs = std::filesystem;
    std::string overridden;
    {
        // Copied under the lock and used outside it, so other threads do not wait for file system
        // work or logging.
        std::lock_guard lock(g_mutex);
        overridden = g_dataDirectoryOverride;
    }
    if (!overridden.empty()) {
        std::error_code error;
        fs::create_directories(overridden, error);
        if (error)
            LogSink::Write(LogLevel::Error, "Cannot create the data directory " + overridden + ": " + error.message());
        return overridden;
    }
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an empty one, since it would tie the directory to
    // where the game was started.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
    }
    fs::path dir = base / "velmora";
    std::error_code error;
    fs::create_directories(dir, error);
    if (error)
        LogSink::Write(LogLevel::Error, "Cannot create the data directory " + dir.string() + ": " + error.message());
    return dir.string();
}

void DeviceInfo::SetDataDirectory(std::string directory)
{
    std::lock_guard lock(g_mutex);
    g_dataDirectoryOverride = std::move(directory);
}

std::string DeviceInfo::UniqueIdentifier()
{
    static std::mutex idMutex;
    // Held for the whole lookup, so two threads asking first cannot make different identifiers.
    // DataDirectory() takes g_mutex under it, so never call this with g_mutex held.
    std::lock_guard lock(idMutex);
    static std::string cached;
    if (!cached.empty())
        return cached;
    std::filesystem::path file = std::filesystem::path(DataDirectory()) / "device_id";
    std::ifstream in(file);
    std::string id;
    // getline drops the newline written below, so a stored identifier reads as exactly 32
    // characters; any other length is replaced by a new one.
    if (in && std::getline(in, id) && id.size() == 32) {
        cached = id;
        return cached;
    }
    id = MakeIdentifier();
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out)
        LogSink::Write(LogLevel::Warning, "Cannot store the device identifier; it will change next run");
    cached = id;
    return cached;
}

bool DeviceInfo::IsDevelopmentBuild()
{
#ifdef VELMORA_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

std::string DeviceInfo::HostName()
{
    // Zeroed and one byte longer than the size passed, so a cut-off name still ends in a null.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string DeviceInfo::Model()
{
    utsname system{};
    if (uname(&system) != 0)
        return {};
    return system.machine;
}

std::uint64_t DeviceInfo::MemoryMegabytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / (1024u * 1024u);
}

int DeviceInfo::DisplayHeight()
{
    std::lock_guard lock(g_mutex);
    return g_displayHeight;
}

void DeviceInfo::SetDisplayHeight(int pixels)
{
    std::lock_guard lock(g_mutex);
    g_displayHeight = pixels;
}

int DeviceInfo::KeyboardHeight(bool)
{
    return 0;
}

void Application::MoveToBack()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(g_mutex);
        // The copy is called after the lock is released, so a handler may call the setters here
        // without deadlock.
        handler = g_moveToBack;
    }
    if (handler)
        handler();
    else
        LogSink::Write(LogLevel::Info, "Application moved to the background (no window)");
}

void Application::SetMoveToBackHandler(std::function<void()> handler)
{
    std::lock_guard lock(g_mutex);
    g_moveToBack = std::move(handler);
}

void Application::UnloadUnusedResources()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_unloadUnused;
    }
    if (handler)
        handler();
}

void Application::SetUnloadUnusedResourcesHandler(std::function<void()> handler)
{
    std::lock_guard lock(g_mutex);
    g_unloadUnused = std::move(handler);
}

void Application::ReclaimMemory()
{
    malloc_trim(0);
}

} // namespace Platform
