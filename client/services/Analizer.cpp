/*
 * Turns analytics calls into single-line JSON texts and appends them to up to three recorders. The
 * SendEvent overloads first return in the editor, then go through the small per-service helpers,
 * which all build their line with EventLine. The cloud recorder is written only after
 * IsCloudSafeToUse says yes, and that check sits in the calling method, not in the Cloud helper.
 * Currency, achievement and user data go to the cloud alone. SetSocialNetwork has to be called
 * before Initialize if the social network is to be started.
 */
#include "client/services/Analizer.hpp"

#include <cmath>
#include <variant>

#include "client/services/CloudServices.hpp"
#include "client/services/JsonLinesRecorder.hpp"
#include "client/services/SocialNetwork.hpp"
#include "client/shell/ClientSettings.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

// Picks the JSON type from the variant's held type at compile time. The last branch takes what is
// neither bool, std::int64_t nor double, so a new alternative must either suit writer.String or
// get its own branch.
void WriteValue(Platform::JsonWriter& writer, const Harrowby::AnalyticsValue& value)
{
    std::visit(
        [&writer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                writer.Bool(v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                writer.Int(v);
            else if constexpr (std::is_same_v<T, double>)
                writer.Double(v);
            else
                writer.String(v);
        },
        value);
}

// A null pointer leaves its key out, while an empty map still writes an empty "Parameters" object.
// With both pointers null the event "a" becomes {"Event":"a"}. Parameters come out in the map's
// key order, not in the order the caller listed them.
std::string EventLine(
    const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>* parameters, const double* sum)
{
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("Event");
    line.String(name);
    if (parameters) {
        line.Key("Parameters");
        line.StartObject();
        for (const auto& [key, value] : *parameters) {
            line.Key(key);
            WriteValue(line, value);
        }
        line.EndObject();
    }
    if (sum) {
        line.Key("ValueToSum");
        line.Double(*sum);
    }
    line.EndObject();
    return line.TakeText();
}

} // namespace

Analizer::Analizer(const CloudServices& cloud, Settings& settings, Harrowby::IDevice& device, Recorders recorders)
    : _cloud(cloud)
    , _settings(settings)
    , _device(device)
    , _recorders(recorders)
{ }

bool Analizer::IsCloudSafeToUse() const
{
    return _cloud.IsSafeToUse();
}

bool Analizer::IsEditor() const
{
    return _device.IsEditor();
}

void Analizer::Engine(const std::string& name, const Parameters* parameters)
{
    _recorders.Engine.Record(EventLine(name, parameters, nullptr));
}

void Analizer::Cloud(const std::string& name, const Parameters* parameters)
{
    _recorders.Cloud.Record(EventLine(name, parameters, nullptr));
}

void Analizer::Social(const std::string& name, const Parameters* parameters)
{
    _recorders.Social.Record(EventLine(name, parameters, nullptr));
}

bool Analizer::SocialValueToSum(const std::string& name, double valueToSum, const Parameters* parameters)
{
    // The social network takes a single-precision, finite value to sum.
    const float asFloat = static_cast<float>(valueToSum);
    // 1e39 is beyond the largest float, about 3.4e38, so it becomes infinity here and is refused,
    // as NaN is. The caller learns from false that nothing was recorded.
    if (!std::isfinite(asFloat))
        return false;
    // Widened back for the writer, so the line holds the value after rounding to single precision:
    // 0.1 is recorded as roughly 0.100000001.
    const double sum = asFloat;
    _recorders.Social.Record(EventLine(name, parameters, &sum));
    return true;
}

// Has no editor check and leaves the cloud out, so the callers test IsEditor first and call Cloud
// themselves where they want it.
void Analizer::SendMap(const std::string& name, const Parameters& parameters)
{
    Engine(name, &parameters);
    Social(name, &parameters);
}

void Analizer::Initialize()
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Analitycs initialized");
    // The pointer stays null until SetSocialNetwork is called, and then only the log line is
    // written.
    if (_socialNetwork)
        _socialNetwork->Initialize();
}

void Analizer::SendTransaction(const std::string&, double, const std::string&, const std::string&) { }

