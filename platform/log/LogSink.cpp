#include "platform/log/LogSink.hpp"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

struct SinkState {
    std::recursive_mutex Mutex;
    std::map<int, LogSink::Observer> Observers;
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
    std::vector<Observer> observers;
    {
        std::lock_guard lock(state.Mutex);
        if (state.EchoEnabled && level >= state.EchoLevel)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
        observers.reserve(state.Observers.size());
        for (auto& [id, observer] : state.Observers)
            observers.push_back(observer);
    }
    // Observers run outside the lock so that one may log or remove itself.
    for (auto& observer : observers)
        observer(level, message);
}

int LogSink::AddObserver(Observer observer)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Observers.emplace(id, std::move(observer));
    return id;
}

void LogSink::RemoveObserver(int id)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Observers.erase(id);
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
