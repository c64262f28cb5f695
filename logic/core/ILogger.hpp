#pragma once
// The logger the client registers in the logic; every logic message goes through it.
#include <string>

namespace QuorlinLogic {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Warning(const std::string& text) = 0;
    virtual void Error(const std::string& text) = 0;
    virtual void Info(const std::string& text) = 0;
    virtual void Initialize() = 0;
};

} // namespace QuorlinLogic
