#pragma once
// The client's logger for the logic: every text goes to the platform log, which echoes it and
// hands it to its observers (crash reports among them).
#include "logic/core/ILogger.hpp"

namespace Velmora {

class Logger : public QuorlinLogic::ILogger {
public:
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void Info(const std::string& text) override;
    void Initialize() override { }
};

} // namespace Velmora
