/*
 * Implements the analytics interface over two in-memory lists, so a test can compare what was
 * reported as plain strings. Transactions, currency events and the SendEvent overloads without a
 * parameter map are accepted and leave no trace, so an empty Events list does not prove that
 * nothing was sent.
 */
#pragma once
// An analytics service that records the user properties it is given and the events sent with
// parameters ("name {key=text,...}"), in order.
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/IAnalizer.hpp"

namespace QuorlinLogic::Testing {

class RecordingAnalizer : public Harrowby::IAnalizer {
public:
    std::vector<std::pair<std::string, std::string>> UserProperties;
    std::vector<std::string> Events;

    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string&, bool) override { }
    void SendEvent(const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>& info) override
    {
        std::string line = name + " {";
        // The map hands out its keys sorted, so the line does not depend on the order the caller
        // filled it in.
        for (const auto& [key, value] : info) {
            line += (line.back() == '{' ? "" : ",") + key + "=";
            // A value that is not a string keeps its key but no text: a="x" and b=5 give "name
            // {a=x,b=}".
            if (const auto* text = std::get_if<std::string>(&value))
                line += *text;
        }
        Events.push_back(line + "}");
    }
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
