/*
 * SetupConfiguration has to run before the component is enabled, because OnEnable compares the
 * stored configurations with the remote value once and does not watch for later changes. A value
 * fetched afterwards shows only at the next enabling.
 */
#include "client/services/RemoteConfigSwitcher.hpp"

#include <utility>

#include "engine/core/IConfigManager.hpp"
#include "engine/core/SceneObjectExtensions.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

void RemoteConfigSwitcher::SetupConfiguration(std::string tag, std::vector<Configuration> configurations)
{
    _remoteConfigTag = std::move(tag);
    _configurations = std::move(configurations);
}

bool RemoteConfigSwitcher::Matches(const std::string& tag, const Configuration& configuration)
{
    // Without a configuration manager nothing matches, not even an expected false or 0, so each
    // object is hidden.
    Harrowby::IConfigManager* remote = QuorlinLogic::GameManager::ConfigManager();
    switch (configuration.Type) {
    case RemoteConfigValueType::String:
        return remote && remote->GetStringValue(tag) == configuration.StringValue;
    case RemoteConfigValueType::Number:
        return remote && remote->GetLongValue(tag) == configuration.NumberValue;
    case RemoteConfigValueType::Boolean:
        return remote && remote->GetBoolValue(tag) == configuration.BooleanValue;
    case RemoteConfigValueType::Undefined:
        break;
    }
    Platform::LogSink::Write(Platform::LogLevel::Error,
        "The remote configuration switch of " + tag + " has an undefined configuration type");
    return false;
}

void RemoteConfigSwitcher::OnEnable()
{
    // Each configuration is judged alone, so several objects may end up active; for an object
    // listed twice the last entry decides.
    for (const Configuration& configuration : _configurations)
        Harrowby::SceneObjectExtensions::ChangeActive(configuration.ToEnable, Matches(_remoteConfigTag, configuration));
}

} // namespace Velmora
