/*
 * Passes engine messages on to the platform's log sink, which tells them apart by level. The
 * shared Enabled switch starts on and is read again at every call.
 */
#include "engine/core/Log.hpp"

#include <string>

#include "platform/log/LogSink.hpp"

namespace Harrowby {

bool Log::Enabled = true;

void Log::Info(std::string_view message)
{
    if (Enabled)
        Platform::LogSink::Write(Platform::LogLevel::Info, message);
}

void Log::Warning(std::string_view message)
{
    if (Enabled)
        Platform::LogSink::Write(Platform::LogLevel::Warning, message);
}

void Log::Error(std::string_view message, bool)
{
    if (Enabled)
        Platform::LogSink::Write(Platform::LogLevel::Error, message);
}

void Log::Exception(std::string_view message, bool)
{
    if (Enabled)
        Platform::LogSink::Write(Platform::LogLevel::Exception, message);
}

void Log::Debug(std::string_view message)
{
    // The prefixed string is built only past this check, so a disabled log does not pay for it.
    if (Enabled)
        Platform::LogSink::Write(Platform::LogLevel::Info, std::string("DEBUG: ").append(message));
}

} // namespace Harrowby
