#pragma once
// The engine library's static logger. Every operation does nothing while Enabled is false.
#include <string_view>

namespace Harrowby {

class Log {
public:
    static bool Enabled;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    // forceSend is kept for callers; it changes nothing here.
    static void Error(std::string_view message, bool forceSend = false);
    // Writes to the exception channel of the platform log.
    static void Exception(std::string_view message, bool forceSend = false);
    // Writes "DEBUG: " followed by the message as information.
    static void Debug(std::string_view message);
};

} // namespace Harrowby
