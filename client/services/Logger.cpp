#include "client/services/Logger.hpp"

#include "platform/log/LogSink.hpp"

namespace Velmora {

void Logger::Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

void Logger::Error(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

void Logger::Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

} // namespace Velmora
