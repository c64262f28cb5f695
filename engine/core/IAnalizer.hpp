#pragma once
// Analytics as the engine library and the logic see it; the client binds it to its services.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Harrowby {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;

class IAnalizer {
public:
    virtual ~IAnalizer() = default;

    virtual void Initialize() = 0;
    // `currency` is the price as a decimal amount.
    virtual void SendTransaction(
        const std::string& productId, double currency, const std::string& currencyCode, const std::string& receipt)
        = 0;
    // With onlyFirst, the event is sent only the first time on this device.
    virtual void SendEvent(const std::string& eventName, bool onlyFirst) = 0;
    virtual void SendEvent(const std::string& eventName, const std::map<std::string, AnalyticsValue>& additionalInfo)
        = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& parameterName, double parameterValue) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& parameterName, float parameterValue) = 0;
    virtual void SendEvent(
        const std::string& eventName, const std::string& parameterName, const std::string& parameterValue)
        = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& property) = 0;
    virtual void SetupUserSpecifics() = 0;
    virtual void SendSpendVirtualCurrencyEvent(const std::string& itemName, double amount) = 0;
    virtual void SendEarnVirtualCurrencyEvent(const std::string& itemName, double amount) = 0;
};

} // namespace Harrowby
