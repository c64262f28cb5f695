/*
 * Refuses every screenshot with an error log line, since the null renderer keeps no pixels.
 */
#include "platform/ui/Renderer.hpp"

#include "platform/log/LogSink.hpp"

namespace Platform {

bool NullRenderer::Screenshot(const std::string& path)
{
    LogSink::Write(LogLevel::Error, "No screenshot of " + path + ": this build draws nothing (no SDL)");
    return false;
}

} // namespace Platform
