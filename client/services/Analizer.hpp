#pragma once
// The client's analytics (Harrowby::IAnalizer): every analytics event of the game passes here and
// is fanned out to up to three services, each a JSON-lines recorder on this machine:
// "analytics-engine.jsonl" (the engine's analytics), "analytics-cloud.jsonl" (the cloud platform's,
// only while the cloud services are usable) and "analytics-social.jsonl" (the social network's app
// events). Each recorder also keeps its newest lines in memory.
//
// Lines are JSON objects: {"Event": name} with "Parameters" (an object) when the event has any and
// "ValueToSum" for the social network's summed value; {"UserProperty": name, "Value": text};
// {"UserId": id}. Nothing is sent inside the editor. Once-only events are remembered in the client
// setting "sent_analytic_events", so they stay sent across restarts.
#include <map>
#include <string>

#include "engine/core/IAnalizer.hpp"

namespace Harrowby {
class IDevice;
}

namespace Velmora {

class CloudServices;
class JsonLinesRecorder;
class Settings;
class SocialNetwork;

class Analizer : public Harrowby::IAnalizer {
public:
    static constexpr const char* ENGINE_FILE = "analytics-engine.jsonl";
    static constexpr const char* CLOUD_FILE = "analytics-cloud.jsonl";
    static constexpr const char* SOCIAL_FILE = "analytics-social.jsonl";
    // The cloud service's standard events and parameters.
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* UNLOCK_ACHIEVEMENT = "unlock_achievement";
    static constexpr const char* VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr const char* VALUE = "value";
    static constexpr const char* ACHIEVEMENT_ID = "achievement_id";

    struct Recorders {
        JsonLinesRecorder& Engine;
        JsonLinesRecorder& Cloud;
        JsonLinesRecorder& Social;
    };

    Analizer(const CloudServices& cloud, Settings& settings, Harrowby::IDevice& device, Recorders recorders);

    // Initialize starts the social network.
    void SetSocialNetwork(SocialNetwork* socialNetwork) { _socialNetwork = socialNetwork; }

    void Initialize() override;
    void SendTransaction(const std::string& productId, double currency, const std::string& currencyCode,
        const std::string& receipt) override;
    void SendEvent(const std::string& eventName, bool onlyFirst) override;
    void SendEvent(
        const std::string& eventName, const std::map<std::string, Harrowby::AnalyticsValue>& additionalInfo) override;
    void SendEvent(const std::string& eventName, const std::string& parameterName, double parameterValue) override;
    void SendEvent(const std::string& eventName, const std::string& parameterName, float parameterValue) override;
    void SendEvent(
        const std::string& eventName, const std::string& parameterName, const std::string& parameterValue) override;
    void SetUserProperty(const std::string& propertyName, const std::string& property) override;
    void SetupUserSpecifics() override;
    void SendSpendVirtualCurrencyEvent(const std::string& itemName, double amount) override;
    void SendEarnVirtualCurrencyEvent(const std::string& itemName, double amount) override;

    // The cloud service's standard unlock-achievement event (the achievement reports log it).
    void LogAchievementUnlocked(int achievementId);

    bool IsCloudSafeToUse() const;

private:
    using Parameters = std::map<std::string, Harrowby::AnalyticsValue>;

    void Engine(const std::string& name, const Parameters* parameters);
    void Cloud(const std::string& name, const Parameters* parameters);
    void Social(const std::string& name, const Parameters* parameters);
    // The social network's summed-value form; false (nothing recorded) for a value it cannot take.
    bool SocialValueToSum(const std::string& name, double valueToSum, const Parameters* parameters);
    // The map form: engine and social network.
    void SendMap(const std::string& name, const Parameters& parameters);
    // The double and float forms: the map form, the cloud, then the social network's summed value.
    void SendNumber(const std::string& eventName, const std::string& parameterName, double parameterValue);
    bool IsEditor() const;

    const CloudServices& _cloud;
    Settings& _settings;
    Harrowby::IDevice& _device;
    Recorders _recorders;
    SocialNetwork* _socialNetwork = nullptr;
};

} // namespace Velmora
