#pragma once
// The client's logger for the logic: every text goes to the platform log, which echoes it and
// hands it to its observers.
//
// Initialize installs the log hook: every line of the process, on whichever thread logged it. Each
// distinct text of an error, warning or exception line is reported once per process to the crash
// reports (the set of texts already sent is shared between threads, under one lock); other lines
// are never reported. Inside the editor a reportable, new text is only written as a plain line
// saying that a report would have been sent.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "logic/core/ILogger.hpp"
#include "platform/log/LogSink.hpp"

namespace Harrowby {
class IDevice;
}

namespace Velmora {

class CrashReports;

class Logger : public QuorlinLogic::ILogger {
public:
    // Without crash reports the hook reports nothing. Both must outlive the logger; once it is
    // destroyed, a line logged on another thread reaches neither.
    explicit Logger(CrashReports* crashReports = nullptr, Harrowby::IDevice* device = nullptr);
    ~Logger() override;
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Whether the logic's lines reach the log: always in a build with the development tools (see
    // SetLogEverything), on a development device and in the editor; else while the stored switch
    // "is_IsLoggingEnabled" is on (false before the client's root exists).
    static bool IsEngineLoggingEnabled();
    // Whether every line is written whatever the device and the switch say: on in builds with the
    // development tools (their tests and scripts read the lines), off in player builds.
    static void SetLogEverything(bool everything);
    // Tells the logger the stored switch's new value (the settings call it when it is written).
    static void LoggingSwitchChanged(bool enabled);

    // The logic's lines, written only while IsEngineLoggingEnabled.
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void Info(const std::string& text) override;
    void Initialize() override;
    // Removes the log hook and lets go of the crash reports and the device (the logic may keep
    // the logger after the client's root is gone).
    void Shutdown();

    // The log hook.
    void ApplicationOnLogMessageReceivedThreaded(
        Platform::LogLevel type, std::string_view message, std::string_view stackTrace);

    struct HookState;

private:
    std::shared_ptr<HookState> _state;
    int _hook = 0;
    // The stored logging switch once read: -1 unread, 0 off, 1 on.
    std::atomic<int> _loggingSwitch{-1};
};

} // namespace Velmora
