#pragma once
// An analytics service that records the user properties it is given, in order.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/IAnalizer.hpp"

namespace QuorlinLogic::Testing {

class RecordingAnalizer : public Harrowby::IAnalizer {
public:
    std::vector<std::pair<std::string, std::string>> UserProperties;

    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string&, bool) override { }
    void SendEvent(const std::string&, const std::map<std::string, Harrowby::AnalyticsValue>&) override { }
    void SendEvent(const std::string&, const std::string&, double) override { }
    void SendEvent(const std::string&, const std::string&, float) override { }
    void SendEvent(const std::string&, const std::string&, const std::string&) override { }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        UserProperties.emplace_back(name, value);
    }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

} // namespace QuorlinLogic::Testing