void Analizer::SendEvent(const std::string& eventName, bool onlyFirst)
{
    // Tested before the once-only set is touched, so a run in the editor does not use up an
    // event's first time.
    if (IsEditor())
        return;
    if (onlyFirst) {
        // Keyed by the event name alone. A call with onlyFirst false neither looks at the set nor
        // adds to it, so it does not stop a later once-only call of the same name.
        std::set<std::string>& sent = _settings.SentEvents();
        if (sent.contains(eventName))
            return;
        sent.insert(eventName);
        _settings.SetSentEvents(sent);
    }
    Engine(eventName, nullptr);
    if (IsCloudSafeToUse())
        Cloud(eventName, nullptr);
    Social(eventName, nullptr);
}

void Analizer::SendEvent(const std::string& eventName, const Parameters& additionalInfo)
{
    if (IsEditor())
        return;
    // This form reaches the engine and social recorders but not the cloud.
    SendMap(eventName, additionalInfo);
}

void Analizer::SendNumber(const std::string& eventName, const std::string& parameterName, double parameterValue)
{
    if (IsEditor())
        return;
    const Parameters parameters{{parameterName, parameterValue}};
    SendMap(eventName, parameters);
    if (IsCloudSafeToUse())
        Cloud(eventName, &parameters);
    // A value the social network refuses takes the map form instead.
    if (!SocialValueToSum(eventName, parameterValue, nullptr)) {
        Social(eventName, &parameters);
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Change because of exception");
    }
}

void Analizer::SendEvent(const std::string& eventName, const std::string& parameterName, double parameterValue)
{
    SendNumber(eventName, parameterName, parameterValue);
}

void Analizer::SendEvent(const std::string& eventName, const std::string& parameterName, float parameterValue)
{
    // Widening a float to double is exact, so the cast back in SocialValueToSum gives the caller's
    // own value again.
    SendNumber(eventName, parameterName, static_cast<double>(parameterValue));
}

void Analizer::SendEvent(
    const std::string& eventName, const std::string& parameterName, const std::string& parameterValue)
{
    if (IsEditor())
        return;
    const Parameters parameters{{parameterName, parameterValue}};
    SendMap(eventName, parameters);
    if (IsCloudSafeToUse())
        Cloud(eventName, &parameters);
    Social(eventName, &parameters);
}

void Analizer::SetUserProperty(const std::string& propertyName, const std::string& property)
{
    if (IsEditor() || !IsCloudSafeToUse())
        return;
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("UserProperty");
    line.String(propertyName);
    line.Key("Value");
    line.String(property);
    line.EndObject();
    _recorders.Cloud.Record(line.TakeText());
}

void Analizer::SetupUserSpecifics()
{
    if (!IsCloudSafeToUse())
        return;
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("UserId");
    line.String(QuorlinLogic::GameManager::Settings().UserId());
    line.EndObject();
    _recorders.Cloud.Record(line.TakeText());
    // Set in the editor too, like the user id.
    Platform::JsonWriter property;
    // Same line shape as SetUserProperty writes, but built here because that method returns early
    // in the editor.
    property.StartObject();
    property.Key("UserProperty");
    property.String("UserDeviceId");
    property.Key("Value");
    property.String(_device.GetDeviceUniqueIdentifier());
    property.EndObject();
    _recorders.Cloud.Record(property.TakeText());
}

void Analizer::SendSpendVirtualCurrencyEvent(const std::string& itemName, double amount)
{
    // The cloud check is the only condition; unlike the SendEvent forms, there is no editor check.
    if (!IsCloudSafeToUse())
        return;
    const Parameters parameters{{VIRTUAL_CURRENCY_NAME, itemName}, {VALUE, amount}};
    Cloud(SPEND_VIRTUAL_CURRENCY, &parameters);
}

void Analizer::SendEarnVirtualCurrencyEvent(const std::string& itemName, double amount)
{
    if (!IsCloudSafeToUse())
        return;
    const Parameters parameters{{VIRTUAL_CURRENCY_NAME, itemName}, {VALUE, amount}};
    Cloud(EARN_VIRTUAL_CURRENCY, &parameters);
}

void Analizer::LogAchievementUnlocked(int achievementId)
{
    if (!IsCloudSafeToUse())
        return;
    // The cast selects the variant's std::int64_t alternative, so WriteValue writes id 7 as the
    // whole number 7.
    const Parameters parameters{{ACHIEVEMENT_ID, static_cast<std::int64_t>(achievementId)}};
    Cloud(UNLOCK_ACHIEVEMENT, &parameters);
}

} // namespace Velmora
