#pragma once
// The platform's log: every line of the engine, the logic and the client ends here. Lines go to
// standard error (unless muted) and to every observer; the client's crash reporter observes it.
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    using Observer = std::function<void(LogLevel, std::string_view)>;

    // Writes one line; safe from any thread. Observers run on the writing thread.
    static void Write(LogLevel level, std::string_view message);

    // Adds an observer and answers its id for RemoveObserver.
    static int AddObserver(Observer observer);
    // Once this returns the observer is not running on another thread and is never called again,
    // so whatever it captured may go.
    static void RemoveObserver(int id);

    // Lines below this level are not echoed to standard error (observers still see them).
    static void SetEchoLevel(LogLevel level);
    // Turns the standard-error echo off entirely (tests that expect error lines use this).
    static void SetEchoEnabled(bool enabled);
};

} // namespace Platform
