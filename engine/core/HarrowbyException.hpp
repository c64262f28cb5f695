#pragma once
// An exception that carries a stack trace text of its own; the client's logger builds one from
// each message it forwards to crash reports.
#include <stdexcept>
#include <string>

namespace Harrowby {

class HarrowbyException : public std::runtime_error {
public:
    HarrowbyException(const std::string& message, std::string stackTrace)
        : std::runtime_error(message)
        , _stackTrace(std::move(stackTrace))
    { }

    const std::string& StackTrace() const { return _stackTrace; }

private:
    std::string _stackTrace;
};

} // namespace Harrowby
