#pragma once
// The logic's log lines. They go to the logger the client registered (GameManager::RegisterLogger
// hands it here too), and to the engine's log while none is registered, so that nothing said
// before the registration is lost. Kept apart from the facade so that every logic piece can log
// without linking it.
#include <memory>
#include <string>

namespace QuorlinLogic {
class ILogger;
}

namespace QuorlinLogic::LogicLog {

// Replaces the logger; none sends the lines to the engine's log.
void SetLogger(std::shared_ptr<ILogger> logger);
ILogger* Logger();

void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);

} // namespace QuorlinLogic::LogicLog
