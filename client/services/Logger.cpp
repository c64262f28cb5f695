#include "client/services/Logger.hpp"

#include "client/services/CrashReports.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/HarrowbyException.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/GameManager.hpp"

#include <atomic>
#include <mutex>
#include <set>

namespace Velmora {

// What the hook shares between threads, kept alive by the hook itself.
struct Logger::HookState {
    std::mutex Lock;
    // The texts already sent to the crash reports; never cleared.
    std::set<std::string, std::less<>> SentError;
    CrashReports* Reports = nullptr;
    Harrowby::IDevice* Device = nullptr;
};

namespace {

void OnLogMessage(
    Logger::HookState& state, Platform::LogLevel type, std::string_view message, std::string_view stackTrace)
{
    const bool reportable = type == Platform::LogLevel::Error || type == Platform::LogLevel::Warning
        || type == Platform::LogLevel::Exception;
    std::unique_lock lock(state.Lock);
    const bool editor = state.Device && state.Device->IsEditor();
    // On a device only reportable texts enter the set, so a text first logged as plain information
    // is still reported when it later comes as an error.
    if (!reportable && !editor)
        return;
    if (state.SentError.contains(message))
        return;
    state.SentError.emplace(message);
    if (!reportable)
        return;
    if (editor) {
        lock.unlock();
        Platform::LogSink::Write(Platform::LogLevel::Info,
            std::string("A crash report would have been sent: ") + Platform::LogLevelName(type) + ": "
                + std::string(message));
        return;
    }
    // Under the lock, so that no report starts once the logger is gone.
    if (state.Reports)
        state.Reports->LogException(Harrowby::HarrowbyException(std::string(message), std::string(stackTrace)));
}

} // namespace

Logger::Logger(CrashReports* crashReports, Harrowby::IDevice* device)
    : _state(std::make_shared<HookState>())
{
    _state->Reports = crashReports;
    _state->Device = device;
}

Logger::~Logger()
{
    Shutdown();
}

void Logger::Shutdown()
{
    if (_hook)
        Platform::LogSink::RemoveObserver(_hook);
    _hook = 0;
    std::lock_guard lock(_state->Lock);
    _state->Reports = nullptr;
    _state->Device = nullptr;
}

namespace {

#ifdef VELMORA_DEV_TOOLS
std::atomic<bool> g_logEverything{true};
#else
std::atomic<bool> g_logEverything{false};
#endif

} // namespace

void Logger::SetLogEverything(bool everything)
{
    g_logEverything = everything;
}

bool Logger::IsEngineLoggingEnabled()
{
    if (g_logEverything)
        return true;
    const Harrowby::IDevice* device = QuorlinLogic::GameManager::Device();
    if (device && (device->IsEditor() || device->IsDevelopment()))
        return true;
    // The root's logger keeps the stored switch once read, so the store is not read for every line.
    Logger* logger = GameMaster::Instance() ? GameMaster::Log() : nullptr;
    Velmora::Settings* settings = logger ? GameMaster::Settings() : nullptr;
    if (!settings)
        return false;
    int known = logger->_loggingSwitch.load();
    if (known < 0) {
        known = settings->IsLoggingEnabled() ? 1 : 0;
        logger->_loggingSwitch = known;
    }
    return known == 1;
}

void Logger::LoggingSwitchChanged(bool enabled)
{
    if (Logger* logger = GameMaster::Instance() ? GameMaster::Log() : nullptr)
        logger->_loggingSwitch = enabled ? 1 : 0;
}

void Logger::Warning(const std::string& text)
{
    if (IsEngineLoggingEnabled())
        Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

void Logger::Error(const std::string& text)
{
    if (IsEngineLoggingEnabled())
        Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

void Logger::Info(const std::string& text)
{
    if (IsEngineLoggingEnabled())
        Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

void Logger::Initialize()
{
    if (_hook)
        return;
    std::shared_ptr<HookState> state = _state;
    _hook = Platform::LogSink::AddObserver(
        [state](Platform::LogLevel level, std::string_view message) { OnLogMessage(*state, level, message, {}); });
}

void Logger::ApplicationOnLogMessageReceivedThreaded(
    Platform::LogLevel type, std::string_view message, std::string_view stackTrace)
{
    OnLogMessage(*_state, type, message, stackTrace);
}

} // namespace Velmora
