#include "platform/log/LogSink.hpp"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

// One observer. A call holds its lock, so that a removal from another thread waits for the
// call in progress and no call starts after it (the observer's captures may die right after).
// The lock is recursive: an observer may log, or remove itself, from inside its call.
struct Entry {
    explicit Entry(LogSink::Observer observer)
        : Call(std::move(observer))
    { }
    LogSink::Observer Call;
    std::recursive_mutex CallMutex;
    bool Removed = false;
};

struct SinkState {
    std::recursive_mutex Mutex;
    std::map<int, std::shared_ptr<Entry>> Observers;
    int NextId = 1;
    LogLevel EchoLevel = LogLevel::Info;
    bool EchoEnabled = true;
};

SinkState& State()
{
    static SinkState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void LogSink::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    std::vector<std::shared_ptr<Entry>> observers;
    {
        std::lock_guard lock(state.Mutex);
        if (state.EchoEnabled && level >= state.EchoLevel)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
        observers.reserve(state.Observers.size());
        for (auto& [id, observer] : state.Observers)
            observers.push_back(observer);
    }
    // Observers run outside the sink's lock so that one may log or remove itself.
    for (auto& observer : observers) {
        std::lock_guard call(observer->CallMutex);
        if (!observer->Removed)
            observer->Call(level, message);
    }
}

int LogSink::AddObserver(Observer observer)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Observers.emplace(id, std::make_shared<Entry>(std::move(observer)));
    return id;
}

void LogSink::RemoveObserver(int id)
{
    auto& state = State();
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(state.Mutex);
        auto it = state.Observers.find(id);
        if (it == state.Observers.end())
            return;
        entry = std::move(it->second);
        state.Observers.erase(it);
    }
    // Waits for a call in progress on another thread; none starts after this.
    std::lock_guard call(entry->CallMutex);
    entry->Removed = true;
}

void LogSink::SetEchoLevel(LogLevel level)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.EchoLevel = level;
}

void LogSink::SetEchoEnabled(bool enabled)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.EchoEnabled = enabled;
}

} // namespace Platform
