/*
 * Holds the registered logger and looks it up anew for each line, so a change of logger counts
 * from the next line on.
 */
#include "logic/core/LogicLog.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "logic/core/ILogger.hpp"

namespace QuorlinLogic::LogicLog {
namespace {

// Main thread only, like every logic caller.
std::shared_ptr<ILogger>& RegisteredLogger()
{
    static std::shared_ptr<ILogger> logger;
    return logger;
}

} // namespace

void SetLogger(std::shared_ptr<ILogger> logger)
{
    RegisteredLogger() = std::move(logger);
}

ILogger* Logger()
{
    // The raw pointer does not keep the logger alive; it must not be held across a SetLogger call.
    return RegisteredLogger().get();
}

void Info(const std::string& text)
{
    // The local shared pointer keeps the logger alive while it writes.
    if (std::shared_ptr<ILogger> logger = RegisteredLogger())
        logger->Info(text);
    else
        Harrowby::Log::Info(text);
}

void Warning(const std::string& text)
{
    if (std::shared_ptr<ILogger> logger = RegisteredLogger())
        logger->Warning(text);
    else
        Harrowby::Log::Warning(text);
}

void Error(const std::string& text)
{
    if (std::shared_ptr<ILogger> logger = RegisteredLogger())
        logger->Error(text);
    else
        Harrowby::Log::Error(text);
}

} // namespace QuorlinLogic::LogicLog
